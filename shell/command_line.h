// The program's command line: the original's "/r" switch and the options of the port.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hosts/window_options.h"

struct CommandLine {
  bool reset_record = false;  // "/r": the first argument that is not an option begins with /r
  bool help = false;
  bool version = false;  // --version
  bool headless = false;
  std::string script;        // --script FILE (headless)
  std::string shots_dir;     // --shots DIR
  std::string state_file;    // --state FILE
  std::string wav_file;      // --wav FILE
  bool every_frame = false;  // --every-frame (headless)
  std::string record_file;   // --record FILE: the session's input as a script
  std::string trace_file;    // --trace FILE: a line for every piece at rest
  std::string replay_file;   // --replay FILE: a recording played in the window
  int replay_speed = 1;      // --speed N: 1, 2, 4 or 8 times the recording's pace
  std::optional<uint32_t> seed;
  pc::WindowOptions window;
};

// One option of the command line: the parser, --help, the manual page's list and the README's
// table all come from (or are tested against) the one table of these.
struct CommandLineOption {
  const char* name;   // "--scale"
  const char* value;  // the value's placeholder ("MODE"), or nullptr for a switch
  const char* help;   // lines for --help, '\n' between them
  // Puts the option (and its value) into the command line; false with a message when the value
  // is not one the option takes.
  bool (*apply)(CommandLine& out, const char* value, std::string& error);
};
std::span<const CommandLineOption> command_line_options();

// False with a message for the user when the command line is not understood.
bool parse_command_line(int argc, const char* const* argv, CommandLine& out, std::string& error);
// The usage lines, naming the program as it was called (the launcher calls it "zelmot").
std::string usage_text(std::string_view program = "zelmot.exe");
// The name the program was called by: the last part of argv[0].
std::string_view program_name(const char* argv0);
