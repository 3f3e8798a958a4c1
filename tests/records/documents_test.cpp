// The stored documents and the ticker line, and the export that writes the documents out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <stdlib.h>

#include "records/documents.h"
#include "records/stored_documents.h"
#include "sequences/ticker_text.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string with_dos_line_ends(const std::string& text) {
  std::string dos;
  for (char c : text) {
    if (c == '\n') dos += '\r';
    dos += c;
  }
  return dos;
}

// Bytes of a text stored as the program stores its documents.
std::vector<uint8_t> stored_form(const std::string& text) {
  std::vector<uint8_t> stored;
  for (char c : text) stored.push_back(static_cast<uint8_t>(0xFF - static_cast<uint8_t>(c)));
  stored.push_back(0);
  return stored;
}

struct SourceText {
  const char* file_name;
  const char* source;
};
constexpr SourceText DOCUMENT_SOURCES[] = {
    {"help.me!", "assets/documents/help.me.txt"},
    {"zelmot.doc", "assets/documents/zelmot.doc.txt"},
    {"dorvak.doc", "assets/documents/dorvak.doc.txt"},
};

std::string expected_document(int i) {
  return with_dos_line_ends(read_file(fs::path(ZELMOT_SOURCE_DIR) / DOCUMENT_SOURCES[i].source));
}

// Each test runs in a directory of its own, which is also the current directory.
class DocumentExport : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    dir_ = test::make_temp_dir("zelmot_documents_");
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  fs::path dir_;

 private:
  fs::path previous_;
};

}  // namespace

TEST(StoredDocuments, HoldTheThreeTextsInOrderWithDosLineEnds) {
  ASSERT_EQ(stored_documents.size(), std::size(DOCUMENT_SOURCES));
  for (std::size_t i = 0; i < stored_documents.size(); ++i) {
    const StoredDocument& document = stored_documents[i];
    SCOPED_TRACE(document.file_name);
    EXPECT_STREQ(document.file_name, DOCUMENT_SOURCES[i].file_name);
    std::string expected = expected_document(static_cast<int>(i));
    ASSERT_GT(expected.size(), 1000u) << "source text missing or too short";
    EXPECT_EQ(expected.find('\xFF'), std::string::npos);
    EXPECT_LE(expected.size(), 65535u);
    // Read with TYPE on an 80-column screen: a longer line would wrap in the middle of a word.
    std::size_t line_start = 0;
    for (std::size_t end = expected.find("\r\n"); end != std::string::npos; end = expected.find("\r\n", line_start)) {
      EXPECT_LE(end - line_start, 78u) << "line "
                                       << std::count(expected.begin(),
                                                     expected.begin() + static_cast<std::ptrdiff_t>(end), '\n') +
                                              1;
      line_start = end + 2;
    }
    // The terminator is the last stored byte and the only 0: the text holds no FFh.
    EXPECT_EQ(std::vector<uint8_t>(document.stored.begin(), document.stored.end()), stored_form(expected));
  }
}

TEST(StoredTicker, IsTheTickerLineComplementedAndEndedByFFh) {
  std::string line = read_file(fs::path(ZELMOT_SOURCE_DIR) / "assets/ticker/ticker.txt");
  ASSERT_TRUE(line.ends_with('\n'));
  line.pop_back();
  ASSERT_EQ(ticker_text.size(), line.size() + 1);
  EXPECT_EQ(ticker_text.back(), 0xFF);
  for (std::size_t i = 0; i < line.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(0xFF - ticker_text[i]);
    ASSERT_EQ(c, static_cast<uint8_t>(line[i])) << "at " << i;
    ASSERT_TRUE(c >= 0x20 && c <= 0x7E) << "at " << i;
  }
  // The text enters at the right edge: the 78 cells of the line start out blank.
  EXPECT_EQ(line.find_first_not_of(' '), 78u);
  EXPECT_GT(line.size() - 78, 300u);
}

TEST_F(DocumentExport, WritesEachDocumentExactly) {
  export_documents();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(read_file(dir_ / DOCUMENT_SOURCES[i].file_name), expected_document(i)) << DOCUMENT_SOURCES[i].file_name;
}

TEST_F(DocumentExport, ExportingAgainReplacesTheFilesWithIdenticalCopies) {
  // A longer file of the same name must be cut to the document, not overwritten in part.
  write_file(dir_ / "zelmot.doc", std::string(100000, 'x'));
  export_documents();
  std::array<std::string, 3> first;
  for (int i = 0; i < 3; ++i) first[i] = read_file(dir_ / DOCUMENT_SOURCES[i].file_name);
  export_documents();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(read_file(dir_ / DOCUMENT_SOURCES[i].file_name), first[i]);
    EXPECT_EQ(first[i], expected_document(i));
  }
}

TEST_F(DocumentExport, AnEmptyDocumentGivesAnEmptyFile) {
  const uint8_t empty[] = {0};
  const uint8_t stops_at_terminator[] = {0xFF - 'o', 0xFF - 'k', 0, 0xFF - 'x'};
  const StoredDocument table[] = {{"empty.doc", empty}, {"short.doc", stops_at_terminator}};
  EXPECT_EQ(write_document_files(table), 2);
  ASSERT_TRUE(fs::exists(dir_ / "empty.doc"));
  EXPECT_EQ(fs::file_size(dir_ / "empty.doc"), 0u);
  EXPECT_EQ(read_file(dir_ / "short.doc"), "ok");
}

// A file that cannot be created or written is named on standard error with the reason; the
// export goes on with the others.
TEST_F(DocumentExport, AFileThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
  std::vector<uint8_t> a = stored_form("first\r\n");
  std::vector<uint8_t> c = stored_form("third\r\n");
  std::vector<uint8_t> big = stored_form(std::string(20000, 'z'));
  std::vector<StoredDocument> table = {{"a.doc", a}, {"no_such_directory/b.doc", a}, {"c.doc", c}};
  bool full_device = fs::exists("/dev/full");  // accepts the open, refuses every byte
  if (full_device) table.push_back({"/dev/full", big});

  ::testing::internal::CaptureStderr();
  int written = write_document_files(table);
  std::string report = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(written, 2);
  EXPECT_EQ(read_file(dir_ / "a.doc"), "first\r\n");
  EXPECT_EQ(read_file(dir_ / "c.doc"), "third\r\n");
  EXPECT_NE(report.find("no_such_directory/b.doc not written: No such file or directory\n"), std::string::npos)
      << report;
  if (full_device) {
    EXPECT_NE(report.find("/dev/full not written: No space left on device\n"), std::string::npos) << report;
  }
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), full_device ? 2 : 1) << report;
}
