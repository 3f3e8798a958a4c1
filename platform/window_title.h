// The title of the host's window. The PC had no window; the port names it after the program and
// lets the program change the name while it shows a screen the name should not give away.
#pragma once

namespace pc {

// nullptr gives the window the program's own title back.
void set_window_title(const char* title);
// A lasting note after the title, for what a player must know but would not see on a terminal
// (the table of results cannot be saved); nullptr takes it down.
void set_window_note(const char* note);

}  // namespace pc
