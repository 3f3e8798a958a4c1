// The files a session keeps beside its play, both port additions: the recording of its input
// (--record) and the trace of its pieces (--trace).
#pragma once
#include <cstdio>
#include <memory>
#include <optional>

#include "hosts/recording_host.h"
#include "machine/host.h"
#include "shell/command_line.h"

class SessionFiles {
 public:
  SessionFiles() = default;
  SessionFiles(const SessionFiles&) = delete;
  SessionFiles& operator=(const SessionFiles&) = delete;
  ~SessionFiles();

  // Opens the files the command line names; false with a message on standard error.
  bool open(const CommandLine& cl);
  // The host the machine is to use: `host` itself, or a recorder around it. A recorded
  // session needs a known seed: the one given, or else the time of day as the program would
  // take it, which is then forced so that the replay draws the same pieces.
  pc::Host& host_for(pc::Host& host, std::optional<uint32_t> seed);
  // The recording so far replays to this moment (see RecordingHost::mark_time).
  void mark_recording_time() {
    if (recorder_) recorder_->mark_time();
  }
  // Ends the recording and closes both files; false (with a message) if either was not written.
  bool finish();

 private:
  std::FILE* record_ = nullptr;
  std::FILE* trace_ = nullptr;
  const char* record_path_ = nullptr;
  const char* trace_path_ = nullptr;
  std::unique_ptr<pc::RecordingHost> recorder_;
};
