// The emulated PC as a whole: adapter, keyboard, timer, mouse and speaker, bound to one host.
//
// The game calls the services of ports.h, bios.h, graphics_library.h, mouse_driver.h and
// runtime.h; those reach the one machine installed here. Every call that asks the machine a
// question about time or input "pumps" it: pending host events are taken in, the tick hook runs
// once for each tick that has passed, and the shown picture is handed to the host when it has
// changed. A caller that only polls in a loop is put to sleep until something can happen.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "machine/ega_adapter.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/mouse_device.h"
#include "machine/pc_time.h"
#include "machine/shown_screen.h"
#include "machine/speaker_timer.h"

namespace pc {

struct MachineOptions {
  bool mouse_installed = true;
  // The display refresh of the EGA 350-line mode: 21.85 kHz / 364 lines, about 60 Hz.
  uint32_t refresh_hz = 60;
};

class Machine {
 public:
  Machine(Host& host, MachineOptions options = {});
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host() { return host_; }
  EgaAdapter& adapter() { return adapter_; }
  Keyboard& keyboard() { return keyboard_; }
  SpeakerTimer& speaker() { return speaker_; }
  const MachineOptions& options() const { return options_; }

  // The machine's clock.
  PitTime now();
  // One question of the program about time or input: takes in input, serves ticks, presents.
  // When such questions keep coming and nothing changes, the machine sleeps until the next
  // tick, input or `wake_at`, whichever comes first, instead of spinning.
  void poll(PitTime wake_at = UINT64_MAX);
  // Waits on the machine's clock until `deadline`, serving input and ticks meanwhile.
  void wait_until(PitTime deadline);
  // The same, but ends as soon as a key waits in the buffer or input comes in after the count
  // `input_events()` was `seen` (at once if either is so already).
  void wait_until_input(PitTime deadline, uint64_t seen);
  // Input taken in so far: host events (keys, the mouse, a request to end) and key repeats.
  uint64_t input_events() const { return input_events_; }
  // The program did something between its questions (took a key from the buffer, programmed
  // the adapter to draw): the polls that follow are not idle, so a loop that works between its
  // polls, or a key already waiting, is not held up by a sleep until the next tick.
  void note_activity() { ++activity_; }
  // While the program is held up outside the emulated PC (waiting for another copy of the game
  // to finish its save): takes in the host's events and presents, so that the window stays
  // responsive. Serves no ticks and hands over no request to end; the input waits in the
  // machine for the program's next question.
  void stay_responsive();
  // Hands the shown picture to the host, with the rectangles that changed, if it differs from
  // the last one handed over. Nothing at all for a host that does not show frames.
  void present_if_changed();
  // Renders the shown screen as the host would see it now (640 x 350, 0xAARRGGBB).
  void render_frame(uint32_t* out);

  // Interrupt flag (see ports.h).
  void disable_interrupts() { ++interrupts_off_; }
  void enable_interrupts() {
    if (interrupts_off_ > 0) --interrupts_off_;
  }

  // BIOS timer state.
  uint32_t bios_ticks() const { return bios_ticks_; }
  void set_bios_ticks(uint32_t ticks) { bios_ticks_ = ticks % BIOS_TICKS_PER_DAY; }
  using TickHandler = void (*)();
  TickHandler tick_vector() const { return tick_vector_; }
  void set_tick_vector(TickHandler h) {
    tick_vector_ = h;
    tick_idle_ = nullptr;
  }
  // The installed handler's own word on the next tick: true when it would leave everything as
  // it is. While it says so a wait does not wake for each tick; the ticks it spans are served
  // as it ends, in order, as they would be after any late wake. A new vector drops the test.
  using TickIdleTest = bool (*)();
  void set_tick_idle_test(TickIdleTest test) { tick_idle_ = test; }

  // Timer channel 2 and port 61h.
  void speaker_port_out(uint16_t port, uint8_t value);
  // A tone change the program makes right after another is held this long (about 40 us): the
  // time a PC of the EGA's day took for one change in a sweep (a division, a call and two
  // port writes on a 286-class machine), so that a sweep is a short chirp, not a click. Every
  // count written takes the hold, also one that repeats the divisor already sounding.
  static constexpr PitTime SPEAKER_CHANGE_HOLD = 48;

  // The mouse, as the driver reads it.
  MouseDevice& mouse() { return mouse_; }

  // Called when the host asks the program to end (window closed, signal, end of script). The
  // handler is expected not to return (it ends the program by throwing).
  using QuitHandler = void (*)();
  void set_quit_handler(QuitHandler h) { quit_handler_ = h; }

  // Figures for tests and benchmarks.
  uint64_t idle_sleeps() const { return idle_sleeps_; }
  uint64_t speaker_events() const { return speaker_events_; }

 private:
  static constexpr int QUIET_POLLS_BEFORE_SLEEP = 8;

  void pump();
  void wait(PitTime deadline, std::optional<uint64_t> input_seen);
  void take_host_events();
  void serve_ticks();
  void handle_event(const HostEvent& event);
  PitTime next_tick_time() const;
  // When a wait must wake for the next tick: at once it is due, or never if it changes nothing.
  PitTime next_tick_wake() const;

  Host& host_;
  MachineOptions options_;
  EgaAdapter adapter_;
  Keyboard keyboard_;
  SpeakerTimer speaker_;

  int interrupts_off_ = 0;
  bool in_tick_handler_ = false;
  uint32_t bios_ticks_ = 0;
  uint64_t ticks_served_ = 0;  // ticks since time zero already handed to the hook
  TickHandler tick_vector_;
  TickIdleTest tick_idle_ = nullptr;
  PitTime busy_until_ = 0;

  MouseDevice mouse_;

  QuitHandler quit_handler_ = nullptr;
  bool quit_requested_ = false;
  bool quit_delivered_ = false;

  uint64_t activity_ = 0;  // input events and ticks so far
  uint64_t input_events_ = 0;
  uint64_t activity_seen_ = 0;  // ... as seen by the last poll
  int quiet_polls_ = 0;
  uint64_t idle_sleeps_ = 0;
  uint64_t speaker_events_ = 0;

  ShownScreen shown_;  // what was last handed to the host, to present only changes
  std::unique_ptr<uint32_t[]> frame_;
  PitTime last_present_check_ = 0;
};

// The machine the services talk to. Exactly one is installed while the program runs; tests
// install their own.
Machine& machine();
bool machine_installed();
void install_machine(Machine* m);

}  // namespace pc
