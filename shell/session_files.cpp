/*
 * Opens, feeds and closes a session's optional recording and trace. Call open first, then
 * host_for, and run the machine on the host it returns until finish. The destructor calls finish
 * as well, which covers early returns, such as a trace that fails to open after the recording did.
 */
#include "shell/session_files.h"

#include <cerrno>
#include <cstring>

#include "machine/runtime.h"
#include "shell/piece_trace.h"

namespace {

// Binary: the same bytes on every system (Windows would end each line with CR LF).
std::FILE* open_for_writing(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::fprintf(stderr, "zelmot: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
  return f;
}

// Clears the caller's pointer, so a second finish finds nothing to close; a file never opened
// counts as written.
bool close_file(std::FILE*& f, const char* path) {
  if (f == nullptr) return true;
  const bool ok = std::fflush(f) == 0 && !std::ferror(f);
  const bool closed = std::fclose(f) == 0;
  f = nullptr;
  if (ok && closed) return true;
  std::fprintf(stderr, "zelmot: cannot write %s\n", path);
  return false;
}

}  // namespace

SessionFiles::~SessionFiles() { finish(); }

bool SessionFiles::open(const CommandLine& cl) {
  if (!cl.record_file.empty()) {
    // Borrowed from cl, which must outlive finish: a failed close prints this path.
    record_path_ = cl.record_file.c_str();
    if ((record_ = open_for_writing(cl.record_file)) == nullptr) return false;
  }
  if (!cl.trace_file.empty()) {
    trace_path_ = cl.trace_file.c_str();
    if ((trace_ = open_for_writing(cl.trace_file)) == nullptr) return false;
    start_piece_trace(trace_);
  }
  return true;
}

std::optional<uint32_t> SessionFiles::seed_for(pc::Host& host, std::optional<uint32_t> given) const {
  if (given || record_ == nullptr) return given;
  return static_cast<uint32_t>(host.epoch_seconds_at_start());
}

pc::Host& SessionFiles::host_for(pc::Host& host, std::optional<uint32_t> seed) {
  if (record_ == nullptr) return host;
  recorder_ = std::make_unique<pc::RecordingHost>(host, record_, seed.value_or(0));
  return *recorder_;
}

bool SessionFiles::finish() {
  bool ok = true;
  // The recorder was given record_ to write to, so it ends before that file is closed.
  if (recorder_) {
    recorder_->finish();
    recorder_.reset();
  }
  if (trace_ != nullptr) start_piece_trace(nullptr);
  ok = close_file(record_, record_path_) && ok;
  ok = close_file(trace_, trace_path_) && ok;
  return ok;
}
