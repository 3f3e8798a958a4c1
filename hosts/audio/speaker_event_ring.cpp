/*
 * Hands changes from one thread to another through two growing counters, whose difference is the
 * fill and whose low bits pick the slot.
 */
#include "hosts/audio/speaker_event_ring.h"

#include <bit>

namespace pc {

SpeakerEventRing::SpeakerEventRing(size_t capacity)
    : slots_(std::bit_ceil(capacity < 2 ? size_t{2} : capacity)), mask_(slots_.size() - 1) {}

bool SpeakerEventRing::push(const SpeakerEvent& event) {
  const uint64_t head = head_.load(std::memory_order_relaxed);
  // The remembered tail can only lag behind, so the shared one is read just when the ring looks
  // full.
  if (head - tail_seen_ == slots_.size()) {
    tail_seen_ = tail_.load(std::memory_order_acquire);
    if (head - tail_seen_ == slots_.size()) {
      dropped_.fetch_add(1, std::memory_order_relaxed);
      return false;
    }
  }
  slots_[head & mask_] = event;
  // The release store makes the slot's contents visible to pop before the new head is.
  head_.store(head + 1, std::memory_order_release);
  return true;
}

bool SpeakerEventRing::pop(SpeakerEvent& event) {
  const uint64_t tail = tail_.load(std::memory_order_relaxed);
  if (tail == head_seen_) {
    head_seen_ = head_.load(std::memory_order_acquire);
    if (tail == head_seen_) return false;
  }
  event = slots_[tail & mask_];
  tail_.store(tail + 1, std::memory_order_release);
  return true;
}

}  // namespace pc
