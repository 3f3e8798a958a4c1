// The machine's waits: the host is asked to sleep to each tick only while the tick handler has
// something to do; the handler runs once for every tick either way.
#include <gtest/gtest.h>

#include <algorithm>

#include "machine/machine.h"

namespace {

class SleepCountingHost final : public pc::Host {
 public:
  pc::PitTime now() override { return clock_; }
  int64_t epoch_seconds_at_start() override { return 0; }
  bool poll_event(pc::HostEvent&) override { return false; }
  void wait_until(pc::PitTime deadline) override {
    ++sleeps;
    clock_ = std::max(clock_, deadline);
  }
  void speaker(const pc::SpeakerEvent&) override {}
  void present(const uint32_t*, std::span<const pc::PictureRect>) override {}

  int sleeps = 0;

 private:
  pc::PitTime clock_ = 0;
};

int ticks_handled = 0;
bool handler_idle = false;
void count_tick() { ++ticks_handled; }
bool tick_idle() { return handler_idle; }

TEST(MachineWait, SleepsPastTicksOnlyWhileTheirHandlerIsIdle) {
  const struct {
    bool idle_test_installed;
    bool idle;
    int most_sleeps;
  } cases[] = {
      {false, false, 40},  // no word from the handler: a wake at every tick
      {true, false, 40},
      {true, true, 1},
  };
  for (const auto& c : cases) {
    SleepCountingHost host;
    pc::Machine machine(host);
    machine.set_tick_vector(&count_tick);
    if (c.idle_test_installed) machine.set_tick_idle_test(&tick_idle);
    handler_idle = c.idle;
    ticks_handled = 0;
    machine.wait_until(pc::PIT_HZ * 2);  // two seconds: 36 ticks
    EXPECT_EQ(ticks_handled, 36) << c.idle_test_installed << c.idle;
    EXPECT_LE(host.sleeps, c.most_sleeps) << c.idle_test_installed << c.idle;
    EXPECT_GE(host.sleeps, c.idle ? 1 : 36) << c.idle_test_installed << c.idle;
    machine.set_tick_vector(&count_tick);  // a new vector forgets the test
    handler_idle = true;
    host.sleeps = 0;
    machine.wait_until(pc::PIT_HZ * 3);
    EXPECT_GE(host.sleeps, 18);
  }
}

}  // namespace
