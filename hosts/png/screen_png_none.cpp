// For builds without libpng (the headless runner in WebAssembly): no picture is written or read,
// so a `shot` of the script is reported as not written, as any failed shot is.
#include "hosts/png/screen_png.h"

namespace pc {

bool write_png(const std::string&, const uint32_t*, int, int) { return false; }

bool read_png(const std::string&, PngPicture&) { return false; }

}  // namespace pc
