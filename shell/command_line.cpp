/*
 * Turns the argument vector into a CommandLine by way of one table, in which every option carries
 * its name, value placeholder, help text and a function that applies it. The parser looks each
 * argument up there, hands over the following argument when the option has a placeholder, and
 * stops at the first error. Rules that join several options are checked only once all arguments
 * are in. The usage text is built from the same table, so a new row is both parsed and listed.
 */
#include "shell/command_line.h"

#include <charconv>
#include <cstring>

namespace {

// Reads a whole decimal number with from_chars, which takes no leading space or plus sign. An
// empty text fails for want of digits, and a number too big for 64 bits fails through ec. When the
// answer is false, value may already hold a number outside the range, so callers use it only after
// true.
bool parse_number(const char* text, int64_t lo, int64_t hi, int64_t& value) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  // The ptr == end test refuses trailing characters: "50x" stops at the x and fails, though 50 was
  // read.
  return ec == std::errc() && ptr == end && value >= lo && value <= hi;
}

// A number from lo to hi, else the option's message.
bool number_option(const char* name, const char* text, int64_t lo, int64_t hi, int64_t& value, std::string& error) {
  if (parse_number(text, lo, hi, value)) return true;
  error = std::string(name) + " takes a number from " + std::to_string(lo) + " to " + std::to_string(hi);
  return false;
}

// One of the names, as the matching value; else the option's message.
template <typename T, size_t N>
bool choice_option(const char* name, const char* text, const std::pair<const char*, T> (&choices)[N], T& value,
                   std::string& error) {
  for (const auto& [word, v] : choices) {
    if (std::strcmp(text, word) == 0) {
      value = v;
      return true;
    }
  }
  error = std::string(name) + " takes ";
  // The separators make a sentence of the list: nothing before the first word, " or " before the
  // last, commas between, so RENDERERS gives "auto, gpu or software".
  for (size_t i = 0; i < N; ++i) error += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + choices[i].first;
  return false;
}

// The words are matched exactly, case included, and their order here is their order in the error
// message.
constexpr std::pair<const char*, pc::ScaleMode> SCALES[] = {{"sharp", pc::ScaleMode::sharp},
                                                            {"integer", pc::ScaleMode::integer},
                                                            {"square", pc::ScaleMode::square},
                                                            {"nearest", pc::ScaleMode::nearest}};
constexpr std::pair<const char*, pc::RendererChoice> RENDERERS[] = {{"auto", pc::RendererChoice::automatic},
                                                                    {"gpu", pc::RendererChoice::gpu},
                                                                    {"software", pc::RendererChoice::software}};

using CL = CommandLine;
using Error = std::string;

