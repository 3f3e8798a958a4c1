#include "machine/machine.h"

#include <algorithm>

#include "machine/frame_renderer.h"
#include "machine/ports.h"

namespace pc {

namespace {

Machine* installed = nullptr;

// The BIOS's own 1Ch handler does nothing but return.
void bios_dummy_tick() {}

}  // namespace

Machine& machine() { return *installed; }
bool machine_installed() { return installed != nullptr; }
void install_machine(Machine* m) {
  installed = m;
  installed_adapter = m != nullptr ? &m->adapter() : nullptr;
}

Machine::Machine(Host& host, MachineOptions options)
    : host_(host),
      options_(options),
      tick_vector_(&bios_dummy_tick),
      frame_(std::make_unique<uint32_t[]>(SCREEN_WIDTH * SCREEN_HEIGHT)) {
  // The BIOS day starts at the host's local time of day.
  const int64_t seconds_of_day = ((host_.epoch_seconds_at_start() % 86400) + 86400) % 86400;
  bios_ticks_ = static_cast<uint32_t>(seconds_of_day * PIT_HZ / PIT_COUNTS_PER_TICK) % BIOS_TICKS_PER_DAY;
  ticks_served_ = host_.now() / PIT_COUNTS_PER_TICK;
}

PitTime Machine::now() {
  // Tone changes made back to back keep the processor busy for their hold time; the rest of
  // the program sees that time pass, as it did on the PC.
  if (busy_until_ > host_.now()) host_.wait_until(busy_until_);
  return host_.now();
}

void Machine::take_host_events() {
  HostEvent event;
  while (host_.poll_event(event)) handle_event(event);
}

void Machine::handle_event(const HostEvent& event) {
  ++activity_;
  ++input_events_;
  switch (event.type) {
    case HostEventType::key_down:
      keyboard_.key_down(event.scan, event.layout_char, event.typed_char, host_.now());
      break;
    case HostEventType::key_up: keyboard_.key_up(event.scan); break;
    case HostEventType::mouse_motion: mouse_.move(event.dx, event.dy); break;
    case HostEventType::mouse_down: mouse_.button_down(event.button); break;
    case HostEventType::mouse_up: mouse_.button_up(event.button); break;
    case HostEventType::quit: quit_requested_ = true; break;
  }
}

void Machine::serve_ticks() {
  if (interrupts_off_ > 0 || in_tick_handler_) return;
  const uint64_t due = host_.now() / PIT_COUNTS_PER_TICK;
  while (ticks_served_ < due) {
    ++ticks_served_;
    bios_ticks_ = (bios_ticks_ + 1) % BIOS_TICKS_PER_DAY;  // midnight: the count starts again
    ++activity_;
    in_tick_handler_ = true;
    tick_vector_();
    in_tick_handler_ = false;
  }
}

PitTime Machine::next_tick_time() const { return (ticks_served_ + 1) * PIT_COUNTS_PER_TICK; }

PitTime Machine::next_tick_wake() const {
  const bool idle = tick_vector_ == &bios_dummy_tick || (tick_idle_ != nullptr && tick_idle_());
  return idle ? UINT64_MAX : next_tick_time();
}

void Machine::pump() {
  take_host_events();
  const PitTime repeat_was_due = keyboard_.next_repeat();
  keyboard_.serve_typematic(host_.now());
  if (keyboard_.next_repeat() != repeat_was_due) ++input_events_;  // the held key repeated
  serve_ticks();
  if (host_.now() >= last_present_check_ + PIT_HZ / options_.refresh_hz) present_if_changed();
  if (quit_requested_ && !quit_delivered_ && quit_handler_ != nullptr && interrupts_off_ == 0) {
    quit_delivered_ = true;
    quit_handler_();
  }
}

void Machine::stay_responsive() {
  take_host_events();
  present_if_changed();
}

void Machine::poll(PitTime wake_at) {
  now();
  host_.on_poll();
  pump();
  if (activity_ != activity_seen_) {
    activity_seen_ = activity_;
    quiet_polls_ = 0;
    return;
  }
  if (++quiet_polls_ < QUIET_POLLS_BEFORE_SLEEP) return;
  // The caller keeps asking and nothing has changed: sleep until something can.
  quiet_polls_ = 0;
  present_if_changed();
  host_.wait_until(std::min({next_tick_time(), keyboard_.next_repeat(), wake_at}));
  ++idle_sleeps_;
  pump();
}

void Machine::wait_until(PitTime deadline) { wait(deadline, std::nullopt); }

void Machine::wait_until_input(PitTime deadline, uint64_t seen) { wait(deadline, seen); }

void Machine::wait(PitTime deadline, std::optional<uint64_t> input_seen) {
  for (;;) {
    now();
    pump();
    if (host_.now() >= deadline) return;
    if (input_seen && (input_events_ != *input_seen || keyboard_.key_waiting())) return;
    present_if_changed();
    host_.wait_until(std::min({deadline, next_tick_wake(), keyboard_.next_repeat()}));
  }
}

void Machine::speaker_port_out(uint16_t port, uint8_t value) {
  PitTime t = host_.now();
  if (t < busy_until_) t = busy_until_;
  // A count the program writes takes the hold even when it repeats the sounding one: a sweep
  // whose steps round to the same divisor lasts as long as it did on the PC.
  const bool completes_count = port == 0x42 && speaker_.awaiting_high_byte();
  const auto event = speaker_.port_out(port, value, t);
  if (event || completes_count) busy_until_ = t + SPEAKER_CHANGE_HOLD;
  if (event) {
    ++speaker_events_;
    host_.speaker(*event);
  }
}

void Machine::render_frame(uint32_t* out) { pc::render_frame(adapter_, adapter_.text_font(), out); }

void Machine::present_if_changed() {
  last_present_check_ = host_.now();
  if (!host_.shows_frames()) return;
  const std::vector<PictureRect>& changed = shown_.take_changes(adapter_, adapter_.text_font());
  if (changed.empty()) return;
  // The frame keeps the last picture; only what changed is rendered into it.
  pc::render_rects(adapter_, adapter_.text_font(), changed, frame_.get());
  host_.present(frame_.get(), changed);
}

}  // namespace pc
