// Document export: the three stored documents written out as files on request.
#include "records/documents.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "records/stored_documents.h"

namespace {

// Writes one document; on failure returns false with errno's reason in reason.
bool write_document_file(const StoredDocument& document, const char*& reason) {
  std::vector<uint8_t> text;
  for (uint8_t stored : document.stored) {
    if (stored == 0) break;
    text.push_back(static_cast<uint8_t>(0xFF - stored));
  }
  errno = 0;
  std::FILE* file = std::fopen(document.file_name, "wb");
  if (!file) {
    reason = errno ? std::strerror(errno) : "cannot create the file";
    return false;
  }
  bool written = text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
  int error = written ? 0 : errno;
  // Buffered bytes reach the disk only at the close, which is where a full disk shows.
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    reason = error ? std::strerror(error) : "write error";
    return false;
  }
  return true;
}

}  // namespace

int write_document_files(std::span<const StoredDocument> table) {
  int written = 0;
  for (const StoredDocument& document : table) {
    const char* reason = "";
    if (write_document_file(document, reason)) ++written;
    else std::fprintf(stderr, "zelmot: %s not written: %s\n", document.file_name, reason);
  }
  return written;
}

void export_documents() { write_document_files(stored_documents); }
