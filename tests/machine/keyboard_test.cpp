#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "hosts/recording_host.h"
#include "hosts/script.h"
#include "machine/key_layout.h"
#include "machine/keyboard.h"

namespace {

using pc::Keyboard;
using pc::Scan;

// Key codes as the read-key service gives them, for keys typed as a script names them, with the
// game's forced NumLock on.
struct KeyCase {
  const char* name;
  uint16_t code;
};

class KeyCodes : public ::testing::TestWithParam<KeyCase> {};

// A test name for a key as a script names it: Alt+A is Alt_A, a lone + is Plus.
std::string test_name_of_key(const std::string& key) {
  std::string out;
  for (size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    else if (c == '+' && i + 1 < key.size()) out += '_';
    else if (c == '+') out += "Plus";
    else if (c == '[') out += "LeftBracket";
    else if (c == '`') out += "Grave";
    else out += "Char" + std::to_string(static_cast<int>(c));
  }
  return out;
}

TEST_P(KeyCodes, MatchThePcBios) {
  Keyboard kb;
  kb.flags() = pc::KBFLAG_NUM_LOCK;
  for (const pc::HostEvent& e : pc::key_press_events(GetParam().name)) {
    if (e.type == pc::HostEventType::key_down) kb.key_down(e.scan, e.layout_char, e.typed_char, 0);
    else kb.key_up(e.scan);
  }
  ASSERT_TRUE(kb.key_waiting()) << GetParam().name;
  EXPECT_EQ(kb.take_key(), GetParam().code) << GetParam().name;
  EXPECT_FALSE(kb.key_waiting()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyCodes,
    ::testing::Values(KeyCase{"a", 0x1E61}, KeyCase{"A", 0x1E41}, KeyCase{"n", 0x316E}, KeyCase{"N", 0x314E},
                      KeyCase{"s", 0x1F73}, KeyCase{"S", 0x1F53}, KeyCase{"Alt+A", 0x1E00}, KeyCase{"Alt+Q", 0x1000},
                      KeyCase{"Ctrl+C", 0x2E03}, KeyCase{"F1", 0x3B00}, KeyCase{"F2", 0x3C00}, KeyCase{"Left", 0x4B00},
                      KeyCase{"Right", 0x4D00}, KeyCase{"Up", 0x4800}, KeyCase{"Down", 0x5000}, KeyCase{"End", 0x4F00},
                      KeyCase{"PgDn", 0x5100}, KeyCase{"KP4", 0x4B34}, KeyCase{"KP8", 0x4838}, KeyCase{"KP1", 0x4F31},
                      KeyCase{"KP2", 0x5032}, KeyCase{"KP6", 0x4D36}, KeyCase{"KP7", 0x4737}, KeyCase{"KP9", 0x4939},
                      KeyCase{"KP3", 0x5133}, KeyCase{"KP0", 0x5230}, KeyCase{"KP5", 0x4C35}, KeyCase{"KP+", 0x4E2B},
                      KeyCase{"+", 0x0D2B}, KeyCase{"7", 0x0837}, KeyCase{"0", 0x0B30}, KeyCase{"Shift+Tab", 0x0F00},
                      KeyCase{"Tab", 0x0F09}, KeyCase{"Esc", 0x011B}, KeyCase{"Enter", 0x1C0D},
                      KeyCase{"KPEnter", 0x1C0D}, KeyCase{"Space", 0x3920}, KeyCase{"Backspace", 0x0E08},
                      KeyCase{"Shift+KP4", 0x4B00}, KeyCase{"[", 0x1A5B}, KeyCase{"`", 0x2960},
                      KeyCase{"Alt+1", 0x7800}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return test_name_of_key(p.param.name); });

// Keys on three layouts as the host reports them (the key's place, its label, the text it typed)
// and the codes a national keyboard driver gave: the scan code of the key's place, the character
// of the layout, and Alt+letter by the label.
TEST(Keyboard, OtherLayoutsTypeTheirOwnCharactersAndKeepAltByTheLabel) {
  struct Case {
    const char* layout;
    const char* keys;  // what is held
    Scan scan;
    uint32_t label;
    const char* typed;
    uint16_t code;
  };
  const Case cases[] = {
      {"US", "", Scan::a, 'a', "a", 0x1E61},
      {"US", "Alt", Scan::q, 'q', "", 0x1000},
      {"US", "Shift", Scan::equals, '=', "+", 0x0D2B},
      {"US", "", Scan::digit1, '1', "1", 0x0231},
      {"US", "Shift", Scan::digit1, '1', "!", 0x0221},
      {"French", "", Scan::q, 'a', "a", 0x1061},
      {"French", "Alt", Scan::q, 'a', "", 0x1E00},  // Alt+A by the label: the game is aborted
      {"French", "Alt", Scan::a, 'q', "", 0x1000},  // Alt+Q by the label: the program ends
      {"French", "", Scan::a, 'q', "q", 0x1E71},
      {"French", "Ctrl", Scan::q, 'a', "", 0x1E01},  // Ctrl+A by the label too
      {"French", "", Scan::w, 'z', "z", 0x117A},
      {"French", "", Scan::z, 'w', "w", 0x2C77},
      {"French", "Shift", Scan::semicolon, 'm', "M", 0x274D},
      {"French", "", Scan::digit1, '&', "&", 0x0226},
      {"French", "", Scan::digit2, 0xE9, "\xC3\xA9", 0x0382},  // é, 82h in the PC's characters
      {"French", "Shift", Scan::digit2, 0xE9, "2", 0x0332},
      {"French", "Shift", Scan::digit0, 0xE0, "0", 0x0B30},
      {"French", "Shift", Scan::equals, '=', "+", 0x0D2B},
      {"German", "", Scan::y, 'z', "z", 0x157A},
      {"German", "", Scan::z, 'y', "y", 0x2C79},
      {"German", "Alt", Scan::y, 'z', "", 0x2C00},
      {"German", "Ctrl", Scan::y, 'z', "", 0x2C1A},
      {"German", "", Scan::right_bracket, '+', "+", 0x1B2B},  // the key labelled + raises the level
      {"German", "Shift", Scan::right_bracket, '+', "*", 0x1B2A},
      {"German", "Shift", Scan::digit7, '7', "/", 0x082F},
      {"German", "", Scan::minus, 0xDF, "\xC3\x9F", 0x0CE1},  // ß
      {"German", "AltGr", Scan::q, 'q', "@", 0x1040},
  };
  for (const Case& c : cases) {
    Keyboard kb;
    const std::string held = c.keys;
    if (held == "Shift") kb.key_down(Scan::left_shift, 0, 0, 0);
    if (held == "Alt") kb.key_down(Scan::left_alt, 0, 0, 0);
    if (held == "Ctrl") kb.key_down(Scan::left_ctrl, 0, 0, 0);
    if (held == "AltGr") kb.key_down(Scan::right_alt, 0, 0, 0);
    const pc::HostEvent e = pc::layout_key_down(c.scan, c.label, c.typed);
    kb.key_down(e.scan, e.layout_char, e.typed_char, 0);
    ASSERT_TRUE(kb.key_waiting()) << c.layout << " " << c.keys << " " << c.typed;
    EXPECT_EQ(kb.take_key(), c.code) << c.layout << " " << c.keys << "+" << c.typed << " (label " << c.label << ")";
  }
}

// A recorded session replays a key of another layout as it was typed.
TEST(Keyboard, ARecordedKeyKeepsWhatTheLayoutTyped) {
  for (const pc::HostEvent& typed :
       {pc::layout_key_down(Scan::digit2, 0xE9, "2"), pc::layout_key_down(Scan::right_bracket, '+', "+"),
        pc::layout_key_down(Scan::left, 0, "")}) {
    std::vector<pc::ScriptAction> actions;
    pc::ScriptError error;
    const std::string line = pc::script_line_for(typed);
    ASSERT_TRUE(pc::parse_script(line + "\n", actions, error)) << line << ": " << error.message;
    ASSERT_FALSE(actions.empty());
    ASSERT_EQ(actions[0].events.size(), 1u) << line;
    const pc::HostEvent& replayed = actions[0].events[0];
    EXPECT_EQ(replayed.scan, typed.scan) << line;
    EXPECT_EQ(replayed.layout_char, typed.layout_char) << line;
    EXPECT_EQ(replayed.typed_char, typed.typed_char) << line;
  }
}

TEST(Keyboard, CapsLockAndShiftTogetherGiveLowerCase) {
  Keyboard kb;
  kb.key_down(Scan::caps_lock, 0, 0, 0);
  kb.key_up(Scan::caps_lock);
  kb.key_down(Scan::g, 'g', 0, 0);
  kb.key_up(Scan::g);
  kb.key_down(Scan::left_shift, 0, 0, 0);
  kb.key_down(Scan::g, 'g', 0, 0);
  EXPECT_EQ(kb.take_key(), 0x2247);
  EXPECT_EQ(kb.take_key(), 0x2267);
}

TEST(Keyboard, WithoutNumLockTheKeypadGivesCursorKeys) {
  Keyboard kb;
  kb.key_down(Scan::kp4, 0, 0, 0);
  EXPECT_EQ(kb.take_key(), 0x4B00);
}

// Only the grey keys have 80h added; an edited recording may give it to any code, which makes no
// key whatever the shift states (the keypad's table has rows for 47h-53h alone).
TEST(Keyboard, AGreyCodeOfNoGreyKeyMakesNoKey) {
  for (unsigned code = 0x01; code <= 0x7F; ++code) {
    if (code == 0x1C || code == 0x1D || code == 0x35 || code == 0x38 || (code >= 0x47 && code <= 0x53)) continue;
    for (uint8_t flags : {uint8_t{0}, pc::KBFLAG_CTRL, pc::KBFLAG_ALT, pc::KBFLAG_NUM_LOCK})
      EXPECT_EQ(pc::translate_key(static_cast<Scan>(0x80 | code), 'q', 'q', flags), std::nullopt)
          << std::hex << code << " flags " << unsigned{flags};
  }
}

TEST(Keyboard, AFullBufferDropsFurtherKeys) {
  Keyboard kb;
  for (int i = 0; i < 20; ++i) {
    kb.key_down(Scan::x, 'x', 0, 0);
    kb.key_up(Scan::x);
  }
  int taken = 0;
  while (kb.key_waiting()) {
    kb.take_key();
    ++taken;
  }
  EXPECT_EQ(taken, 15);
  EXPECT_EQ(kb.dropped_keys(), 5u);
}

TEST(Keyboard, AHeldKeyRepeatsAtTheTypematicRate) {
  Keyboard kb;
  kb.key_down(Scan::left, 0, 0, 0);
  kb.serve_typematic(pc::pit_from_ms(499));
  kb.key_down(Scan::left, 0, 0, pc::pit_from_ms(300));  // the host's own repeat is ignored
  int keys = 0;
  while (kb.key_waiting()) {
    kb.take_key();
    ++keys;
  }
  EXPECT_EQ(keys, 1);
  // 500 ms, then 10.9 a second: by 1.5 s the first repeat and ten more.
  kb.serve_typematic(pc::pit_from_ms(1500));
  while (kb.key_waiting()) {
    kb.take_key();
    ++keys;
  }
  EXPECT_EQ(keys, 1 + 1 + 10);
  kb.key_up(Scan::left);
  kb.serve_typematic(pc::pit_from_ms(5000));
  EXPECT_FALSE(kb.key_waiting());
}

TEST(Keyboard, ModifiersAndLocksMakeNoKeys) {
  Keyboard kb;
  kb.key_down(Scan::left_shift, 0, 0, 0);
  kb.key_down(Scan::left_alt, 0, 0, 0);
  kb.key_down(Scan::num_lock, 0, 0, 0);
  EXPECT_FALSE(kb.key_waiting());
  EXPECT_EQ(kb.flags(), pc::KBFLAG_LEFT_SHIFT | pc::KBFLAG_ALT | pc::KBFLAG_NUM_LOCK);
  kb.serve_typematic(pc::pit_from_ms(3000));
  EXPECT_FALSE(kb.key_waiting());
}

}  // namespace
