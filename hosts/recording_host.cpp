#include "hosts/recording_host.h"

#include <cinttypes>

#include "hosts/script.h"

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
  last_at_ = inner_.now();
  start_ = last_at_;
  char start[200];
  std::snprintf(
      start, sizeof start, "recorded-by zelmot %s rules %d\nseed %" PRIu32 "\nepoch %" PRId64 "\nstart %" PRIu64 "\n",
      ZELMOT_VERSION, RECORDING_RULES, seed, inner_.epoch_seconds_at_start(), static_cast<uint64_t>(last_at_));
  write_through(std::string(RECORDING_FIRST_LINE) + "\n" + start + (inner_.mouse_installed() ? "" : "mouse none\n"));
}

bool RecordingHost::poll_event(HostEvent& event) {
  if (!inner_.poll_event(event)) return false;
  write_event(event);
  return true;
}

// Each piece goes to the file at once: a session that ends in a crash is the one most worth
// replaying, and a buffer would lose its last seconds and cut its last line.
void RecordingHost::write_through(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0) write_failed_ = true;
}

std::string RecordingHost::time_line() {
  const PitTime at = inner_.now();
  if (at == last_at_) return "";
  last_at_ = at;
  return "at " + std::to_string(static_cast<uint64_t>(at)) + "\n";
}

// A session past a day: a replay would refuse a time line beyond it, so the recording ends at
// its last line before, and says so.
bool RecordingHost::stopped_at_time_limit() {
  if (stopped_) return true;
  if (inner_.now() - start_ <= MAX_SCRIPT_DURATION) return false;
  stopped_ = true;
  write_through("# The recording stops here: a replay takes at most a day of the session.\n");
  std::fprintf(stderr, "zelmot: the session has lasted a day, the longest a replay takes; the recording stops here\n");
  return true;
}

void RecordingHost::write_event(const HostEvent& event) {
  const std::string line = script_line_for(event);
  if (line.empty() || finished_ || stopped_at_time_limit()) return;
  if (events_written_ == MAX_SCRIPT_EVENTS) {
    // A replay could not take more: the recording ends here, and says so.
    stopped_ = true;
    write_through(time_line() + "# The recording stops here: it holds the most input events a replay takes.\n");
    std::fprintf(stderr, "zelmot: the recording holds %zu input events, the most a replay takes; it stops here\n",
                 MAX_SCRIPT_EVENTS);
    return;
  }
  ++events_written_;
  write_through(time_line() + line + "\n");
}

void RecordingHost::mark_time() {
  if (!finished_ && !stopped_at_time_limit()) write_through(time_line());
}

bool RecordingHost::finish() {
  if (!finished_) {
    // The replay ends when the session did; one stopped early ends where its input does.
    if (!stopped_at_time_limit()) write_through(time_line());
    finished_ = true;
  }
  return !write_failed_ && std::fflush(out_) == 0 && !std::ferror(out_);
}

}  // namespace pc
