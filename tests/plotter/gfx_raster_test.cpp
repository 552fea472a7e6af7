// Lines, clipping, flood fill and text on tiny framebuffers, compared with
// pictures derived by hand.
#include <functional>

#include "plotter/gfx_raster.h"
#include "tests/plotter/gfx_picture.h"

namespace {

using gfx::Image;
using gfx::Rect;
using gfx_test::picture;

// Far larger than the little pictures, so drawing with it also relies on the raster functions
// stopping at the image's own edges.
const Rect kAll{0, 0, 1000, 1000};

// One case: draw runs on a picture built from start and the result must equal expected. The name
// becomes part of the test name, so it may hold only letters, digits and underscores and must be
// unique within its suite; it also names the pictures saved on a mismatch.
struct PictureCase {
  std::string name;
  std::vector<std::string> start;
  std::function<void(Image&)> draw;
  std::vector<std::string> expected;
};

// GoogleTest uses this to print a case by its name in messages instead of dumping the bytes of the
// struct.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

std::string case_name(const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; }

class RasterPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(RasterPicture, renders_the_hand_derived_picture) {
  const PictureCase& c = GetParam();
  // Builds a new image for each case, so the shared starting pictures are never drawn on.
  Image image = picture(c.start);
  c.draw(image);
  EXPECT_TRUE(gfx_test::same_picture(image, picture(c.expected), c.name));
}

const std::vector<std::string> kEmpty6x5(5, "......");

// A 10 x 6 box in colour 4 around a black inside.
const std::vector<std::string> kBox = {
    "4444444444", "4........4", "4........4", "4........4", "4........4", "4444444444",
};

// In the steep case x in rows 0 to 4 is ideally 1, 1.5, 2, 2.5 and 3; halves go up, which gives 1,
// 2, 2, 3, 3. The shallow line and its reverse expect one and the same picture, so rounding must
// not depend on which end is given first.
INSTANTIATE_TEST_SUITE_P(
    Lines, RasterPicture,
    ::testing::Values(PictureCase{"horizontal_line_draws_both_end_points",
                                  kEmpty6x5,
                                  [](Image& im) { gfx::draw_line(im, kAll, 1, 1, 4, 1, 15); },
                                  {"......", ".FFFF.", "......", "......", "......"}},
                      PictureCase{"single_point_line",
                                  kEmpty6x5,
                                  [](Image& im) { gfx::draw_line(im, kAll, 2, 3, 2, 3, 9); },
                                  {"......", "......", "......", "..9...", "......"}},
                      // Ideal rows 0, .5, 1, 1.5, 2 rounded half up.
                      PictureCase{"shallow_line_rounds_halves_toward_the_far_end",
                                  kEmpty6x5,
                                  [](Image& im) { gfx::draw_line(im, kAll, 0, 0, 4, 2, 15); },
                                  {"F.....", ".FF...", "...FF.", "......", "......"}},
                      PictureCase{"reversed_line_covers_the_same_pixels",
                                  kEmpty6x5,
                                  [](Image& im) { gfx::draw_line(im, kAll, 4, 2, 0, 0, 15); },
                                  {"F.....", ".FF...", "...FF.", "......", "......"}},
                      PictureCase{"steep_line_going_up_left",
                                  kEmpty6x5,
                                  [](Image& im) { gfx::draw_line(im, kAll, 3, 4, 1, 0, 2); },
                                  {".2....", "..2...", "..2...", "...2..", "...2.."}},
                      PictureCase{"line_clipped_to_a_rectangle_keeps_its_inside_pixels",
                                  kEmpty6x5,
                                  [](Image& im) {
                                    // The diagonal runs through (1, 1), (2, 2) and (3, 3) inside
                                    // the rectangle, whose right and bottom edges are included.
                                    // Clipping must not shift these points, although both ends lie
                                    // outside.
                                    gfx::draw_line(im, {1, 1, 3, 3}, -2, -2, 7, 7, 15);
                                    // Drawn second, so it takes over the shared pixel (2, 2) and
                                    // row 2 reads 111.
                                    gfx::draw_line(im, {1, 1, 3, 3}, -9, 2, 9, 2, 1);
                                  },
                                  {"......", ".F....", ".111..", "...F..", "......"}},
                      PictureCase{"far_off_end_points_neither_overflow_nor_stall",
                                  kEmpty6x5,
                                  [](Image& im) {
                                    // The ends are 4,000,000,000 apart, more than a 32-bit int can
                                    // hold, so the distance needs a wider type. Walking the line
                                    // pixel by pixel from its far end would take billions of steps
                                    // for six visible pixels.
                                    gfx::draw_line(im, kAll, -2000000000, 2, 2000000000, 2, 3);
                                    // Crosses the first line at (5, 2); the later line wins, so
                                    // row 2 ends in 4.
                                    gfx::draw_line(im, kAll, 5, -2000000000, 5, 2000000000, 4);
                                  },
                                  {".....4", ".....4", "333334", ".....4", ".....4"}},
                      PictureCase{"line_off_the_image_draws_nothing", kEmpty6x5,
                                  [](Image& im) { gfx::draw_line(im, kAll, -5, -1, 20, -1, 15); },
                                  kEmpty6x5}),
    case_name);

// After the seed, flood_fill() takes the border colour, the pattern and the fill colour, so 15, 1,
// 8 means a solid fill in 8 up to colour 15. In the last case pattern 3 has no ink in columns 1 to
// 3 of rows 1 and 2, so the 7s there turn to 0 and no 12 appears.
INSTANTIATE_TEST_SUITE_P(Fills, RasterPicture,
                         ::testing::Values(
                             // The fill covers the inner mesh line (colour 1): only the border
                             // colour stops it.
                             PictureCase{"solid_fill_stops_at_the_border_colour_only",
                                         {"FFFFFFF", "F..1..F", "F..1..F", "F..1..F", "FFFFFFF"},
                                         [](Image& im) { gfx::flood_fill(im, kAll, 1, 1, 15, 1, 8); },
                                         {"FFFFFFF", "F88888F", "F88888F", "F88888F", "FFFFFFF"}},
                             // The pixels of an anti-diagonal line touch only at corners; a
                             // 4-connected fill does not pass between them.
                             PictureCase{"fill_does_not_leak_through_a_diagonal_line",
                                         {".....F", "....F.", "...F..", "..F...", ".F....", "F....."},
                                         [](Image& im) { gfx::flood_fill(im, kAll, 0, 0, 15, 1, 10); },
                                         {"AAAAAF", "AAAAF.", "AAAF..", "AAF...", "AF....", "F....."}},
                             PictureCase{"seed_on_a_border_pixel_fills_nothing",
                                         {"FFF", "F.F", "FFF"},
                                         [](Image& im) { gfx::flood_fill(im, kAll, 1, 0, 15, 1, 10); },
                                         {"FFF", "F.F", "FFF"}},
                             PictureCase{"fill_stays_inside_its_clip_rectangle",
                                         kEmpty6x5,
                                         [](Image& im) {
                                           // No pixel here has the border colour, so the rectangle
                                           // alone bounds the fill: columns 1 to 3 and rows 1 to
                                           // 2, edges included, six pixels.
                                           gfx::flood_fill(im, {1, 1, 3, 2}, 2, 2, 15, 1, 5);
                                         },
                                         {"......", ".555..", ".555..", "......", "......"}},
                             // Pattern 11 rows 0x88, 0x00, 0x22, 0x00 at absolute positions:
                             // row 2 ink at x 2 and 6, row 4 at x 4 and 8. The fill colour equals
                             // the border colour, as in the legend boxes, and the fill still ends.
                             PictureCase{"pattern_fill_in_the_border_colour_paints_pattern_and_black",
                                         kBox,
                                         [](Image& im) { gfx::flood_fill(im, kAll, 1, 1, 4, 11, 4); },
                                         {"4444444444", "4........4", "4.4...4..4", "4........4",
                                          "4...4...44", "4444444444"}},
                             PictureCase{"pattern_fill_overwrites_earlier_colours_with_black",
                                         {"FFFFF", "F777F", "F777F", "FFFFF"},
                                         [](Image& im) { gfx::flood_fill(im, kAll, 2, 2, 15, 3, 12); },
                                         {"FFFFF", "F...F", "F...F", "FFFFF"}}),
                         case_name);

INSTANTIATE_TEST_SUITE_P(Text, RasterPicture,
                         ::testing::Values(PictureCase{
                             "text_is_clipped_like_other_drawing",
                             std::vector<std::string>(4, "....."),
                             [](Image& im) {
                               // The clip keeps columns 0 to 2 of rows 0 and 1. The right stem of
                               // the "H" falls on column 4 and is cut off, and so are the last two
                               // pixels of its crossbar. The negative position must not stop the
                               // visible part from being drawn.
                               gfx::draw_text(im, {0, 0, 2, 1}, -1, -2, "H", 1, 15);
                             },
                             // "H" rows 2 and 3 are "#...#" and "#####" in columns 1..5,
                             // shifted one column left and two rows up.
                             {"F....", "FFF..", ".....", "....."}}),
                         case_name);

// A whole page filled with a pattern in the border colour: a fill that
// re-tested its own ink would take it for border and leave most of the page
// unpainted.
TEST(FloodFill, fills_a_whole_page_with_a_pattern_in_the_border_colour) {
  Image page;
  // Only the top and bottom rows are border. At the left and right the fill has to stop at the
  // page edge by its clip rectangle.
  for (int x = 0; x < page.width; ++x) page.at(x, 0) = page.at(x, page.height - 1) = 15;
  // Border and fill colour are both 15, so the ink just painted looks exactly like border to
  // anything that reads the page again.
  gfx::flood_fill(page, gfx::image_rect(page), 100, 100, 15, 11, 15);
  for (int y = 1; y < page.height - 1; ++y)
    for (int x = 0; x < page.width; ++x) {
      // The expected pixel is worked out from its position alone: at (2, 2) the row is 0x22, and
      // shifting it right by 5 leaves a set bit, so ink. Pixels without ink must be 0.
      const bool ink = (gfx::pattern_row(11, y % 8) >> (7 - x % 8)) & 1;
      ASSERT_EQ(page.at(x, y), ink ? 15 : 0) << x << "," << y;
    }
}

TEST(FloodFill, seed_outside_the_clip_rectangle_fills_nothing) {
  Image image = gfx_test::blank(4, 4);
  // (3, 3) is inside the image but outside the clip, which ends at (1, 1). The blank image holds
  // no border pixel, so only the test of the seed against the clip can prevent the fill.
  gfx::flood_fill(image, {0, 0, 1, 1}, 3, 3, 15, 1, 7);
  EXPECT_TRUE(gfx_test::same_picture(image, gfx_test::blank(4, 4), "seed_outside_clip"));
}

TEST(Text, size_two_is_size_one_with_every_pixel_doubled) {
  // Five characters of 8 x 8 pixels need 40 x 8 at size 1 and 80 x 16 at size 2, so both texts fit
  // and clipping plays no part.
  Image small = gfx_test::blank(40, 8), large = gfx_test::blank(80, 16);
  gfx::draw_text(small, kAll, 0, 0, "Step:", 1, 15);
  gfx::draw_text(large, kAll, 0, 0, "Step:", 2, 15);
  Image doubled = gfx_test::blank(80, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 80; ++x) doubled.at(x, y) = small.at(x / 2, y / 2);
  EXPECT_TRUE(gfx_test::same_picture(large, doubled, "size_two_doubling"));
}

}  // namespace
