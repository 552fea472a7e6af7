// The stress picture by its content: texts apart, every isoline labelled,
// every peak marked and labelled off the face, the colour bar from 0, the
// arrows' sense, the caption's words, the inset of thin walls, the colour
// field of a tiny raster worked out by hand, and the SVG file read back by
// an XML reader, which must hold the glyphs where the layout put them, the
// colour bar with its scale and the caption's first line as its title.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>

#include "companion/canvas/cairo_canvas.h"
#include "companion/canvas/colour_map.h"
#include "section-results/colour_raster.h"
#include "section-results/picture_layout.h"
#include "tests/section_results/run_fixture.h"

namespace section_results {
namespace {

using nlohmann::json;
using companion::Rgb;
using companion::viridis;

struct ExampleLayout {
  TorsionRun run;
  SectionResults results;
  PictureLayout layout;
};

ExampleLayout layout_of(const std::string& deck, const std::string& report, const Loading& loading,
                        const PictureOptions& options) {
  ExampleLayout e;
  e.run = make_run(companion::read_deck_text(deck), report, "VORLP1.RES");
  e.results = make_results(e.run, loading);
  e.layout = layout_picture(e.run.deck, e.results, companion::text_measure(), options);
  return e;
}

ExampleLayout example_layout(const std::string& name, const Loading& loading = {},
                             const PictureOptions& options = {}) {
  return layout_of(testing::file_text(testing::example_dir(name) / "VORLP1.DAT"),
                   testing::file_text(testing::example_dir(name) / "expected" / "VORLP1.RES"), loading, options);
}

// The 250 x 4 mm strip, solved here: no report of it is stored.
ExampleLayout strip_layout() {
  const std::string deck = testing::file_text(testing::example_dir("strip250x4") / "VORLP1.DAT");
  const testing::SolvedRun solved(deck, testing::file_text(testing::example_dir("strip250x4") / "answers.txt"));
  return layout_of(deck, solved.report(), Loading{}, {});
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

// Every text of the picture, by the box it covers.
std::vector<TextItem> all_texts(const PictureLayout& l) {
  std::vector<TextItem> texts;
  for (const IsolineLabel& label : l.isoline_labels) texts.push_back(label.text);
  for (const TextItem& t : l.peak_labels) texts.push_back(t);
  for (const Tick& t : l.ticks) texts.push_back(t.label);
  for (const TextItem& t : l.axis_titles) texts.push_back(t);
  for (const Tick& t : l.colour_ticks) texts.push_back(t.label);
  texts.push_back(l.colour_title);
  for (const TextItem& t : l.caption.texts) texts.push_back(t);
  if (l.inset) texts.push_back(l.inset->label);
  return texts;
}

struct LayoutCase {
  const char* name;
  std::function<ExampleLayout()> make;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class PictureLayoutOf : public ::testing::TestWithParam<LayoutCase> {};

// No text lies over another, each stays on the page, every isoline drawn has
// its value on it at least once, and none lies over the inset.
TEST_P(PictureLayoutOf, texts_keep_apart_and_every_isoline_has_its_value) {
  const ExampleLayout e = GetParam().make();
  const PictureLayout& l = e.layout;
  const std::vector<TextItem> texts = all_texts(l);
  const Box page{0, 0, l.width, l.height};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_TRUE(page.contains(texts[i].box)) << texts[i].text;
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(texts[i].box.overlaps(texts[j].box)) << texts[i].text << " / " << texts[j].text;
    if (l.inset) EXPECT_FALSE(texts[i].box.overlaps(l.inset->box)) << texts[i].text;
  }
  for (const Isoline& iso : l.isolines) {
    int on_it = 0;
    for (const IsolineLabel& label : l.isoline_labels)
      if (label.level == iso.level) {
        EXPECT_NEAR(phi_at(e, label.at), iso.level, 1e-6 * std::abs(iso.level)) << label.text.text;
        ++on_it;
      }
    EXPECT_GE(on_it, 1) << "the isoline " << iso.level << " has no label";
  }
  if (l.inset)
    for (const Isoline& iso : l.inset->isolines)
      EXPECT_TRUE(std::any_of(l.inset->isoline_labels.begin(), l.inset->isoline_labels.end(),
                              [&](const IsolineLabel& label) { return label.level == iso.level; }))
          << "the inset's isoline " << iso.level << " has no label";
}

// Each node whose recovered stress prints as the largest is marked, and no
// peak label covers the face: none of the points of a 1-point grid over its
// box lies in a triangle.
TEST_P(PictureLayoutOf, every_peak_is_marked_and_labelled_off_the_face) {
  const ExampleLayout e = GetParam().make();
  const PictureLayout& l = e.layout;
  const double top = e.results.max_shear_recovered.tau_MPa;
  std::size_t peaks = 0;
  char top_text[32];
  std::snprintf(top_text, sizeof top_text, "%.4g", top);
  for (const NodeRow& row : e.results.table) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", row.tau_recovered);
    if (std::string(text) == top_text) ++peaks;
  }
  EXPECT_EQ(l.peaks.size(), peaks);
  ASSERT_FALSE(l.peak_labels.empty());
  for (const TextItem& t : l.peak_labels) {
    EXPECT_NE(t.text.find(top_text), std::string::npos) << t.text;
    for (double x = t.box.x0; x <= t.box.x1; x += 1)
      for (double y = t.box.y0; y <= t.box.y1; y += 1)
        ASSERT_TRUE(std::isnan(phi_at(e, {x, y}))) << t.text << " covers the face at " << x << ", " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PictureLayoutOf,
    ::testing::Values(LayoutCase{"circle", [] { return example_layout("circle"); }},
                      LayoutCase{"rectangle", [] { return example_layout("rectangle20x40"); }},
                      LayoutCase{"rectangle_negative_torque_banded",
                                 [] {
                                   return example_layout("rectangle20x40", Loading{Loading::Kind::torque, -100},
                                                         PictureOptions{{}, "r", 6, true});
                                 }},
                      LayoutCase{"strip", strip_layout}),
    [](const auto& info) { return std::string(info.param.name); });

// The scale starts at 0 whatever the least stress. Banded: the rectangle's
// largest recovered stress at the run's twist, 26.25 MPa, in about 6 bands is
// 26.25 / 6 = 4.375, rounded up to 5 MPa a band; 26.25 / 5 = 5.25, so 6 bands
// reach 30 MPa.
TEST(PictureColourBar, starts_at_zero_and_rounds_its_bands) {
  const ExampleLayout plain = example_layout("rectangle20x40");
  const PictureLayout& l = plain.layout;
  EXPECT_EQ(l.colour_min, 0);
  EXPECT_EQ(l.colour_max, plain.results.max_shear_recovered.tau_MPa);
  ASSERT_GE(l.colour_ticks.size(), 2u);
  EXPECT_EQ(l.colour_ticks[0].mark[0].y, l.colour_bar.y1);  // 0 at the bottom
  EXPECT_EQ(l.colour_ticks[0].label.text, "0");
  EXPECT_EQ(l.colour_ticks[1].mark[0].y, l.colour_bar.y0);  // the largest at the top
  EXPECT_EQ(l.colour_ticks[1].label.text, "26.25");
  EXPECT_EQ(l.bands, 0);

  const PictureLayout banded = example_layout("rectangle20x40", {}, PictureOptions{{}, "r", 6, false}).layout;
  EXPECT_EQ(banded.bands, 6);
  EXPECT_EQ(banded.colour_max, 30);
  EXPECT_EQ(banded.colour_ticks[1].label.text, "30");
}

// Prandtl's stress function: txy = dPHI/dz, txz = -dPHI/dy, PHI > 0 inside
// for a positive torque. On the rectangle's right face (y = +10) PHI falls
// as y grows, so txz > 0: the stress runs up the face (towards -y on the
// page), and down it for a negative torque; on the left face the other way.
TEST(PictureArrows, follow_the_sign_of_the_torque) {
  for (const double torque : {100.0, -100.0}) {
    const PictureLayout l = example_layout("rectangle20x40", Loading{Loading::Kind::torque, torque}).layout;
    const double right_face = to_page(l, 10, 0).x, left_face = to_page(l, -10, 0).x;
    const double reach = 0.3 * (right_face - left_face) / 2;
    int right = 0, left = 0;
    for (const Arrow& a : l.arrows) {
      const PagePoint mid{(a.shaft[0].x + a.shaft[1].x) / 2, (a.shaft[0].y + a.shaft[1].y) / 2};
      if (std::abs(mid.y - to_page(l, 0, 0).y) > 0.3 * (to_page(l, 0, -20).y - to_page(l, 0, 0).y)) continue;
      const double up = a.shaft[0].y - a.shaft[1].y;  // page y runs down
      if (mid.x > right_face - reach) {
        EXPECT_GT(up * torque, 0) << "right face, T = " << torque;
        ++right;
      }
      if (mid.x < left_face + reach) {
        EXPECT_LT(up * torque, 0) << "left face, T = " << torque;
        ++left;
      }
    }
    EXPECT_GT(right, 0);
    EXPECT_GT(left, 0);
  }
}

// The caption names the section, the loading and G, says which stress the
// colour is, and carries the sharp-corner warning when the peak sits there.
TEST(PictureCaption, names_the_section_the_loading_and_every_warning) {
  ExampleLayout e = example_layout("rectangle20x40", Loading{Loading::Kind::torque, 100},
                                   PictureOptions{{}, "bar 20x40", 0, false});
  auto caption_of = [](const PictureLayout& l) {
    std::string text;
    for (const TextItem& t : l.caption.texts) text += t.text + " ";
    return text;
  };
  const std::string caption = caption_of(e.layout);
  for (const char* part : {"of bar 20x40", "torque T = 100 N·m", "G = 80000 MPa", "τ in MPa from 0", "J = 72033"})
    EXPECT_NE(caption.find(part), std::string::npos) << part << " in: " << caption;
  EXPECT_EQ(caption.find("Warning"), std::string::npos);
  EXPECT_NE(e.layout.title.find("of bar 20x40"), std::string::npos);

  e.results.sharp_corner = "corner 3 of the outline at (10, 20)";
  e.results.fillet_advice_mm = 2;
  const PictureLayout warned = layout_picture(e.run.deck, e.results, companion::text_measure(), {});
  EXPECT_NE(caption_of(warned).find("Warning: the largest stress is at a sharp re-entrant corner, corner 3"),
            std::string::npos)
      << caption_of(warned);
}

// Walls as thin on the page as the strip's (4 mm at about 1.5 points a
// millimetre) get an inset; the rectangle's (20 mm at about 6) none.
TEST(PictureInset, magnifies_thin_walls_only) {
  EXPECT_FALSE(example_layout("rectangle20x40").layout.inset);
  const PictureLayout l = strip_layout().layout;
  ASSERT_TRUE(l.inset);
  EXPECT_GT(l.inset->magnification, 2);
  EXPECT_TRUE(l.inset->box.contains(Box{l.inset->peak.x, l.inset->peak.y, l.inset->peak.x, l.inset->peak.y}));
  EXPECT_FALSE(l.inset->arrows.empty());
}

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
title = next(root.iter("{http://www.w3.org/2000/svg}title")).text
print(json.dumps({"width": root.get("width"), "height": root.get("height"), "glyphs": glyphs, "bars": bars,
                  "title": title,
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
  const PictureLayout l = example_layout("circle", {}, PictureOptions{{}, dir.path().filename().string()}).layout;

  // 170 x 120 mm: 481.89 x 340.16 points.
  EXPECT_NEAR(std::stod(std::string(svg["width"])), 481.89, 0.01);
  EXPECT_NEAR(std::stod(std::string(svg["height"])), 340.16, 0.01);
  EXPECT_EQ(svg["title"], l.title);
  EXPECT_EQ(svg["images"], 1);  // the colour field
  for (const IsolineLabel& label : l.isoline_labels)
    EXPECT_TRUE(has_glyph_at(svg["glyphs"], label.text.x, label.text.y)) << label.text.text;
  for (const Tick& t : l.colour_ticks)
    EXPECT_TRUE(has_glyph_at(svg["glyphs"], t.label.x, t.label.y)) << t.label.text;
  for (const TextItem& t : l.peak_labels) EXPECT_TRUE(has_glyph_at(svg["glyphs"], t.x, t.y)) << t.text;
  for (const TextItem& t : l.caption.texts) EXPECT_TRUE(has_glyph_at(svg["glyphs"], t.x, t.y)) << t.text;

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
