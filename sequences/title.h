// The opening animation and the drip before each piece.
#pragma once
#include <array>
#include <cstdint>
#include <span>

// The glowing sun and the beating heart, frame k of the opening using entry k of both.
inline constexpr int TITLE_FRAME_PERIOD = 4;
extern const std::array<const uint8_t*, TITLE_FRAME_PERIOD> sun_frames;
extern const std::array<const uint8_t*, TITLE_FRAME_PERIOD> heart_frames;

// The ticker's line: a blank in column 0, ticker characters in 1 to 78, the terminating 0 in 79.
inline constexpr int TICKER_LINE_BYTES = 80;
using TickerLine = std::array<char, TICKER_LINE_BYTES>;
// Fills the line from the complemented text at `offset`; past the text's end the line holds 0.
// Answers false when the text has run out: position 2 holds 0, one character is left in view.
bool fill_ticker_line(TickerLine& line, std::span<const uint8_t> text, uint32_t offset);

// Runs once at start-up with page 0 shown, until a key (read), the left button or the end of
// the ticker. Leaves whichever page it last showed on screen; start-up selects page 0 next.
void run_title_sequence();
// The same over another ticker text (for tests).
void run_title_sequence(std::span<const uint8_t> text);

// The drop falling from the pipe before every piece, on the drawing page of the moment;
// between_pictures (the play's hot keys) is called between its pictures.
void play_drip_animation(void (*between_pictures)());
