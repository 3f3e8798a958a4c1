// carry_record save <program file> <store>
//   before the link: keeps the record of the program file about to be replaced (when it has
//   one) in <store>.
// carry_record restore <store> <program file>
//   after the link: appends the kept record to the new program file (unless it has one) and
//   removes <store>.
// carry_record strip <program file>
//   at installation: takes the record off the installed program file (the builder's own table
//   stays in the build folder), so that every player's copy starts from the default table.
// A player who pulls and rebuilds keeps the table of best results.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/program_file.h"
#include "records/record_format.h"

namespace {

std::string file_name(const char* path) { return std::filesystem::path(path).filename().string(); }

int fail(const char* what, const char* path, int error) {
  std::fprintf(stderr, "carry_record: cannot %s %s: %s\n", what, path, std::strerror(error));
  return 1;
}

// The store is made anew beside its name and renamed over it: whatever has the name (a link to
// someone else's file, say) is replaced, never written through.
int write_new_file(const char* path, std::span<const uint8_t> bytes) {
  std::string temp = std::string(path) + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());  // O_CREAT | O_EXCL: a new file of its own
  if (fd < 0) return errno;
  int error = 0;
  std::size_t done = 0;
  while (error == 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fchmod(fd, 0644) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

int save(const char* program, const char* store) {
  const program_file::ReadResult end = program_file::read_file_end(program, SCORE_RECORD_SIZE);
  // Nothing to keep: the first build, or a program file never run. A store left by an earlier
  // link that failed stays for the next one.
  const RecordFound found = find_record(end.bytes);
  const bool held = found.condition == RecordCondition::intact || found.condition == RecordCondition::damaged;
  if (end.error == ENOENT || (end.error == 0 && !held)) return 0;
  if (end.error != 0) return fail("read", program, end.error);
  // A damaged record is kept as what could be read of it, whole again.
  const RecordBytes record = encode_record(found.table, reserved_word_of(end.bytes));
  if (int e = write_new_file(store, record); e != 0) return fail("write", store, e);
  std::printf("Keeping the best results of the previous %s\n", file_name(program).c_str());
  return 0;
}

int restore(const char* store, const char* program) {
  std::ifstream in(store, std::ios::binary);
  if (!in) return 0;  // no record was kept
  const std::vector<uint8_t> kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  if (kept.size() != SCORE_RECORD_SIZE || !has_record(kept)) {
    std::fprintf(stderr, "carry_record: %s holds no record; ignored\n", store);
    std::remove(store);
    return 0;
  }
  RecordBytes record{};
  std::copy(kept.begin(), kept.end(), record.begin());
  const program_file::UpdateResult result =
      program_file::update_file(program, [&](std::span<const uint8_t> current) -> std::optional<std::vector<uint8_t>> {
        if (has_record(current)) return std::nullopt;
        return with_record(current, record);
      });
  if (result.status == program_file::UpdateStatus::failed) return fail("update", program, result.error);
  if (result.status != program_file::UpdateStatus::unchanged)
    std::printf("Carried the best results over to the new %s\n", file_name(program).c_str());
  std::remove(store);
  return 0;
}

int strip(const char* program) {
  const program_file::UpdateResult result =
      program_file::update_file(program, [&](std::span<const uint8_t> current) -> std::optional<std::vector<uint8_t>> {
        if (!has_record(current)) return std::nullopt;
        return std::vector<uint8_t>(current.begin(), current.end() - SCORE_RECORD_SIZE);
      });
  if (result.status == program_file::UpdateStatus::failed) return fail("update", program, result.error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "save") return save(argv[2], argv[3]);
  if (argc == 4 && std::string_view(argv[1]) == "restore") return restore(argv[2], argv[3]);
  if (argc == 3 && std::string_view(argv[1]) == "strip") return strip(argv[2]);
  std::fprintf(stderr, "usage: carry_record save PROGRAM STORE | restore STORE PROGRAM | strip PROGRAM\n");
  return 2;
}
