// The shared label placer, page size and caption with a text measure of
// 0.5 x size per character, so that every box is worked out by hand: a text
// of n characters at size 8 is 4 n points wide, and its box reaches 0.76 x 8
// = 6.08 above and 0.24 x 8 = 1.92 below the baseline, with a margin of 1.5
// all round (so 4 n + 3 wide, 11 high).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companion/canvas/caption.h"
#include "companion/canvas/label_placer.h"
#include "companion/canvas/report_page.h"
#include "companion/error.h"

namespace companion {
namespace {

double half_size_per_char(const std::string& text, double size) { return 0.5 * size * text.size(); }

LabelPlacer placer_on(Box area) { return LabelPlacer(area, half_size_per_char); }

TEST(MergedText, counts_equal_texts_and_lists_different_ones_in_order) {
  struct Case {
    std::vector<std::string> texts;
    const char* merged;
  };
  for (const Case& c : std::vector<Case>{
           {{"colA2"}, "colA2"},
           {{"colA2", "colD2"}, "colA2, colD2"},
           {{"5 kN", "5 kN"}, "2 x 5 kN"},
           {{"5 kN", "3 kN", "5 kN"}, "2 x 5 kN, 3 kN"},  // first order kept
       })
    EXPECT_EQ(merged_text(c.texts), c.merged);
}

// An anchor at (100, 100): the first place is above right, the box's lower
// left corner at 2.5 / sqrt 2 = 1.768 from it on both axes; "ab" (11 x 11)
// therefore spans x 101.77..112.77, y 87.23..98.23, and needs no leader.
TEST(LabelPlacer, puts_a_free_label_above_right_of_its_anchor) {
  LabelPlacer placer = placer_on({0, 0, 200, 200});
  const std::vector<PlacedLabel> labels = placer.place_beside({{{100, 100}, "ab"}}, 8);
  ASSERT_EQ(labels.size(), 1u);
  const Box& b = labels[0].text.box;
  EXPECT_NEAR(b.x0, 101.768, 1e-3);
  EXPECT_NEAR(b.y1, 98.232, 1e-3);
  EXPECT_NEAR(b.x1 - b.x0, 11, 1e-9);
  EXPECT_NEAR(b.y1 - b.y0, 11, 1e-9);
  EXPECT_FALSE(labels[0].leader);
  EXPECT_EQ(labels[0].note, 0);
}

// Two members drawn on one line in a view: one label naming both. Two loads
// of 5 kN at one joint: "2 x 5 kN". A load of another group at the same
// point keeps its own label, apart from the others.
TEST(LabelPlacer, merges_coincident_items_of_a_group_and_keeps_groups_apart) {
  LabelPlacer placer = placer_on({0, 0, 300, 300});
  const std::vector<PlacedLabel> labels = placer.place_beside({{{150, 150}, "colA2", 0},
                                                               {{150.2, 150}, "colD2", 0},
                                                               {{150, 150}, "5 kN", 1},
                                                               {{150, 150.1}, "5 kN", 1}},
                                                              8);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text.text, "colA2, colD2");
  EXPECT_EQ(labels[0].requests, (std::vector<int>{0, 1}));
  EXPECT_EQ(labels[1].text.text, "2 x 5 kN");
  EXPECT_EQ(labels[1].requests, (std::vector<int>{2, 3}));
  EXPECT_FALSE(labels[0].text.box.overlaps(labels[1].text.box));
}

// A key line through every place of the first ring and a box over the
// anchor's right: the label moves out and a leader joins it to its anchor,
// from the anchor to the nearest point of its box.
TEST(LabelPlacer, moves_a_blocked_label_away_with_a_leader_line) {
  LabelPlacer placer = placer_on({0, 0, 300, 300});
  placer.avoid(Box{95, 80, 200, 120});
  placer.avoid(Segment{PagePoint{0, 100}, PagePoint{95, 100}});
  const std::vector<PlacedLabel> labels = placer.place_beside({{{100, 100}, "N1"}}, 8);
  ASSERT_EQ(labels.size(), 1u);
  const PlacedLabel& l = labels[0];
  EXPECT_FALSE(l.text.box.overlaps(Box{95, 80, 200, 120}));
  EXPECT_FALSE(segment_crosses(Segment{PagePoint{0, 100}, PagePoint{95, 100}}, l.text.box));
  ASSERT_TRUE(l.leader);
  EXPECT_EQ((*l.leader)[0].x, 100);
  EXPECT_EQ((*l.leader)[0].y, 100);
  const PagePoint end = (*l.leader)[1];
  EXPECT_TRUE(end.x >= l.text.box.x0 && end.x <= l.text.box.x1 && end.y >= l.text.box.y0 &&
              end.y <= l.text.box.y1);
}

// An area 20 x 20 holds "[1]" (15 x 11) but not "a long label" (51 wide):
// the label becomes a numbered mark and a note.
TEST(LabelPlacer, marks_a_label_without_a_place_and_keeps_its_text_as_a_note) {
  LabelPlacer placer = placer_on({0, 0, 20, 20});
  const std::vector<PlacedLabel> labels = placer.place_beside({{{5, 15}, "a long label"}}, 8);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].note, 1);
  EXPECT_EQ(labels[0].text.text, "[1]");
  EXPECT_EQ(placer.notes(), (std::vector<std::string>{"[1] a long label"}));
}