// clang-format off
constexpr CommandLineOption OPTIONS[] = {
    {"--fullscreen", nullptr, "start in full screen (Alt+Enter toggles)",
     [](CL& o, const char*, Error&) { o.window.fullscreen = true; return true; }},
    {"--scale", "MODE", "sharp (default), integer, square or nearest; integer keeps every\n"
                        "pixel exact with whole factors, so the picture is only as near\n"
                        "4:3 as they allow (1280x1050 on a 1080-line screen)",
     [](CL& o, const char* v, Error& e) { return choice_option("--scale", v, SCALES, o.window.scale, e); }},
    {"--renderer", "WHICH", "auto (default: the GPU if there is one), gpu or software",
     [](CL& o, const char* v, Error& e) { return choice_option("--renderer", v, RENDERERS, o.window.renderer, e); }},
    {"--volume", "N", "speaker volume 0..100 (default 100)",
     [](CL& o, const char* v, Error& e) {
       int64_t n = 0;
       if (!number_option("--volume", v, 0, 100, n, e)) return false;
       o.window.audio.volume_percent = static_cast<int>(n);
       return true;
     }},
    {"--mute", nullptr, "start with the sound output silent",
     [](CL& o, const char*, Error&) { o.window.audio.muted = true; return true; }},
    {"--no-speaker-filter", nullptr, "the plain square wave, without the small-speaker filter",
     [](CL& o, const char*, Error&) { o.window.audio.speaker_filter = false; return true; }},
    {"--no-mouse", nullptr, "run as if no mouse driver were installed",
     [](CL& o, const char*, Error&) { o.window.mouse_installed = false; return true; }},
    {"--no-gamepad", nullptr, "ignore game controllers (by default they work as the keys)",
     [](CL& o, const char*, Error&) { o.window.gamepads = false; return true; }},
    {"--mute-unfocused", nullptr, "the speaker falls silent while the window has no focus",
     [](CL& o, const char*, Error&) { o.window.mute_unfocused = true; return true; }},
    {"--pause-unfocused", nullptr, "the game's clock stops while the window has no focus",
     [](CL& o, const char*, Error&) { o.window.pause_unfocused = true; return true; }},
    {"--shots-raw", nullptr, "screenshots (Ctrl+F5) also as the raw 640x350 picture",
     [](CL& o, const char*, Error&) { o.window.screenshots_raw = true; return true; }},
    {"--seed", "N", "seed the random generator with N instead of the time",
     [](CL& o, const char* v, Error& e) {
       int64_t n = 0;
       // The bound is the largest uint32_t, so the cast below loses nothing; a 32-bit int could
       // not hold it.
       if (!number_option("--seed", v, 0, int64_t{4294967295}, n, e)) return false;
       o.seed = static_cast<uint32_t>(n);
       return true;
     }},
    {"--record", "FILE", "write the session's input as a script that --headless replays",
     [](CL& o, const char* v, Error&) { o.record_file = v; return true; }},
    {"--trace", "FILE", "write a line for every piece that comes to rest\n"
                         "(exit status 3 when either file cannot be written)",
     [](CL& o, const char* v, Error&) { o.trace_file = v; return true; }},
    {"--replay", "FILE", "play a recording in the window (Space pauses, + and - change the\n"
                         "speed, Esc ends); its results go to a copy, never to the table",
     [](CL& o, const char* v, Error&) { o.replay_file = v; return true; }},
    {"--speed", "N", "--replay: start at 1 (default), 2, 4 or 8 times the recorded pace",
     [](CL& o, const char* v, Error& e) {
       int64_t n = 0;
       // n & (n - 1) clears the lowest set bit and leaves 0 for powers of two: 4 & 3 is 0, while 6
       // & 5 is 4 and 6 is refused. The range keeps out 0, which would pass this test.
       if (!parse_number(v, 1, 8, n) || (n & (n - 1)) != 0) {
         e = "--speed takes 1, 2, 4 or 8";
         return false;
       }
       o.replay_speed = static_cast<int>(n);
       return true;
     }},
    {"--headless", nullptr, "run without a window, input from a script (--script); exit status 2\n"
                            "for a bad script line, 3 for output that could not be written",
     [](CL& o, const char*, Error&) { o.headless = true; return true; }},
    {"--script", "FILE", "headless: the script to run",
     [](CL& o, const char* v, Error&) { o.script = v; return true; }},
    {"--shots", "DIR", "headless: where the script's shots go",
     [](CL& o, const char* v, Error&) { o.shots_dir = v; return true; }},
    {"--state", "FILE", "headless: a JSON summary of the end of the run",
     [](CL& o, const char* v, Error&) { o.state_file = v; return true; }},
    {"--wav", "FILE", "headless: the run's speaker as a WAV file",
     [](CL& o, const char* v, Error&) { o.wav_file = v; return true; }},
    {"--every-frame", nullptr, "headless: render every changed frame, as a window does",
     [](CL& o, const char*, Error&) { o.every_frame = true; return true; }},
    {"--version", nullptr, "print the program's version and end",
     [](CL& o, const char*, Error&) { o.version = true; return true; }},
    {"--help", nullptr, "list the options (also -h)",
     [](CL& o, const char*, Error&) { o.help = true; return true; }},
};
// clang-format on

const CommandLineOption* option_named(const std::string& arg) {
  // The whole word must match, so "--volume=50" finds nothing; the value has to be the next
  // argument. The pointer leads into the static table and stays valid.
  for (const CommandLineOption& option : OPTIONS)
    if (arg == option.name) return &option;
  // The recursion ends after one step, because "--help" is itself in the table.
  return arg == "-h" ? option_named("--help") : nullptr;
}

