/*
 * Gives a replay a private working folder and takes it away again in the destructor. folder_ and
 * returned_to_ are set as their steps succeed, so the destructor undoes just what was done, even
 * after a failed enter. The current folder belongs to the whole process, so a caller's relative
 * paths must be made absolute before enter.
 */
#include "shell/replay_folder.h"

#include <random>
#include <system_error>

#include "records/score_record.h"

namespace fs = std::filesystem;

namespace {
// A new folder of an unguessable name under `parent` (made, never reused: create_directory
// fails for one that is there, a planted link among them).
bool make_fresh_folder(const fs::path& parent, fs::path& made, std::error_code& ec) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path candidate = parent / ("zelmot-replay-" + std::to_string(random()) + std::to_string(random()));
    // A directory already there gives false with no error, so only true proves that this call made
    // it.
    if (fs::create_directory(candidate, ec)) {
      made = candidate;
      return true;
    }
    if (ec && ec != std::errc::file_exists) return false;
  }
  // Sixteen names already taken can leave ec clear, and the caller needs a reason to print.
  if (!ec) ec = std::make_error_code(std::errc::file_exists);
  return false;
}
}  // namespace

bool ReplayFolder::enter(const fs::path& program_file, std::string& error) {
  std::error_code ec;
  const fs::path source = fs::absolute(program_file, ec);
  const fs::path here = fs::current_path(ec);
  const fs::path temp = fs::temp_directory_path(ec);
  if (ec || !make_fresh_folder(temp, folder_, ec)) {
    error = "cannot make a folder for the replay in " + temp.string() + ": " + ec.message();
    return false;
  }
  if (!fs::copy_file(source, folder_ / PROGRAM_FILE_NAME, ec)) {
    error = "cannot copy " + source.string() + " for the replay: " + ec.message();
    return false;
  }
  fs::current_path(folder_, ec);
  if (ec) {
    error = "cannot enter the replay's folder " + folder_.string() + ": " + ec.message();
    return false;
  }
  returned_to_ = here;
  return true;
}

ReplayFolder::~ReplayFolder() {
  if (folder_.empty()) return;
  std::error_code ec;
  // Windows does not delete a process's current folder, so leave it first.
  if (!returned_to_.empty()) fs::current_path(returned_to_, ec);
  fs::remove_all(folder_, ec);
}
