// The speaker's changes on their way from the game thread to the audio callback: a fixed ring,
// one producer and one consumer, no lock and no allocation after construction. When it is full
// the change is dropped and counted; the game never waits for the sound.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/host.h"

namespace pc {

class SpeakerEventRing {
 public:
  // The longest effect, the level-up sweep, is 6,667 changes; the default holds more than twice
  // that while the callback is away.
  static constexpr size_t DEFAULT_CAPACITY = 16384;

  explicit SpeakerEventRing(size_t capacity = DEFAULT_CAPACITY);  // rounded up to a power of two

  bool push(const SpeakerEvent& event);  // producer only
  bool pop(SpeakerEvent& event);         // consumer only

  // Nothing waiting; either side may ask.
  bool empty() const { return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire); }
  size_t capacity() const { return slots_.size(); }
  uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

 private:
  std::vector<SpeakerEvent> slots_;
  size_t mask_;
  alignas(64) std::atomic<uint64_t> head_{0};  // next slot to write; written by the producer
  uint64_t tail_seen_ = 0;                     // the producer's last look at tail_
  alignas(64) std::atomic<uint64_t> tail_{0};  // next slot to read; written by the consumer
  uint64_t head_seen_ = 0;                     // the consumer's last look at head_
  alignas(64) std::atomic<uint64_t> dropped_{0};
};

}  // namespace pc