constexpr size_t HELP_COLUMN = 23;  // where the help text begins in the usage lines

std::string make_usage_text(std::string_view program) {
  std::string text = "usage: " + std::string(program) + " [/r] [options]\n";
  auto line = [&](const std::string& head, const char* help) {
    std::string left = "  " + head;
    // Each pass writes one line of the help. The first has the option's name at its left; later
    // ones start from an empty left and so get 23 spaces.
    for (const char* p = help;;) {
      const char* end = std::strchr(p, '\n');
      // Pads to the help column, but with at least one space: "  --scale MODE" has 14 characters
      // and gets 9 spaces, while a head of 23 or more would push its help text to the right
      // instead of running into it.
      left.resize(std::max(left.size() + 1, HELP_COLUMN), ' ');
      text += left + std::string(p, end != nullptr ? end : p + std::strlen(p)) + "\n";
      if (end == nullptr) break;
      p = end + 1;
      left.clear();
    }
  };
  line("/r", "reset the table of best results");
  for (const CommandLineOption& option : OPTIONS)
    line(std::string(option.name) + (option.value != nullptr ? std::string(" ") + option.value : ""), option.help);
  text +=
      "keys of the window: Alt+Enter or F11 full screen, Ctrl+F5 screenshot, Ctrl+F8 mute,\n"
      "Ctrl+F10 frees the mouse (a click takes it back)\n";
  return text;
}

}  // namespace

std::span<const CommandLineOption> command_line_options() { return OPTIONS; }

std::string usage_text(std::string_view program) { return make_usage_text(program); }

// The view points into argv0 or at a literal, so it must not outlive argv0. Both kinds of slash
// are cut at on every platform: "C:\games\zelmot.exe" gives "zelmot.exe".
std::string_view program_name(const char* argv0) {
  if (argv0 == nullptr || *argv0 == '\0') return "zelmot.exe";
  std::string_view name = argv0;
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Adds to whatever out already holds: fields no option touches keep the caller's values, and a
// value option given twice leaves its last value. After a false answer out may be partly filled,
// and error says why.
bool parse_command_line(int argc, const char* const* argv, CommandLine& out, std::string& error) {
  bool first_plain_argument = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (const CommandLineOption* option = option_named(arg)) {
      const char* value = nullptr;
      if (option->value != nullptr) {
        if (i + 1 >= argc) {
          error = arg + " needs a value";
          return false;
        }
        // The next argument is taken as it stands, even if it looks like an option: "--script
        // --mute" names a script "--mute". The increment keeps the loop from reading it a second
        // time.
        value = argv[++i];
      }
      if (!option->apply(out, value, error)) return false;
    } else if (arg.size() >= 2 && arg[0] == '-') {  // "--bogus" and "-x" alike; a lone "-" is a plain word
      error = "unknown option " + arg;
      return false;
    } else {
      // As in the original, only the first argument counts, and only a lower-case r.
      if (first_plain_argument && arg.size() >= 2 && arg[0] == '/' && arg[1] == 'r') out.reset_record = true;
      // Cleared by any plain word, so "foo /r" resets nothing, whereas "--mute /r" does, as
      // options and their values never get here.
      first_plain_argument = false;
    }
  }
  // These checks wait until the loop is done because the options may come in any order. An empty
  // script name counts as none.
  if (out.headless && out.script.empty()) {
    error = "--headless needs --script FILE";
    return false;
  }
  if (!out.replay_file.empty() && out.headless) {
    error = "--replay plays in the window; headless, a recording is a --script";
    return false;
  }
  // Only a speed other than the default shows here: "--speed 1" without --replay is accepted and
  // changes nothing.
  if (out.replay_speed != 1 && out.replay_file.empty()) {
    error = "--speed goes with --replay";
    return false;
  }
  // A window run refuses these options with a message, so the user does not wait for output that
  // would never come.
  if (!out.headless && (!out.script.empty() || !out.shots_dir.empty() || !out.state_file.empty() ||
                        !out.wav_file.empty() || out.every_frame)) {
    error = "--script, --shots, --state, --wav and --every-frame go with --headless";
    return false;
  }
  return true;
}
