// The level dialogue: which typed levels are kept, the texts at their
// places, the refused entry left under the next one, everything erased at
// the end; and the ascending order of the levels.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "field_shots.h"
#include "plotter/buble_sort.h"
#include "plotter/iizoline.h"

namespace {

using field_test::Screen;

float ramp(float x, float) { return x; }

struct DialogueCase {
  const char* name;
  const char* keys;
  std::vector<float> levels;
  int next_key;  // read after the dialogue; 13 once the script is used up
};

// The test runner shows a case by its name.
void PrintTo(const DialogueCase& c, std::ostream* os) { *os << c.name; }

class LevelDialogue : public ::testing::TestWithParam<DialogueCase> {};

// T = x on a 3 x 2 grid: Tmin 0, Tmax 2.
TEST_P(LevelDialogue, keeps_levels_strictly_inside_the_range) {
  const DialogueCase& c = GetParam();
  plotter::Model m = field_test::grid_model(3, 2, {ramp});
  field_test::place_by_hand(m, 3);
  Screen screen(c.keys);
  plotter::Levels lv;
  plotter::iizoline(screen.s, field_test::main_layout(), 0.0f, 2.0f, m, m.T[0], 15, lv);
  ASSERT_EQ(lv.NIZ, static_cast<int>(c.levels.size()));
  for (int k = 0; k < lv.NIZ; ++k) EXPECT_FLOAT_EQ(lv.TIZ[k], c.levels[k]) << "level " << k;
  EXPECT_EQ(screen.g.getch(), c.next_key);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, LevelDialogue,
    ::testing::Values(DialogueCase{"enter_at_once_gives_no_level", "\\rX", {}, 'X'},
                      DialogueCase{"levels_kept_in_typed_order", "1.5\\r0.5\\r\\rX", {1.5f, 0.5f}, 'X'},
                      DialogueCase{"equal_levels_both_kept", "1\\r1\\r\\r", {1.0f, 1.0f}, 13},
                      DialogueCase{"range_ends_outside_values_and_non_numbers_refused",
                                   "2\\r0\\r-1\\r3\\rabc\\r.\\r-\\re5\\r1\\r\\r",
                                   {1.0f},
                                   13},
                      DialogueCase{"number_forms_with_blanks_before_and_text_after",
                                   " 1.25xyz\\r1e-1\\r+.5\\r1.\\r15E-1 2\\r\\r",
                                   {1.25f, 0.1f, 0.5f, 1.0f, 1.5f},
                                   13},
                      DialogueCase{"eighth_level_ends_without_a_further_prompt",
                                   "0.1\\r0.2\\r0.3\\r0.4\\r0.5\\r0.6\\r0.7\\r0.8\\rX",
                                   {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f},
                                   'X'}),
    [](const auto& info) { return std::string(info.param.name); });

// Prompt row: the range at (5, Y_2 + 5) and (5, Y_2 + 15), the header from
// (X_2 / 3, Y_2 + 15), the number prompt right after it.
TEST(LevelDialogueScreen, texts_at_their_places_refusal_left_and_all_erased_at_end) {
  plotter::Model m = field_test::grid_model(3, 2, {ramp});
  field_test::place_by_hand(m, 3);
  Screen screen("3\\r1\\r\\r");
  plotter::Levels lv;
  const plotter::Layout l = field_test::main_layout();
  plotter::iizoline(screen.s, l, 0.0f, 2.0f, m, m.T[0], 15, lv);
  ASSERT_EQ(field_test::shot_events(screen.dir()), (std::vector<std::string>{"line", "line", "line"}));

  const int prompt_x = 170 + 8 * 28;
  const std::vector<std::tuple<int, int, int, int, std::string>> header{
      {5, 436, 15, 1, "Minimum =  0.000e+00"},
      {5, 446, 15, 1, "Maximum =  2.000e+00"},
      {170, 446, 15, 1, "   Input Izoline ( <=8 )    "}};
  auto first = header;
  first.push_back({prompt_x, 446, 15, 1, "1 : "});
  EXPECT_TRUE(field_test::same_region(field_test::read_shot(screen.dir(), 1), field_test::text_picture(first),
                                      0, 0, 639, 479));
  // The refused "3" stays; the same number prompt is written again.
  auto refused = first;
  refused.push_back({prompt_x + 32, 446, 15, 1, "3"});
  EXPECT_TRUE(field_test::same_region(field_test::read_shot(screen.dir(), 2),
                                      field_test::text_picture(refused), 0, 0, 639, 479));
  // "1" accepted: its isoline is drawn at once and its text erased; of the
  // refused "3" only what the "1" echoed over it did not cover is left.
  const gfx::Image third = field_test::read_shot(screen.dir(), 3);
  auto second_prompt = header;
  second_prompt.push_back({prompt_x, 446, 15, 1, "2 : "});
  second_prompt.push_back({prompt_x + 32, 446, 15, 1, "3"});
  second_prompt.push_back({prompt_x + 32, 446, 0, 1, "1"});
  EXPECT_TRUE(field_test::same_region(third, field_test::text_picture(second_prompt), 0, 432, 639, 479));
  for (int y = 200; y <= 300; ++y) EXPECT_EQ(third.at(200, y), 15) << "isoline at row " << y;
}

TEST(LevelDialogueScreen, accepted_texts_and_header_erased_at_the_end) {
  plotter::Model m = field_test::grid_model(3, 2, {ramp});
  field_test::place_by_hand(m, 3);
  Screen screen("0.5\\r1.25\\r\\r");
  plotter::Levels lv;
  plotter::iizoline(screen.s, field_test::main_layout(), 0.0f, 2.0f, m, m.T[0], 15, lv);
  ASSERT_EQ(lv.NIZ, 2);
  const gfx::Image& end = screen.g.page(0);
  for (int y = 432; y <= 479; ++y)
    for (int x = 0; x <= 639; ++x) ASSERT_EQ(end.at(x, y), 0) << "left at " << x << ", " << y;
}

// Ranges written as C's %10.3e writes them.
TEST(LevelDialogueScreen, range_written_in_exponent_form) {
  plotter::Model m = field_test::grid_model(3, 2, {ramp});
  field_test::place_by_hand(m, 3);
  Screen screen("\\r");
  plotter::Levels lv;
  plotter::iizoline(screen.s, field_test::main_layout(), -1234.5f, 0.000123f, m, m.T[0], 15, lv);
  const auto expected = field_test::text_picture(
      {{5, 436, 15, 1, "Minimum = -1.234e+03"}, {5, 446, 15, 1, "Maximum =  1.230e-04"}});
  EXPECT_TRUE(field_test::same_region(field_test::read_shot(screen.dir(), 1), expected, 0, 432, 169, 479));
}

TEST(LevelOrder, ascending_with_equal_values_kept_and_the_rest_untouched) {
  struct Case {
    std::vector<float> before;
    int NIZ;
    std::vector<float> after;
  };
  for (const Case& c : {Case{{3, 1, 2}, 3, {1, 2, 3}}, Case{{2, 1, 2, 1}, 4, {1, 1, 2, 2}},
                        Case{{5, 4, 3, 2, 1, 0, -1, -2}, 8, {-2, -1, 0, 1, 2, 3, 4, 5}},
                        Case{{9, 3, 1}, 2, {3, 9, 1}}, Case{{7}, 1, {7}}, Case{{7, 6}, 0, {7, 6}}}) {
    std::vector<float> TIZ = c.before;
    plotter::buble_sort(TIZ.data(), c.NIZ);
    EXPECT_EQ(TIZ, c.after) << "NIZ " << c.NIZ;
  }
}

}  // namespace
