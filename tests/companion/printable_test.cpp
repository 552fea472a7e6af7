// Text as a message shows it: control bytes, bytes that are not UTF-8 and
// the invisible characters that change how a line reads, as \xNN per byte;
// every other character as it is.
#include <gtest/gtest.h>

#include "companion/error.h"
#include "companion/printable.h"

namespace companion {
namespace {

using namespace std::string_literals;

struct Shown {
  const char* name;
  std::string text, shown;
};

TEST(Printable, shows_what_would_hide_or_break_the_line_as_hexadecimal_bytes) {
  const Shown cases[] = {
      {"plain_ascii", "joint \"B\" at 300 cm", "joint \"B\" at 300 cm"},
      {"line_ends_and_tab", "a\nb\r\tc", "a\\x0Ab\\x0D\\x09c"},
      {"nul_and_escape_and_del", "x\0y\x1b[2J\x7f"s, "x\\x00y\\x1B[2J\\x7F"},
      // Letters of other scripts and signs stay: é (C3 A9), ж (D0 B6), · (C2 B7), € (E2 82 AC), 𝜏 (F0 9D 9C
      // 8F).
      {"letters_and_signs",
       "\xC3\xA9 \xD0\xB6 kg\xC2\xB7"
       "cm \xE2\x82\xAC \xF0\x9D\x9C\x8F",
       "\xC3\xA9 \xD0\xB6 kg\xC2\xB7"
       "cm \xE2\x82\xAC \xF0\x9D\x9C\x8F"},
      // U+FEFF byte-order mark, U+200B zero width space, U+2028 line separator,
      // U+202E right-to-left override, U+2066 left-to-right isolate, U+0085 (C1).
      {"invisible_characters",
       "\xEF\xBB\xBF"
       "a\xE2\x80\x8B"
       "b\xE2\x80\xA8"
       "c\xE2\x80\xAE"
       "d\xE2\x81\xA6"
       "e\xC2\x85",
       "\\xEF\\xBB\\xBFa\\xE2\\x80\\x8Bb\\xE2\\x80\\xA8c\\xE2\\x80\\xAEd\\xE2\\x81\\xA6e\\xC2\\x85"},
      // CP866 "ЖЁ" (86 F0): a continuation byte alone, a lead byte without its
      // continuation; C0 AF is an overlong "/", ED A0 80 a surrogate, F4 90 80 80
      // beyond U+10FFFF, E2 82 a sequence cut at the end.
      {"bytes_that_are_not_utf8", "\x86\xF0 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xE2\x82",
       "\\x86\\xF0 \\xC0\\xAF \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80 \\xE2\\x82"},
      // Shown text shows the same again: the backslash stays as it is.
      {"already_shown", "a\\x0Ab", "a\\x0Ab"},
  };
  for (const Shown& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.name;
}

// A refusal keeps its message as shown text: what() of a message with a NUL
// byte is no longer cut there.
TEST(Printable, a_refusal_holds_its_message_as_shown_text) {
  const Refusal r("deck.dat line 1: (\"1\0\")"s);
  EXPECT_STREQ(r.what(), "deck.dat line 1: (\"1\\x00\")");
}

}  // namespace
}  // namespace companion
