#include "shell/command_line.h"

#include <charconv>
#include <cstring>

namespace {

bool parse_number(const char* text, int64_t lo, int64_t hi, int64_t& value) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && ptr == end && value >= lo && value <= hi;
}

}  // namespace

const char* usage_text() {
  return "usage: zelmot.exe [/r] [options]\n"
         "  /r                   reset the table of best results\n"
         "  --fullscreen         start in full screen (Alt+Enter toggles)\n"
         "  --scale MODE         sharp (default), integer, square or nearest; integer keeps every\n"
         "                       pixel exact with whole factors, so the picture is only as near\n"
         "                       4:3 as they allow (1280x1050 on a 1080-line screen)\n"
         "  --renderer WHICH     auto (default: the GPU if there is one), gpu or software\n"
         "  --volume N           speaker volume 0..100 (default 100)\n"
         "  --mute               start with the sound output silent\n"
         "  --no-speaker-filter  the plain square wave, without the small-speaker filter\n"
         "  --no-mouse           run as if no mouse driver were installed\n"
         "  --no-gamepad         ignore game controllers (by default they work as the keys)\n"
         "  --mute-unfocused     the speaker falls silent while the window has no focus\n"
         "  --pause-unfocused    the game's clock stops while the window has no focus\n"
         "  --shots-raw          screenshots (Ctrl+F5) also as the raw 640x350 picture\n"
         "  keys of the window: Alt+Enter or F11 full screen, Ctrl+F5 screenshot, Ctrl+F8 mute,\n"
         "                       Ctrl+F10 frees the mouse (a click takes it back)\n"
         "  --seed N             seed the random generator with N instead of the time\n"
         "  --record FILE        write the session's input as a script that --headless replays\n"
         "  --trace FILE         write a line for every piece that comes to rest\n"
         "                       (exit status 3 when either file cannot be written)\n"
         "  --headless --script FILE [--shots DIR] [--state FILE] [--wav FILE]\n"
         "                       run without a window, input from a script; exit status 2\n"
         "                       for a bad script line, 3 for output that could not be written\n"
         "  --every-frame        headless: render every changed frame, as a window does\n"
         "  --version            print the program's version and end\n";
}

bool parse_command_line(int argc, const char* const* argv, CommandLine& out, std::string& error) {
  bool first_plain_argument = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    int64_t n = 0;
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--script" || arg == "--shots" || arg == "--state" || arg == "--wav") {
      const char* v = value(arg.c_str());
      if (v == nullptr) return false;
      (arg == "--script"  ? out.script
       : arg == "--shots" ? out.shots_dir
       : arg == "--state" ? out.state_file
                          : out.wav_file) = v;
    } else if (arg == "--record" || arg == "--trace") {
      const char* v = value(arg.c_str());
      if (v == nullptr) return false;
      (arg == "--record" ? out.record_file : out.trace_file) = v;
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      if (v == nullptr) return false;
      if (!parse_number(v, 0, int64_t{4294967295}, n)) {
        error = "--seed takes a number from 0 to 4294967295";
        return false;
      }
      out.seed = static_cast<uint32_t>(n);
    } else if (arg == "--volume") {
      const char* v = value("--volume");
      if (v == nullptr) return false;
      if (!parse_number(v, 0, 100, n)) {
        error = "--volume takes a number from 0 to 100";
        return false;
      }
      out.window.audio.volume_percent = static_cast<int>(n);
    } else if (arg == "--mute") {
      out.window.audio.muted = true;
    } else if (arg == "--no-speaker-filter") {
      out.window.audio.speaker_filter = false;
    } else if (arg == "--no-mouse") {
      out.window.mouse_installed = false;
    } else if (arg == "--no-gamepad") {
      out.window.gamepads = false;
    } else if (arg == "--shots-raw") {
      out.window.screenshots_raw = true;
    } else if (arg == "--mute-unfocused") {
      out.window.mute_unfocused = true;
    } else if (arg == "--pause-unfocused") {
      out.window.pause_unfocused = true;
    } else if (arg == "--fullscreen") {
      out.window.fullscreen = true;
    } else if (arg == "--scale") {
      const char* v = value("--scale");
      if (v == nullptr) return false;
      const std::string m = v;
      if (m == "sharp") out.window.scale = pc::ScaleMode::sharp;
      else if (m == "integer") out.window.scale = pc::ScaleMode::integer;
      else if (m == "square") out.window.scale = pc::ScaleMode::square;
      else if (m == "nearest") out.window.scale = pc::ScaleMode::nearest;
      else {
        error = "--scale takes sharp, integer, square or nearest";
        return false;
      }
    } else if (arg == "--renderer") {
      const char* v = value("--renderer");
      if (v == nullptr) return false;
      const std::string r = v;
      if (r == "auto") out.window.renderer = pc::RendererChoice::automatic;
      else if (r == "gpu") out.window.renderer = pc::RendererChoice::gpu;
      else if (r == "software") out.window.renderer = pc::RendererChoice::software;
      else {
        error = "--renderer takes auto, gpu or software";
        return false;
      }
    } else if (arg == "--every-frame") {
      out.every_frame = true;
    } else if (arg.rfind("--", 0) == 0) {
      error = "unknown option " + arg;
      return false;
    } else {
      // As in the original, only the first argument counts, and only a lower-case r.
      if (first_plain_argument && arg.size() >= 2 && arg[0] == '/' && arg[1] == 'r') out.reset_record = true;
      first_plain_argument = false;
    }
  }
  if (out.headless && out.script.empty()) {
    error = "--headless needs --script FILE";
    return false;
  }
  if (!out.headless && (!out.script.empty() || !out.shots_dir.empty() || !out.state_file.empty() ||
                        !out.wav_file.empty() || out.every_frame)) {
    error = "--script, --shots, --state, --wav and --every-frame go with --headless";
    return false;
  }
  return true;
}
