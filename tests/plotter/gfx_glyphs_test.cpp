// The font and the fill patterns as designed: properties a reader of a
// picture depends on.
#include <gtest/gtest.h>

#include <set>

#include "plotter/gfx.h"

namespace {

// Collects the eight rows into an array that can be compared and kept in a set, which the tests
// below use to find duplicates.
std::array<std::uint8_t, 8> glyph(unsigned char c) {
  std::array<std::uint8_t, 8> rows{};
  for (int r = 0; r < 8; ++r) rows[r] = gfx::font_row(c, r);
  return rows;
}

std::array<std::uint8_t, 8> pattern(int p) {
  std::array<std::uint8_t, 8> rows{};
  for (int r = 0; r < 8; ++r) rows[r] = gfx::pattern_row(p, r);
  return rows;
}

bool blank(const std::array<std::uint8_t, 8>& rows) {
  for (auto r : rows)
    if (r) return false;
  return true;
}

// Bit i moves to bit 7 - i, so 0x83 becomes 0xC1.
std::uint8_t mirrored(std::uint8_t b) {
  std::uint8_t m = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1 << i)) m |= static_cast<std::uint8_t>(0x80 >> i);
  return m;
}

TEST(Font, every_printable_character_but_the_blank_has_its_own_visible_glyph) {
  // insert() reports false in its second member when an equal glyph is already in the set, which
  // is how duplicates show up.
  std::set<std::array<std::uint8_t, 8>> seen;
  for (int c = 33; c <= 126; ++c) {
    EXPECT_FALSE(blank(glyph(c))) << char(c);
    EXPECT_TRUE(seen.insert(glyph(c)).second) << "duplicate glyph " << char(c);
  }
  EXPECT_TRUE(blank(glyph(' ')));
}

// Column 0 and columns 6, 7 stay empty, so neighbouring characters never
// touch.
TEST(Font, glyphs_keep_a_gap_to_their_neighbours) {
  // Bit 7 is column 0, so the mask 0x83 picks out columns 0, 6 and 7.
  for (int c = 32; c <= 126; ++c)
    for (auto row : glyph(c)) EXPECT_EQ(row & 0x83, 0) << char(c);
}

TEST(Font, codes_outside_printable_ascii_draw_nothing) {
  // The codes pass through an unsigned char, so 0xE0 and 0xFF reach the font as 224 and 255 rather
  // than as negative numbers.
  for (int c : {0, 8, 13, 31, 127, 0xE0, 0xFF}) EXPECT_TRUE(blank(glyph(c))) << c;
}

TEST(Patterns, empty_and_solid_and_every_numbered_pattern_distinct) {
  EXPECT_TRUE(blank(pattern(0)));
  for (auto row : pattern(1)) EXPECT_EQ(row, 0xFF);
  std::set<std::array<std::uint8_t, 8>> seen;
  for (int p = 0; p < gfx::kPatternCount; ++p) EXPECT_TRUE(seen.insert(pattern(p)).second) << p;
}

// A slash '/' moves its ink left going down; a back-slash right. The thick
// ones are mirror images of each other.
TEST(Patterns, slashes_lean_the_way_their_names_say) {
  // Each row is compared with the next, so the loop ends at row 6. The shift is done in int; the
  // cast drops the bit that leaves on the left, as 0x80 << 1 is 0x100 and must compare as 0.
  for (int r = 0; r + 1 < 8; ++r) {
    EXPECT_EQ(gfx::pattern_row(3, r + 1), static_cast<std::uint8_t>(gfx::pattern_row(3, r) << 1)) << r;
    EXPECT_EQ(gfx::pattern_row(6, r + 1), gfx::pattern_row(6, r) >> 1) << r;
  }
  for (int r = 0; r < 8; ++r) EXPECT_EQ(gfx::pattern_row(5, r), mirrored(gfx::pattern_row(4, r))) << r;
}

// Counts the set pixels of one 8 x 8 tile, a number from 0 to 64.
int ink(int p) {
  int n = 0;
  for (auto row : pattern(p)) n += __builtin_popcount(row);
  return n;
}

TEST(Patterns, dots_are_sparse_and_close_dots_denser_than_wide_ones) {
  EXPECT_LT(ink(10), ink(11));
  // Eight of 64 pixels means that even the closer dots cover at most an eighth of the area.
  EXPECT_LE(ink(11), 8);
  EXPECT_GT(ink(4), ink(3));
  EXPECT_GT(ink(8), ink(7));
}

TEST(Patterns, numbers_outside_the_table_fill_solid) {
  // Together with the distinctness test above, this keeps kPatternCount at 12 or less: a table
  // entry 12 equal to pattern 1 would fail there.
  EXPECT_EQ(pattern(12), pattern(1));
  EXPECT_EQ(pattern(-1), pattern(1));
}

}  // namespace
