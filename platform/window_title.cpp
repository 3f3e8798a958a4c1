#include "platform/window_title.h"

#include "platform/machine.h"

namespace pc {

void set_window_title(const char* title) { machine().host().set_title(title); }

}  // namespace pc
