// The canvas adapter on tiny pictures whose pixels are worked out by hand:
// marks land where their values put them, a dashed line comes out dashed,
// and a picture cairo cannot make is refused instead of written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companion/canvas/cairo_canvas.h"
#include "companion/error.h"

namespace companion {
namespace {

constexpr std::uint32_t kWhite = 0xffffffff, kBlack = 0xff000000, kRed = 0xffff0000;

// A white page of 40 x 10 points, one pixel a point, drawn as the frame
// picture is (the rasteriser's best edges).
Picture page_with(std::vector<Mark> marks) {
  return {{40, 10, {1, 1, 1, 1}, 1, false, true}, std::move(marks), ""};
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
