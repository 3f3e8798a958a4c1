// The title of the host's window. The PC had no window; the port names it after the program and
// lets the program change the name while it shows a screen the name should not give away.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pc {

// The window's title while the program shows its own screens.
inline constexpr std::string_view PROGRAM_TITLE = "Zelmot";

// nullptr gives the window the program's own title back.
void set_window_title(const char* title);
// A lasting note after the title, for what a player must know but would not see on a terminal
// (the table of results cannot be saved); nullptr takes it down.
void set_window_note(const char* note);

// What the title bar reads: the title, then each note that is not empty, " - " before each. A
// title other than the program's own is a disguise and stands alone: a note after it (a
// screenshot's path, the results that cannot be saved) would give the game away.
std::string window_title_text(std::string_view title, std::initializer_list<std::string_view> notes);

}  // namespace pc
