// Key scripts and the headless keyboard.
#include <gtest/gtest.h>

#include "plotter/gfx.h"

namespace {

// One case: the script as a user types it, with its backslashes doubled for C++, and the bytes it
// stands for.
struct Escape {
  std::string script, keys;
};

class KeyScript : public ::testing::TestWithParam<Escape> {};

TEST_P(KeyScript, decodes_to_the_expected_bytes) {
  EXPECT_EQ(gfx::decode_key_script(GetParam().script), GetParam().keys) << GetParam().script;
}

// Escapes that are not recognised, and a lone backslash at the end, stay in the text as they are.
// The case with a zero byte gives its length, 2, because a string built from the bare literal
// would end at the zero.
INSTANTIATE_TEST_SUITE_P(Escapes, KeyScript,
                         ::testing::Values(Escape{"p\\r", "p\r"}, Escape{"\\n\\b\\e", "\n\b\x1b"},
                                           Escape{"\\\\", "\\"}, Escape{"\\\\r", "\\r"},
                                           Escape{"\\x41\\x0d", "A\r"}, Escape{"\\xE0\\xff", "\xE0\xFF"},
                                           Escape{"\\x00H", std::string("\0H", 2)},
                                           // one hex digit is enough; a non-digit ends the escape
                                           Escape{"\\x7q", "\x07q"}, Escape{"\\x", "\\x"},
                                           Escape{"\\xg", "\\xg"}, Escape{"\\q", "\\q"},
                                           Escape{"end\\", "end\\"}, Escape{"1.5e3\\r\\r", "1.5e3\r\r"},
                                           Escape{"", ""}));

TEST(HeadlessKeys, scripted_keys_come_first_then_enter_for_ever) {
  // The script decodes to four keys, so the last three of the seven reads below get Enter, 13.
  auto backend = gfx::make_headless_backend(gfx::decode_key_script("s\\xE0\\x00H"));
  std::string reason;
  ASSERT_TRUE(backend->open(reason));
  std::vector<int> keys;
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(backend->key_waiting());
    keys.push_back(backend->read_key());
  }
  // 0xE0 must come back as 224, not as a negative char, and the 0 is a key like the others, not
  // the end of the script.
  EXPECT_EQ(keys, (std::vector<int>{'s', 0xE0, 0, 'H', 13, 13, 13}));
}

TEST(HeadlessKeys, graphics_key_routines_read_the_script) {
  auto backend = gfx::make_headless_backend("P");
  gfx::Graphics g(*backend);
  g.initgraph(0, 1, " ");
  ASSERT_EQ(g.graphresult(), 0);
  // Asking for a key does not use it up: getch() still returns the 'P'.
  EXPECT_TRUE(g.kbhit());
  EXPECT_EQ(g.getch(), 'P');
  EXPECT_EQ(g.getch(), 13);
}

}  // namespace
