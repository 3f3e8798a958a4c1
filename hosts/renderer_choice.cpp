/*
 * Lowercases a copy of the name and searches it for known fragments, so "LLVMpipe (256 bits)"
 * matches whatever its case or surroundings.
 */
#include "hosts/renderer_choice.h"

#include <cctype>
#include <string>

namespace pc {

bool names_software_rasteriser(std::string_view renderer_name) {
  std::string name(renderer_name);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "swrast", "software"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace pc
