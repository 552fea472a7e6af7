// The graphics-mode line editor: what it keeps of the keys, what it leaves
// on the screen, and the blink of its cursor.
#include <gtest/gtest.h>

#include <utility>

#include "field_fixture.h"
#include "field_shots.h"
#include "plotter/getstr.h"

namespace {

using field_test::Screen;

struct TypedCase {
  const char* name;
  const char* keys;  // --keys escapes
  const char* text;
  int next_key;  // the key read after the line, 13 once the script is used up
};

// The test runner shows a case by its name.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class LineInput : public ::testing::TestWithParam<TypedCase> {};

TEST_P(LineInput, keeps_printable_keys_up_to_fifteen) {
  const TypedCase& c = GetParam();
  Screen screen(c.keys);
  screen.g.moveto(200, 100);
  EXPECT_EQ(plotter::getstr(screen.s), c.text);
  EXPECT_EQ(screen.g.getch(), c.next_key);
}

INSTANTIATE_TEST_SUITE_P(
    TypedKeys, LineInput,
    ::testing::Values(TypedCase{"enter_ends", "12.5\\rX", "12.5", 'X'},
                      TypedCase{"enter_at_once_gives_empty_text", "\\r", "", 13},
                      TypedCase{"line_feed_ends_too", "7\\nX", "7", 'X'},
                      TypedCase{"backspace_at_start_does_nothing", "\\b\\b3\\r", "3", 13},
                      TypedCase{"backspace_removes_the_last_character", "12\\b4\\r", "14", 13},
                      TypedCase{"extended_key_dropped_with_its_second_code", "\\x00H5\\r", "5", 13},
                      TypedCase{"codes_above_126_ignored", "\\xa0\\xff\\x7f6\\r", "6", 13},
                      TypedCase{"control_codes_ignored",
                                "\\e\\x01"
                                "8\\r",
                                "8", 13},
                      TypedCase{"fifteenth_character_ends_without_enter", "ABCDEFGHIJKLMNOPQ",
                                "ABCDEFGHIJKLMNO", 'P'}),
    [](const auto& info) { return std::string(info.param.name); });

// On a blue background at the start position: the echo in the drawing
// colour, the erased character and the hidden cursor back in blue.
TEST(LineInputScreen, echoes_at_position_and_erases_in_background_colour) {
  Screen screen("12\\b4\\r");
  auto& g = screen.g;
  for (int y = 95; y <= 115; ++y)
    for (int x = 190; x <= 260; ++x) g.putpixel(x, y, 1);
  gfx::Image expected = g.page(0);
  g.setcolor(14);
  g.moveto(200, 100);
  EXPECT_EQ(plotter::getstr(screen.s), "14");

  auto reference = gfx::make_headless_backend("");
  gfx::Graphics r(*reference);
  r.initgraph(0, 1, " ");
  r.page(0) = expected;
  r.setcolor(14);
  r.outtextxy(200, 100, "14");
  EXPECT_TRUE(field_test::same_region(g.page(0), r.page(0), 0, 0, 639, 479));
  EXPECT_EQ(g.getcolor(), 14);
  EXPECT_EQ(field_test::shot_events(screen.dir()), std::vector<std::string>{"line"});
}

// Keys that arrive after a number of waiting-key tests; at each test it
// notes whether the cursor cell shows ink.
class SlowKeys : public gfx::Backend {
 public:
  SlowKeys(int tests_without_key, std::string keys) : quiet_(tests_without_key), keys_(std::move(keys)) {}
  bool open(std::string&) override { return true; }
  void present(const gfx::Image& visual) override { last_ = &visual; }
  bool key_waiting() override {
    bool ink = false;
    for (int y = 100; y < 108; ++y)
      for (int x = 200; x < 208; ++x) ink = ink || last_->at(x, y) == 15;
    if (runs_.empty() || runs_.back().first != ink) runs_.push_back({ink, 0});
    ++runs_.back().second;
    if (quiet_ > 0) {
      --quiet_;
      return false;
    }
    return true;
  }
  int read_key() override {
    const int k = static_cast<unsigned char>(keys_.at(next_++));
    quiet_ = 0;
    return k;
  }
  void close() override {}
  std::vector<std::pair<bool, int>> runs_;  // (cursor shown, tests in a row)

 private:
  int quiet_;
  std::string keys_;
  std::size_t next_ = 0;
  const gfx::Image* last_ = nullptr;
};

// Shown for 100 drawings, hidden for 200, each drawing followed by a test;
// a key that is waiting stops the blink, and one hiding drawing follows.
TEST(LineInputCursor, blinks_one_hundred_shown_two_hundred_hidden) {
  struct Case {
    int quiet;
    std::vector<std::pair<bool, int>> runs;
  };
  for (const Case& c :
       {Case{0, {{true, 1}, {false, 2}}}, Case{350, {{true, 100}, {false, 201}, {true, 50}, {false, 2}}},
        Case{99, {{true, 100}, {false, 2}}}}) {
    SlowKeys keys(c.quiet, "\r");
    gfx::Graphics g(keys);
    g.initgraph(0, 1, " ");
    plotter::Session s(g, nullptr);
    g.setcolor(15);
    g.moveto(200, 100);
    EXPECT_EQ(plotter::getstr(s), "");
    EXPECT_EQ(keys.runs_, c.runs) << "key after " << c.quiet << " tests";
  }
}

}  // namespace