// Candidates every 10 points along a line from (10, 50) to (290, 50);
// "20000" is 23 points wide with its margins, so centred at 10 or 290 it
// would leave the area (0..300): the first copy takes the first free
// candidate, 20, the second the farthest from it, 280, and no copies overlap.
TEST(LabelPlacer, spreads_copies_of_a_line_label_along_the_line) {
  LabelPlacer placer = placer_on({0, 0, 300, 100});
  std::vector<PagePoint> along;
  for (double x = 10; x <= 290; x += 10) along.push_back({x, 50});
  const std::vector<PlacedText> copies = placer.place_on("20000", along, 8, 3);
  ASSERT_EQ(copies.size(), 3u);
  const double c0 = (copies[0].box.x0 + copies[0].box.x1) / 2, c1 = (copies[1].box.x0 + copies[1].box.x1) / 2;
  EXPECT_NEAR(c0, 20, 1e-9);
  EXPECT_NEAR(c1, 280, 1e-9);
  for (std::size_t i = 0; i < copies.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(copies[i].box.overlaps(copies[j].box));
}

TEST(SegmentCrosses, a_box_by_an_end_inside_by_passing_through_or_not_at_all) {
  const Box box{10, 10, 20, 20};
  struct Case {
    Segment s;
    bool crosses;
  };
  for (const Case& c : std::vector<Case>{
           {{PagePoint{15, 15}, PagePoint{40, 40}}, true},  // one end inside
           {{PagePoint{0, 15}, PagePoint{40, 15}}, true},   // straight through
           {{PagePoint{0, 0}, PagePoint{30, 30}}, true},    // through two corners
           {{PagePoint{0, 15}, PagePoint{15, 0}}, false},   // x + y = 15; the box has x + y >= 20
           {{PagePoint{0, 5}, PagePoint{40, 5}}, false},    // above it
           {{PagePoint{21, 0}, PagePoint{21, 40}}, false},  // beside it
       })
    EXPECT_EQ(segment_crosses(c.s, box), c.crosses) << c.s[0].x << "," << c.s[0].y;
}

// 170 mm is 170 / 25.4 x 72 = 481.89 points, 120 mm 340.16.
TEST(ReportPage, is_sized_in_millimetres_and_refuses_other_sizes) {
  const Page page = report_page(parse_page_size("170x120"));
  EXPECT_NEAR(page.width, 481.890, 1e-3);
  EXPECT_NEAR(page.height, 340.157, 1e-3);
  EXPECT_NEAR(page.png_pixels_per_point, 200 / 72.0, 1e-12);
  const PageSize wide = parse_page_size("250X90.5");
  EXPECT_EQ(wide.width_mm, 250);
  EXPECT_EQ(wide.height_mm, 90.5);
  for (const char* bad : {"170", "170x", "x120", "-170x120", "170x120mm", "1e3x100", "40x120", "170x1200",
                          "1.2.3x100", "170 x 120"})
    EXPECT_THROW(parse_page_size(bad), Refusal) << bad;
}

// Lines of 4-point characters (size 8) wrapped to 100 points: "aaaa bbbb
// cccc dddd eeee" (24 characters) is 96 points wide, with " ffff" it would
// be 116, so the last word goes to a second line; the block ends at the
// bottom given: the last baseline sits 0.24 x 8 above it, the one before
// 1.45 x 8 = 11.6 higher, so that the line boxes (11 high) stay apart.
TEST(Caption, wraps_lines_at_spaces_and_ends_at_its_bottom) {
  const Caption c = layout_caption({{"aaaa bbbb cccc dddd eeee ffff"}, {"Warning: x", false, true}}, 10, 110,
                                   300, 8, half_size_per_char);
  ASSERT_EQ(c.texts.size(), 3u);
  EXPECT_EQ(c.texts[0].text, "aaaa bbbb cccc dddd eeee");
  EXPECT_EQ(c.texts[1].text, "ffff");
  EXPECT_EQ(c.texts[2].text, "Warning: x");
  EXPECT_EQ(c.warning, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(c.texts[2].bold);
  EXPECT_NEAR(c.texts[2].y, 300 - 1.92, 1e-9);
  EXPECT_NEAR(c.texts[1].y, 300 - 1.92 - 11.6, 1e-9);
  EXPECT_FALSE(c.texts[1].box.overlaps(c.texts[2].box));
  for (const PlacedText& t : c.texts) EXPECT_LE(t.box.x1, 110 + kTextMargin + 1e-9);
}

}  // namespace
}  // namespace companion
