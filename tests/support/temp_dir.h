// A new, empty directory under the system's temporary folder, as mkdtemp makes on POSIX
// systems, for the tests that also run on Windows.
#pragma once
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace test {

inline std::filesystem::path make_temp_dir(const std::string& prefix) {
  std::random_device random;
  for (;;) {
    const auto dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(dir, error)) return dir;
    if (error) throw std::filesystem::filesystem_error("cannot make a temporary directory", dir, error);
  }
}

}  // namespace test
