/*
 * Passes the window's title and note on to the host, and builds the text of the title bar from its
 * arguments alone, without asking the host or the machine.
 */
#include "machine/window_title.h"

#include "machine/machine.h"

namespace pc {

void set_window_title(const char* title) { machine().host().set_title(title); }

void set_window_note(const char* note) {
  if (machine_installed()) machine().host().set_note(note);  // the record's tools run without one
}

std::string window_title_text(std::string_view title, std::initializer_list<std::string_view> notes) {
  std::string text(title);
  if (title != PROGRAM_TITLE) return text;
  for (const std::string_view note : notes) {
    if (note.empty()) continue;
    text += " - ";
    text += note;
  }
  return text;
}

}  // namespace pc
