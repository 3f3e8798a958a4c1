#include "hosts/recording_host.h"

#include <cinttypes>

namespace pc {

namespace {
std::string hex_byte(uint8_t b) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(b));
  return text;
}
}  // namespace

std::string script_line_for(const HostEvent& event) {
  char line[64];
  switch (event.type) {
    case HostEventType::key_down:
    case HostEventType::key_up:
      std::snprintf(line, sizeof line, "raw %s %02X %02X", event.type == HostEventType::key_down ? "keydown" : "keyup",
                    static_cast<unsigned>(event.scan), static_cast<unsigned>(static_cast<uint8_t>(event.layout_char)));
      if (event.typed_char != 0) return line + std::string(" ") + hex_byte(event.typed_char);
      return line;
    case HostEventType::mouse_motion:
      std::snprintf(line, sizeof line, "mouse move %d %d", event.dx, event.dy);
      return line;
    case HostEventType::mouse_down:
    case HostEventType::mouse_up:
      return std::string(event.type == HostEventType::mouse_down ? "mouse press " : "mouse release ") +
             (event.button == 0 ? "left" : "right");
    case HostEventType::quit: break;
  }
  return "";
}

RecordingHost::RecordingHost(Host& inner, std::FILE* out, uint32_t seed) : inner_(inner), out_(out) {
  std::fprintf(out_, "# A session recorded by zelmot.exe --record; replay: zelmot.exe --headless --script FILE\n");
  last_at_ = inner_.now();
  std::fprintf(out_, "seed %" PRIu32 "\nepoch %" PRId64 "\nstart %" PRIu64 "\n", seed, inner_.epoch_seconds_at_start(),
               static_cast<uint64_t>(last_at_));
  if (!inner_.mouse_installed()) std::fprintf(out_, "mouse none\n");
}

bool RecordingHost::poll_event(HostEvent& event) {
  if (!inner_.poll_event(event)) return false;
  write_event(event);
  return true;
}

void RecordingHost::write_event(const HostEvent& event) {
  const std::string line = script_line_for(event);
  if (line.empty() || finished_) return;
  const PitTime at = inner_.now();
  if (at != last_at_) std::fprintf(out_, "at %" PRIu64 "\n", static_cast<uint64_t>(at));
  last_at_ = at;
  std::fprintf(out_, "%s\n", line.c_str());
}

bool RecordingHost::finish() {
  if (!finished_) {
    finished_ = true;
    const PitTime at = inner_.now();
    if (at != last_at_) std::fprintf(out_, "at %" PRIu64 "\n", static_cast<uint64_t>(at));
  }
  return std::fflush(out_) == 0 && !std::ferror(out_);
}

}  // namespace pc
