/*
 * Turns a list of speaker changes into 16-bit mono samples, either in one vector or streamed to a
 * file in chunks. Both ways start a new synthesiser and let it pull the changes through a feed as
 * it renders. The number of frames follows from the end time alone, so the file's header goes out
 * first with its final sizes and needs no later correction.
 */
#include "hosts/audio/wav_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "hosts/audio/sample_clock.h"

namespace pc {
namespace {

class ListFeed : public SpeakerEventFeed {
 public:
  explicit ListFeed(const std::vector<SpeakerEvent>& events) : events_(events) {}
  bool next(SpeakerEvent& event) override {
    if (read_ == events_.size()) return false;
    event = events_[read_++];
    return true;
  }

 private:
  // Borrowed, not copied: the caller's list must outlive the feed and stay unchanged while it is
  // read.
  const std::vector<SpeakerEvent>& events_;
  size_t read_ = 0;
};

constexpr size_t CHUNK_FRAMES = 4096;
constexpr uint32_t WAV_HEADER_BYTES = 44;
// RIFF sizes are 32-bit; stop short of the limit rather than write a broken file.
constexpr uint64_t MAX_DATA_BYTES = 0xFFFFFFFFull - WAV_HEADER_BYTES;

// Low byte first, and bits above the 16th are dropped: 48000 (0xBB80) is stored as 80 BB.
void put_u16(std::array<uint8_t, WAV_HEADER_BYTES>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put_u32(std::array<uint8_t, WAV_HEADER_BYTES>& b, size_t at, uint32_t v) {
  put_u16(b, at, v & 0xFFFF);
  put_u16(b, at + 2, v >> 16);
}
void put_tag(std::array<uint8_t, WAV_HEADER_BYTES>& b, size_t at, const char* tag) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(tag[i]);
}

std::array<uint8_t, WAV_HEADER_BYTES> wav_header(uint32_t sample_rate, uint32_t data_bytes) {
  std::array<uint8_t, WAV_HEADER_BYTES> b{};
  put_tag(b, 0, "RIFF");
  // The RIFF size leaves out its own tag and size field: 96000 data bytes give 96036. The sum
  // cannot wrap as long as data_bytes keeps to MAX_DATA_BYTES.
  put_u32(b, 4, WAV_HEADER_BYTES - 8 + data_bytes);
  put_tag(b, 8, "WAVE");
  put_tag(b, 12, "fmt ");
  put_u32(b, 16, 16);  // format chunk size
  put_u16(b, 20, 1);   // PCM
  put_u16(b, 22, 1);   // mono
  put_u32(b, 24, sample_rate);
  put_u32(b, 28, sample_rate * 2);  // bytes per second
  put_u16(b, 32, 2);                // bytes per frame
  put_u16(b, 34, 16);               // bits per sample
  put_tag(b, 36, "data");
  put_u32(b, 40, data_bytes);
  return b;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::vector<int16_t> render_speaker_events(const std::vector<SpeakerEvent>& events, PitTime end_time,
                                           const WavOptions& options) {
  SpeakerSynth synth(options.sample_rate, options.synth);
  ListFeed feed(events);
  std::vector<int16_t> samples(
      static_cast<size_t>(frames_before(end_time, static_cast<uint32_t>(synth.sample_rate()))));
  synth.render(samples.data(), samples.size(), feed);
  return samples;
}

bool write_speaker_wav(const std::string& path, const std::vector<SpeakerEvent>& events, PitTime end_time,
                       const WavOptions& options) {
  SpeakerSynth synth(options.sample_rate, options.synth);
  const auto rate = static_cast<uint32_t>(synth.sample_rate());
  const uint64_t frames = frames_before(end_time, rate);
  // Checked before the file is opened, so a recording that is too long leaves an existing file
  // untouched. At 48000 Hz the limit is about 12.4 hours.
  if (frames * 2 > MAX_DATA_BYTES) return false;

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  const auto header = wav_header(rate, static_cast<uint32_t>(frames * 2));
  bool ok = std::fwrite(header.data(), 1, header.size(), file.get()) == header.size();

  // One feed and one synthesiser serve all chunks: the read position and the filters' state carry
  // over, so no seam is heard between chunks.
  ListFeed feed(events);
  std::array<int16_t, CHUNK_FRAMES> chunk{};
  std::array<uint8_t, CHUNK_FRAMES * 2> bytes{};
  for (uint64_t done = 0; ok && done < frames; done += CHUNK_FRAMES) {
    // The last chunk may be short: 10000 frames go out as 4096, 4096 and 1808.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(CHUNK_FRAMES, frames - done));
    synth.render(chunk.data(), n, feed);
    for (size_t i = 0; i < n; ++i) {  // little-endian whatever the host
      const auto v = static_cast<uint16_t>(chunk[i]);
      bytes[2 * i] = static_cast<uint8_t>(v);
      bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    ok = std::fwrite(bytes.data(), 1, 2 * n, file.get()) == 2 * n;
  }
  // Closed by hand because FileCloser drops the result, and buffered data may fail to reach the
  // disk only at this point. fclose stands first in the test so that it runs even after a failed
  // write.
  std::FILE* raw = file.release();
  return std::fclose(raw) == 0 && ok;
}

}  // namespace pc
