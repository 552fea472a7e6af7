// The stress picture by its content: the layout's colour range, isoline
// labels and marker, the colour field of a tiny raster worked out by hand,
// and the SVG file read back by an XML reader, which must hold the labels'
// glyphs where the layout put them and the colour bar with its scale.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "companion/canvas/cairo_canvas.h"
#include "section-results/colour_map.h"
#include "section-results/colour_raster.h"
#include "section-results/picture_layout.h"
#include "tests/section_results/run_fixture.h"

namespace section_results {
namespace {

using nlohmann::json;

struct ExampleLayout {
  TorsionRun run;
  SectionResults results;
  PictureLayout layout;
};

ExampleLayout example_layout(const std::string& name) {
  ExampleLayout e;
  e.run = make_run(companion::read_deck_text(testing::file_text(testing::example_dir(name) / "VORLP1.DAT")),
                   testing::file_text(testing::example_dir(name) / "expected" / "VORLP1.RES"), "VORLP1.RES");
  e.results = make_results(e.run, Loading{});
  e.layout = layout_picture(e.run.deck, e.results, companion::text_measure());
  return e;
}

// PHI at a page point: the linear interpolation on the triangle holding it.
double phi_at(const ExampleLayout& e, PagePoint p) {
  const auto& nodes = e.layout.nodes;
  for (const companion::Triangle& t : e.layout.triangles) {
    const PagePoint a = nodes[t[0]], b = nodes[t[1]], c = nodes[t[2]];
    const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    const double s = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / det;
    const double u = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / det;
    if (s >= -1e-9 && u >= -1e-9 && s + u <= 1 + 1e-9) {
      const auto& row = e.results.table;
      return row[t[0]].phi + s * (row[t[1]].phi - row[t[0]].phi) + u * (row[t[2]].phi - row[t[0]].phi);
    }
  }
  return NAN;
}

class PictureLayoutOf : public ::testing::TestWithParam<const char*> {};

TEST_P(PictureLayoutOf, labels_sit_on_their_isolines_apart_from_each_other) {
  const ExampleLayout e = example_layout(GetParam());
  const PictureLayout& l = e.layout;
  ASSERT_GE(l.isolines.size(), 4u);
  EXPECT_GE(l.isoline_labels.size(), l.isolines.size() - 1);
  for (std::size_t i = 0; i < l.isoline_labels.size(); ++i) {
    const IsolineLabel& label = l.isoline_labels[i];
    EXPECT_NEAR(phi_at(e, label.at), label.level, 1e-6 * label.level) << label.text.text;
    EXPECT_TRUE(l.plot.contains(label.text.box)) << label.text.text;
    EXPECT_FALSE(label.text.box.overlaps(l.peak_label.box)) << label.text.text;
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(label.text.box.overlaps(l.isoline_labels[j].text.box))
          << label.text.text << " " << l.isoline_labels[j].text.text;
  }
}

// The colour range is that of the recovered resultant stress, with both ends
// named on the bar, and the marker stands on the node of its largest value.
TEST_P(PictureLayoutOf, colour_bar_spans_the_recovered_stress) {
  const ExampleLayout e = example_layout(GetParam());
  const PictureLayout& l = e.layout;
  double lo = 1e300, hi = -1e300;
  for (const NodeRow& row : e.results.table)
    lo = std::min(lo, row.tau_recovered), hi = std::max(hi, row.tau_recovered);
  EXPECT_EQ(l.colour_min, lo);
  EXPECT_EQ(l.colour_max, hi);
  EXPECT_EQ(hi, e.results.max_shear_recovered.tau_MPa);
  ASSERT_GE(l.colour_ticks.size(), 2u);
  EXPECT_EQ(l.colour_ticks[0].mark[0].y, l.colour_bar.y1);  // the least value at the bottom
  EXPECT_EQ(l.colour_ticks[1].mark[0].y, l.colour_bar.y0);  // the largest at the top
  char hi_text[32];
  std::snprintf(hi_text, sizeof hi_text, "%.4g", hi);
  EXPECT_EQ(l.colour_ticks[1].label.text, hi_text);
  EXPECT_NE(l.colour_title.text.find("MPa"), std::string::npos);
  const PagePoint peak = l.nodes[e.results.max_shear_recovered.node - 1];
  EXPECT_EQ(l.peak.x, peak.x);
  EXPECT_EQ(l.peak.y, peak.y);
  EXPECT_NE(l.peak_label.text.find(hi_text), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Examples, PictureLayoutOf, ::testing::Values("circle", "rectangle20x40"));

// Round steps: 23270 / 8 = 2909 rounds up to 5000; 1 / 8 = 0.125 to 0.2;
// 100 / 10 = 10 stays, and the top level 100 itself is not drawn.
TEST(IsolineLevels, are_round_steps_below_the_largest_value) {
  EXPECT_EQ(isoline_levels(23270, 8), (std::vector<double>{5000, 10000, 15000, 20000}));
  const std::vector<double> tenth = isoline_levels(1.0, 8);
  ASSERT_EQ(tenth.size(), 4u);
  EXPECT_NEAR(tenth[3], 0.8, 1e-12);
  EXPECT_EQ(isoline_levels(100, 10).size(), 9u);
  EXPECT_TRUE(isoline_levels(0, 8).empty());
  // No usable step: nothing, rather than a loop that never ends.
  EXPECT_TRUE(isoline_levels(std::numeric_limits<double>::infinity(), 8).empty());
  EXPECT_LE(isoline_levels(std::numeric_limits<double>::denorm_min(), 8).size(), 8u);
}

// One right triangle on a 4 x 4-point drawing area at one pixel per point,
// nodes at pixel centres (0.5, 0.5), (3.5, 0.5), (0.5, 3.5) with values 0, 0,
// 1 on a 0..1 scale: pixel (0, 0) is the first node (viridis 0), pixel (0, 3)
// the third (viridis 1), pixel (0, 1) a third of the way (viridis 1/3), and
// pixel (3, 3) lies outside the triangle, transparent.
TEST(ColourRaster, fills_a_triangle_with_the_interpolated_colour) {
  PictureLayout l;
  l.plot = {10, 20, 14, 24};
  l.nodes = {{10.5, 20.5}, {13.5, 20.5}, {10.5, 23.5}};
  l.triangles = {{0, 1, 2}};
  l.colour_value = {0, 0, 1};
  l.colour_min = 0;
  l.colour_max = 1;
  const Raster r = render_colour_field(l, 1.0);
  ASSERT_EQ(r.width, 4);
  ASSERT_EQ(r.height, 4);
  auto argb = [](double t) {
    const Rgb c = viridis(t);
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return 0xff000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
  };
  EXPECT_EQ(r.pixels[0 * 4 + 0], argb(0));
  EXPECT_EQ(r.pixels[3 * 4 + 0], argb(1));
  EXPECT_EQ(r.pixels[1 * 4 + 0], argb(1.0 / 3));
  EXPECT_EQ(r.pixels[0 * 4 + 3], argb(0));
  EXPECT_EQ(r.pixels[3 * 4 + 3], 0u);
}

// The glyph positions, the colour bar's path and its gradient, as an XML
// reader finds them in out.svg.
const char* const kReadSvg = R"(
import json, re
import xml.etree.ElementTree as ET
ns = {"s": "http://www.w3.org/2000/svg"}
XL = "{http://www.w3.org/1999/xlink}href"
root = ET.parse("out.svg").getroot()
glyphs = [[float(u.get("x")), float(u.get("y"))] for u in root.iter("{http://www.w3.org/2000/svg}use")
          if u.get(XL, "").startswith("#glyph")]
bars = [p.get("d") for p in root.iter("{http://www.w3.org/2000/svg}path") if "url(#" in (p.get("style") or "")]
grad = next(root.iter("{http://www.w3.org/2000/svg}linearGradient"))
stops = [s.get("style") for s in grad.iter("{http://www.w3.org/2000/svg}stop")]
images = [i.get("id") for i in root.iter("{http://www.w3.org/2000/svg}image")]
print(json.dumps({"width": root.get("width"), "height": root.get("height"), "glyphs": glyphs, "bars": bars,
                  "gradient": [float(grad.get(k)) for k in ("x1", "y1", "x2", "y2")], "stops": stops,
                  "images": len(images)}))
)";

// The percentages of a stop's colour, compared with 0xRRGGBB.
void expect_stop_colour(const std::string& style, unsigned hex) {
  double r, g, b;
  ASSERT_EQ(std::sscanf(style.c_str(), "stop-color:rgb(%lf%%,%lf%%,%lf%%)", &r, &g, &b), 3) << style;
  EXPECT_NEAR(r, ((hex >> 16) & 0xff) / 2.55, 1e-4) << style;
  EXPECT_NEAR(g, ((hex >> 8) & 0xff) / 2.55, 1e-4) << style;
  EXPECT_NEAR(b, (hex & 0xff) / 2.55, 1e-4) << style;
}

bool has_glyph_at(const json& glyphs, double x, double y) {
  for (const json& g : glyphs)
    if (std::abs(double(g[0]) - x) < 0.01 && std::abs(double(g[1]) - y) < 0.01) return true;
  return false;
}

TEST(PictureSvg, holds_the_labels_and_the_colour_bar_where_the_layout_puts_them) {
  testutil::ScratchDir dir;
  dir.write("VORLP1.DAT", testing::file_text(testing::example_dir("circle") / "VORLP1.DAT"));
  dir.write("VORLP1.RES", testing::file_text(testing::example_dir("circle") / "expected" / "VORLP1.RES"));
  const testutil::ChildResult run = testing::section_results(dir.path(), {"--picture", "out.svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  const testutil::ChildResult read = testutil::run_child(SYSTEM_PYTHON, {"-c", kReadSvg}, dir.path());
  ASSERT_EQ(read.status, 0) << read.err;
  const json svg = json::parse(read.out);
  const PictureLayout l = example_layout("circle").layout;

  EXPECT_EQ(svg["width"], "960pt");
  EXPECT_EQ(svg["height"], "680pt");
  EXPECT_EQ(svg["images"], 1);  // the colour field
  for (const IsolineLabel& label : l.isoline_labels)
    EXPECT_TRUE(has_glyph_at(svg["glyphs"], label.text.x, label.text.y)) << label.text.text;
  for (const Tick& t : l.colour_ticks)
    EXPECT_TRUE(has_glyph_at(svg["glyphs"], t.label.x, t.label.y)) << t.label.text;
  EXPECT_TRUE(has_glyph_at(svg["glyphs"], l.peak_label.x, l.peak_label.y));

  // The bar: its rectangle, a gradient from its bottom (viridis 0) to its
  // top (viridis 1).
  ASSERT_EQ(svg["bars"].size(), 1u);
  double x0, y0, x1, y1;
  ASSERT_EQ(
      std::sscanf(std::string(svg["bars"][0]).c_str(), "M %lf %lf L %lf %*f L %*f %lf", &x0, &y0, &x1, &y1),
      4);
  // SVG numbers carry a few decimals only.
  EXPECT_NEAR(x0, l.colour_bar.x0, 0.01);
  EXPECT_NEAR(y0, l.colour_bar.y0, 0.01);
  EXPECT_NEAR(x1, l.colour_bar.x1, 0.01);
  EXPECT_NEAR(y1, l.colour_bar.y1, 0.01);
  const json& g = svg["gradient"];
  EXPECT_EQ(g[0], 0);
  EXPECT_NEAR(g[1], l.colour_bar.y1, 0.01);
  EXPECT_EQ(g[2], 0);
  EXPECT_NEAR(g[3], l.colour_bar.y0, 0.01);
  expect_stop_colour(svg["stops"].front(), 0x440154);  // the published ends of the viridis scale
  expect_stop_colour(svg["stops"].back(), 0xfde725);
}

struct FormatCase {
  const char* file;
  std::string magic;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.file; }

class PictureFile : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFile, is_written_in_the_format_its_name_asks_for) {
  testutil::ScratchDir dir;
  dir.write("VORLP1.DAT", testing::kSquare5);
  dir.write("VORLP1.RES", testing::file_text(testing::example_dir("square5") / "expected" / "VORLP1.RES"));
  const testutil::ChildResult run = testing::section_results(dir.path(), {"--picture", GetParam().file});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.read(GetParam().file).substr(0, GetParam().magic.size()), GetParam().magic);
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureFile,
                         ::testing::Values(FormatCase{"p.svg", "<?xml"}, FormatCase{"p.png", "\x89PNG"},
                                           FormatCase{"p.PDF", "%PDF"}),
                         [](const auto& info) { return std::string(info.param.file).substr(2); });

}  // namespace
}  // namespace section_results
