// The canvas adapter on tiny pictures whose pixels are worked out by hand:
// marks land where their values put them, a dashed line comes out dashed,
// and a picture cairo cannot make is refused instead of written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companion/canvas/cairo_canvas.h"
#include "companion/canvas/colour_field.h"
#include "companion/error.h"

namespace companion {
namespace {

constexpr std::uint32_t kWhite = 0xffffffff, kBlack = 0xff000000, kRed = 0xffff0000;

// A white page of 40 x 10 points, one pixel a point, drawn as the frame
// picture is (the rasteriser's best edges).
Picture page_with(std::vector<Mark> marks) {
  return {{40, 10, {1, 1, 1, 1}, 1, false, true}, std::move(marks), "", ""};
}

std::uint32_t pixel(const Raster& r, int x, int y) {
  return r.pixels[static_cast<std::size_t>(y) * r.width + x];
}

struct LineCase {
  const char* name;
  bool dashed;
  std::vector<int> black, white;  // columns, in the rows 4 and 5 the pen covers
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

class LinePixels : public testing::TestWithParam<LineCase> {};

// A line from (0, 5) to (40, 5), 2 points wide with round caps, covers the
// rows 4 and 5 (y from 4 to 6). Dashed, it is drawn along 0-6, 10-16, 20-26
// and 30-36, each dash longer by its cap of radius 1 at both ends: x from -1
// to 7, 9 to 17, ... so the pixels 7 and 8 (x from 7 to 9) are left, as are
// 17, 18, 27, 28; the pixels 3, 13, 23, 33 lie inside a dash.
TEST_P(LinePixels, a_line_is_drawn_whole_or_in_dashes_of_6_with_gaps_of_4) {
  const LineCase& c = GetParam();
  const Raster r = render_pixels(page_with({Lines{{{{0, 5}, {40, 5}}}, {0, 0, 0, 1}, 2, c.dashed}}));
  ASSERT_EQ(r.width, 40);
  ASSERT_EQ(r.height, 10);
  for (int y : {4, 5}) {
    for (int x : c.black) EXPECT_EQ(pixel(r, x, y), kBlack) << "column " << x << ", row " << y;
    for (int x : c.white) EXPECT_EQ(pixel(r, x, y), kWhite) << "column " << x << ", row " << y;
  }
  EXPECT_EQ(pixel(r, 3, 1), kWhite) << "above the pen";
}

INSTANTIATE_TEST_SUITE_P(Pens, LinePixels,
                         testing::Values(LineCase{"dashed", true, {3, 13, 23, 33}, {7, 8, 17, 18, 27, 28}},
                                         LineCase{"solid", false, {3, 7, 8, 13, 17, 18, 27, 28}, {}}),
                         [](const testing::TestParamInfo<LineCase>& info) {
                           return std::string(info.param.name);
                         });

struct MarkCase {
  const char* name;
  Mark mark;
  int x, y;  // a pixel (from x, y to x + 1, y + 1)
  std::uint32_t colour;
};

std::ostream& operator<<(std::ostream& out, const MarkCase& c) { return out << c.name; }

class MarkPixels : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkPixels, the_pixel_has_the_colour_the_mark_gives_it) {
  const MarkCase& c = GetParam();
  EXPECT_EQ(pixel(render_pixels(page_with({c.mark})), c.x, c.y), c.colour);
}

const Rgba kRedInk{1, 0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Marks, MarkPixels,
    testing::Values(
        // A rectangle filled over x 2-8, y 2-8: pixel (4, 4) inside, (9, 4) outside.
        MarkCase{"inside_a_filled_rectangle", Rectangle{{2, 2, 8, 8}, kRedInk, std::nullopt}, 4, 4, kRed},
        MarkCase{"beside_a_filled_rectangle", Rectangle{{2, 2, 8, 8}, kRedInk, std::nullopt}, 9, 4, kWhite},
        // Outlined only, 2 wide: the pen covers x 1-3 on the left side, the inside stays white.
        MarkCase{"on_a_rectangle_outline", Rectangle{{2, 2, 8, 8}, std::nullopt, kRedInk, 2}, 1, 4, kRed},
        MarkCase{"inside_a_rectangle_outline", Rectangle{{2, 2, 8, 8}, std::nullopt, kRedInk, 2}, 4, 4,
                 kWhite},
        // The triangle (10,1) (30,1) (10,9) holds (12, 2); its fill is red, its thin outline too.
        MarkCase{"inside_a_polygon", Polygon{{{10, 1}, {30, 1}, {10, 9}}, kRedInk, kRedInk, 0.5}, 12, 2,
                 kRed},
        MarkCase{"beyond_a_polygon_s_slope", Polygon{{{10, 1}, {30, 1}, {10, 9}}, kRedInk, kRedInk, 0.5}, 27,
                 7, kWhite},
        // A disc of radius 4 about (20, 5): (20, 5) at its centre, (26, 5) beyond it.
        MarkCase{"inside_a_circle", Circle{{20, 5}, 4, kRedInk, kRedInk, 0.5}, 20, 5, kRed},
        MarkCase{"beside_a_circle", Circle{{20, 5}, 4, kRedInk, kRedInk, 0.5}, 26, 5, kWhite}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

struct CoverCase {
  const char* name;
  Box plot;
  double pixels_per_point;
  Box cover;
};

std::ostream& operator<<(std::ostream& out, const CoverCase& c) { return out << c.name; }

class PixelCover : public testing::TestWithParam<CoverCase> {};

TEST_P(PixelCover, is_the_smallest_box_of_whole_pixels_around_the_plot) {
  const CoverCase& c = GetParam();
  const Box b = pixel_cover(c.plot, c.pixels_per_point);
  EXPECT_DOUBLE_EQ(b.x0, c.cover.x0);
  EXPECT_DOUBLE_EQ(b.y0, c.cover.y0);
  EXPECT_DOUBLE_EQ(b.x1, c.cover.x1);
  EXPECT_DOUBLE_EQ(b.y1, c.cover.y1);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PixelCover,
    testing::Values(
        // At 2 pixels a point the edges 1.2, 1.3, 2.3, 2.4 fall on pixels 2.4, 2.6,
        // 4.6, 4.8: whole pixels 2 to 5 across and down, points 1 to 2.5.
        CoverCase{"widened_to_whole_pixels", {1.2, 1.3, 2.3, 2.4}, 2, {1, 1, 2.5, 2.5}},
        // Edges on whole pixels already (0.5 pt = 1 pixel) stay where they are.
        CoverCase{"kept_on_whole_pixels", {0.5, 1, 3, 4.5}, 2, {0.5, 1, 3, 4.5}}),
    [](const testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// A 3 x 3 raster over the box of points 1 to 2.5 on a page of 2 pixels a
// point covers the page's pixels 2 to 4 each way, one to one: each page pixel
// is its raster pixel exactly, and the paper is left on either side.
TEST(CanvasImage, a_raster_on_whole_pixels_lands_pixel_for_pixel) {
  Raster raster{3, 3, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xff102030, 0xff405060, 0xff708090,
                       0xffa0b0c0, 0xffd0e0f0, 0xff010203}};
  const Picture p{{40, 10, {1, 1, 1, 1}, 2, false, false}, {Image{raster, {1, 1, 2.5, 2.5}}}, "", ""};
  const Raster r = render_pixels(p);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(pixel(r, 2 + i, 2 + j), raster.pixels[static_cast<std::size_t>(j) * 3 + i])
          << "raster pixel " << i << ", " << j;
  EXPECT_EQ(pixel(r, 1, 3), kWhite);
  EXPECT_EQ(pixel(r, 5, 3), kWhite);
  EXPECT_EQ(pixel(r, 3, 5), kWhite);
}

TEST(CanvasFiles, each_kind_of_file_begins_with_its_signature) {
  const Picture p = page_with({Lines{{{{0, 5}, {40, 5}}}, {0, 0, 0, 1}, 2, true}});
  EXPECT_EQ(render_picture(p, ImageKind::svg).rfind("<?xml", 0), 0u);
  EXPECT_EQ(render_picture(p, ImageKind::pdf).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(render_picture(p, ImageKind::png).rfind("\x89PNG\r\n", 0), 0u);
}

// cairo's image surfaces hold at most 32767 pixels a side.
TEST(CanvasFiles, a_picture_cairo_cannot_make_is_refused) {
  Picture p = page_with({});
  p.page.width = 40000;
  try {
    render_picture(p, ImageKind::png);
    FAIL() << "rendered";
  } catch (const Refusal& e) {
    EXPECT_EQ(std::string(e.what()).rfind("the picture cannot be drawn (", 0), 0u) << e.what();
  }
}

TEST(ImageKinds, the_extension_chooses_the_kind_in_any_case) {
  EXPECT_EQ(image_kind_for("frame.svg"), ImageKind::svg);
  EXPECT_EQ(image_kind_for("out/Frame.PNG"), ImageKind::png);
  EXPECT_EQ(image_kind_for("a.b.pdf"), ImageKind::pdf);
  EXPECT_THROW(image_kind_for("frame.gif"), Refusal);
  EXPECT_THROW(image_kind_for("svg"), Refusal);
}

}  // namespace
}  // namespace companion
