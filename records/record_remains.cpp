#include "records/record_remains.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

#ifdef _WIN32
constexpr int NEW_FILE = O_WRONLY | O_CREAT | O_EXCL | O_BINARY;
#else
constexpr int NEW_FILE = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
#endif

bool holds(const std::string& name, std::span<const uint8_t> bytes) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  const std::vector<char> held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::equal(held.begin(), held.end(), bytes.begin(), bytes.end(),
                    [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

// Creates `name` exclusively (a link of that name is not followed) and writes `bytes` into it.
// False with errno; a file only partly written is removed again.
bool write_new(const std::string& name, std::span<const uint8_t> bytes) {
  const int fd = ::open(name.c_str(), NEW_FILE, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const auto n = ::write(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  const int saved = errno;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(name.c_str());
    errno = saved;
  }
  return ok;
}

}  // namespace

std::string keep_record_remains(const std::string& program, std::span<const uint8_t> remains) {
  for (int n = 1; n < 100; ++n) {
    std::string name = program + ".unread-record";
    if (n > 1) name += '-' + std::to_string(n);
    if (write_new(name, remains)) return name;
    if (errno != EEXIST) return {};
    // A start that could not put the fresh record in place finds the same remains again.
    if (holds(name, remains)) return name;
  }
  return {};
}
