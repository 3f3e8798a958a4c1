// A replay plays on a program file of its own: a copy of the player's in a new temporary folder,
// made the current folder for the replay, so that the results it comes to never reach the
// player's table. The folder and the copy go when the replay ends.
#pragma once
#include <filesystem>
#include <string>

class ReplayFolder {
 public:
  ReplayFolder() = default;
  ReplayFolder(const ReplayFolder&) = delete;
  ReplayFolder& operator=(const ReplayFolder&) = delete;
  ~ReplayFolder();

  // Copies `program_file` into a new folder and makes that the current one; false with the
  // reason in `error`.
  bool enter(const std::filesystem::path& program_file, std::string& error);

 private:
  std::filesystem::path folder_;
  std::filesystem::path returned_to_;
};
