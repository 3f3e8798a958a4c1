/*
 * Writes a short speaker script as a WAV file and compares its raw bytes with the expected 44-byte
 * header and with the samples rendered directly from the same events. Header numbers are
 * little-endian, so two neighbouring 16-bit fields can be checked as one 32-bit value. A second
 * test expects false for files that cannot be written.
 */
#include "hosts/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/run_program.h"

namespace {

// A file that cannot be opened gives an empty vector, which the size check stops before the header
// is indexed.
std::vector<uint8_t> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened first, since 0x80 or more shifted by 24 does not fit a signed int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(WavWriter, WritesTheRenderedSpeakerAsPcmWav) {
  const std::vector<pc::SpeakerEvent> events = {
      {pc::pit_from_ms(10), 2711, true}, {pc::pit_from_ms(60), 1193, true}, {pc::pit_from_ms(90), 0, false}};
  const pc::PitTime end = pc::pit_from_ms(100);
  const test::ScratchDir dir("wav-writer", false);
  const auto path = dir / "speaker.wav";
  for (int rate : {44100, 48000}) {
    pc::WavOptions options;
    options.sample_rate = rate;
    ASSERT_TRUE(pc::write_speaker_wav(path.string(), events, end, options));
    const auto bytes = read_file(path);
    const auto samples = pc::render_speaker_events(events, end, options);
    ASSERT_NEAR(static_cast<double>(samples.size()), rate / 10.0, 1.0);
    ASSERT_EQ(bytes.size(), 44 + 2 * samples.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(u32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(bytes, 20), 0x00010001u);  // PCM, mono
    EXPECT_EQ(u32(bytes, 24), static_cast<uint32_t>(rate));
    EXPECT_EQ(u32(bytes, 28), static_cast<uint32_t>(rate) * 2);
    EXPECT_EQ(u32(bytes, 32), 0x00100002u);  // 2 bytes a frame, 16 bits
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(u32(bytes, 40), 2 * samples.size());
    bool same = true;
    for (size_t i = 0; i < samples.size(); ++i) {
      // The cast restores the sign: bytes 0x00 and 0xE0 make 57344, which becomes -8192.
      const auto v = static_cast<int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8);
      same = same && v == samples[i];
    }
    EXPECT_TRUE(same);
    // Two silent renderings would match as well, so some sample must differ from zero.
    EXPECT_NE(std::count(samples.begin(), samples.end(), int16_t{0}), static_cast<ptrdiff_t>(samples.size()));
  }
}

TEST(WavWriter, ReportsAFileItCouldNotWrite) {
  EXPECT_FALSE(pc::write_speaker_wav("/nonexistent-dir/out.wav", {}, pc::pit_from_ms(10)));
  // This device opens normally but fails every write as a full disk does, so a successful open is
  // not enough.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(pc::write_speaker_wav("/dev/full", {{0, 1000, true}}, pc::pit_from_ms(100)));
  }
}

}  // namespace
