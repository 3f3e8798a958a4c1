#include "platform/window_title.h"

#include "platform/machine.h"

namespace pc {

void set_window_title(const char* title) { machine().host().set_title(title); }

void set_window_note(const char* note) {
  if (machine_installed()) machine().host().set_note(note);  // the record's tools run without one
}

}  // namespace pc
