// Scripts for the headless runner: a timeline of input and screenshots, one action a line.
//
//   wait MS                  let MS milliseconds pass
//   key NAME                 press and release a key: a, A, 7, +, Enter, Esc, Space, Tab,
//                            Backspace, Left, Right, Up, Down, Home, End, PgUp, PgDn, Insert,
//                            Delete, F1..F12, KP0..KP9, KP+, KP-, KP*, KP/, KP., KPEnter, with
//                            prefixes Shift+, Ctrl+, Alt+ (e.g. Alt+Q, Shift+Tab)
//   keydown NAME / keyup NAME  hold and release a key (the machine makes the typematic repeat)
//   type TEXT                press the keys that type TEXT (US layout)
//   mouse move DX DY         mouse motion in mickeys
//   mouse press left|right / mouse release left|right
//   shot NAME                the shown screen as DIR/NAME.png
//   # comment
//
// Recorded sessions (zelmot.exe --record FILE) use three more lines, written by the program:
//   at CLOCKS                move to that time on the machine's clock (1,193,182 a second),
//                            never back
//   raw keydown|keyup SCAN CHAR [TYPED]  a key event as the host gave it, in hex: scan code
//                            (80 added for a grey key), the character of the key's label on the
//                            player's layout (00 if none) and what it typed there (code page 437)
//   recorded-by zelmot VERSION rules N   the version that made the recording and the rules of
//                            the game it was played by (a recording of other rules is refused)
//   seed N / epoch SECONDS / start CLOCKS / mouse none   how the session started: the random
//                            seed, the time of day, the machine's clock when the program began
//                            (a window is open a moment before), no mouse driver; before the
//                            first action
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/host.h"

namespace pc {

struct ScriptAction {
  PitTime at = 0;                 // when it happens on the virtual clock
  std::vector<HostEvent> events;  // input to deliver then
  std::string shot;               // or: a screenshot to take then
  int line = 0;
};

// How a recorded session started; a script that says nothing leaves each unset.
struct ScriptSettings {
  std::optional<uint32_t> seed;
  std::optional<int64_t> epoch_seconds;
  PitTime start = 0;
  bool no_mouse = false;
  std::string recorded_by;  // the version that made a recording, if it says
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// A script is read whole into memory and held there as its actions and their input events.
// Limits far above any real timeline (a script of key presses half a second apart for a day
// and a night holds some 350,000 events) keep an endless pipe, a huge file or a line that types
// for ever from eating the memory. The limit is one of input events (a shot counts as one); the
// file's follows from it, so that every recording the program writes (which stops at the event
// limit) can be replayed: the recorder writes at most MAX_RECORDED_EVENT_BYTES for an event, its
// time line included. A recording at the limit replays in under 200 MB.
inline constexpr std::size_t MAX_SCRIPT_EVENTS = std::size_t{1} << 20;
inline constexpr std::size_t MAX_RECORDED_EVENT_BYTES = 64;
inline constexpr std::size_t MAX_SCRIPT_BYTES = MAX_SCRIPT_EVENTS * MAX_RECORDED_EVENT_BYTES;  // 64 MiB

// A line holds at most this much: no accepted line needs more (a `type` line of this length
// already types more than MAX_SCRIPT_EVENTS), and each line is read in time and memory in
// proportion to it.
inline constexpr std::size_t MAX_SCRIPT_LINE_BYTES = std::size_t{1} << 20;  // 1 MiB
// A script's time runs at most a day past its start (`start CLOCKS`, else 0): the runner goes
// through every moment of it, a day in some seconds, so a `wait` or `at` further on is refused
// rather than run for years. The start itself stays in the lower half of the clock's range,
// which leaves the program room for its own waits after the script's end: the clock never wraps.
inline constexpr PitTime MAX_SCRIPT_DURATION = PitTime{24} * 60 * 60 * PIT_HZ;
inline constexpr PitTime MAX_SCRIPT_START = UINT64_MAX / 2 - MAX_SCRIPT_DURATION;

// The first line of a recording, by which a replay knows that the file was written by the
// recorder.
inline constexpr const char* RECORDING_FIRST_LINE =
    "# A session recorded by zelmot.exe --record; replay: zelmot.exe --headless --script FILE";

// The rules of the game a recording is played by. Raise it with every change that makes a
// recorded session play otherwise (a rule, a timing, a random draw): an older recording is then
// refused with a clear message instead of being played wrong.
// 2: a move key read with a mouse drop moves the piece one column (it had slid to the wall), and
// the demonstration's drawer serves the ticks and input of each step as it opens.
inline constexpr int RECORDING_RULES = 2;
// Recordings without a recorded-by line were made by the first version, by the first rules.
inline constexpr int FIRST_RECORDING_RULES = 1;
inline constexpr const char* FIRST_RECORDING_VERSION = "1.0.0";

// Reads the script file `path` (a regular file, a pipe or a device) into `text`; on failure
// returns false with the reason: a directory, a read error, or more than MAX_SCRIPT_BYTES.
bool read_script_file(const std::string& path, std::string& text, std::string& error);

// A recording whose last line is cut short (the program was killed as it wrote it) loses that
// line, so that the rest can be replayed; true when it had one. Other scripts stay as they are.
bool drop_cut_last_line(std::string& text);

// Parses a whole script; on the first bad line returns false with the line and the reason.
bool parse_script(const std::string& text, std::vector<ScriptAction>& actions, ScriptError& error,
                  ScriptSettings* settings = nullptr);

// The events that press and release the named key (with its modifiers), or empty if unknown.
std::vector<HostEvent> key_press_events(const std::string& name);

}  // namespace pc
