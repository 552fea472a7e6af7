// The frame picture as a reader meets it, read from the picture value: its
// texts never lie over each other (their boxes measured again from the
// drawn texts), labels of items that coincide in a view are merged, loads
// along the line of sight keep a mark, and the colours of the deformed
// shape, the loads and the supports stay apart for colour-blind readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "companion/canvas/cairo_canvas.h"
#include "frame-model/draw/frame_picture.h"
#include "frame-model/draw/sketch.h"
#include "frame-model/model/axes.h"

namespace frame_model::test {
namespace {

// Two bays deep in Y: columns colA (x = 0, y = 0) and colD (x = 0, y = 400)
// lie on one line of the xz view, as do their top joints A2 and D2.
Model two_frames() {
  Model model;
  model.title = "two frames";
  model.units = {"kN", "m"};
  model.materials.push_back({"steel", 2.1e8, 8.1e7});
  model.sections.push_back({"I20", 0.00335, 6.98e-8, 1.84e-5, 1.15e-6});
  const std::vector<std::pair<std::string, Vec3>> joints = {
      {"A1", {0, 0, 0}}, {"A2", {0, 0, 3}}, {"B2", {6, 0, 3}}, {"D1", {0, 4, 0}}, {"D2", {0, 4, 3}}, {"E2", {6, 4, 3}}};
  for (const auto& [name, xyz] : joints) model.joints.push_back({name, xyz, 0});
  const std::vector<std::tuple<std::string, int, int>> members = {
      {"colA", 0, 1}, {"beamA", 1, 2}, {"colD", 3, 4}, {"beamD", 4, 5}};
  for (const auto& [name, from, to] : members) {
    Member m;
    m.name = name;
    m.from = from;
    m.to = to;
    model.members.push_back(m);
  }
  for (int j : {0, 3}) {
    Support s;
    s.joint = j;
    s.fixed.fill(true);
    model.supports.push_back(s);
  }
  return model;
}

std::vector<Axes> axes_of(const Model& model) {
  std::vector<Axes> axes;
  for (const Member& m : model.members) axes.push_back(member_axes(model, m));
  return axes;
}

std::vector<const companion::Text*> texts_of(const companion::Picture& p) {
  std::vector<const companion::Text*> texts;
  for (const companion::Mark& mark : p.marks)
    if (const auto* t = std::get_if<companion::Text>(&mark)) texts.push_back(t);
  return texts;
}

bool has_text(const companion::Picture& p, const std::string& text) {
  const auto texts = texts_of(p);
  return std::any_of(texts.begin(), texts.end(), [&](const companion::Text* t) { return t->text == text; });
}

// Equal 5 kN loads on A2 and D2, which coincide in the xz view; 80 kN and
// 40 kN along Y at B2 and E2.
LoadCase loads() {
  LoadCase lc;
  lc.name = "wind";
  lc.loads = {{1, {5, 0, 0}, {}}, {4, {5, 0, 0}, {}}, {2, {0, 80, 0}, {}}, {5, {0, 40, 0}, {}}};
  return lc;
}

// The text boxes measured from the drawn texts (its font's widths; 0.76 of
// the size above the baseline, 0.24 below), taken in by 0.4 points each
// side for antialiasing: none overlaps another, in any view or on the sheet
// of four, whose panels carry their titles.
TEST(FramePictureTexts, never_overlap_in_any_view_or_on_the_sheet) {
  const Model model = two_frames();
  const LoadCase lc = loads();
  const companion::TextMeasure measure = companion::text_measure();
  std::vector<std::pair<std::string, FramePicture>> pictures;
  for (View view : {View::xz, View::xy, View::yz, View::iso})
    pictures.push_back({view_name(view), draw_frame(model, axes_of(model), &lc, nullptr, view)});
  pictures.push_back({"sheet", draw_sheet(model, axes_of(model), &lc, nullptr)});
  for (const char* title : {"plan (xy)", "elevation (xz)", "elevation (yz)", "iso view"})
    EXPECT_TRUE(has_text(pictures.back().second.picture, title)) << title;
  for (const auto& [view, picture] : pictures) {
    std::vector<std::pair<companion::Box, std::string>> boxes;
    for (const companion::Text* t : texts_of(picture.picture)) {
      const double w = measure(t->text, t->size) * (t->bold ? 1.1 : 1.0);
      boxes.push_back({{t->at.x + 0.4, t->at.y - 0.76 * t->size + 0.4, t->at.x + w - 0.4,
                        t->at.y + 0.24 * t->size - 0.4},
                       t->text});
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(boxes[i].first.overlaps(boxes[j].first))
            << view << ": \"" << boxes[i].second << "\" over \"" << boxes[j].second << "\"";
  }
}

// In the xz view colA lies on colD and A2 on D2: one label names both; the
// two equal loads there read "2 x 5 kN". The 80 and 40 kN loads along Y
// point across the page at B2 and E2, which coincide too: each keeps its
// mark, and one label names both.
TEST(FramePictureTexts, merge_coincident_items_and_mark_loads_across_the_page) {
  const Model model = two_frames();
  const LoadCase lc = loads();
  const FramePicture picture = draw_frame(model, axes_of(model), &lc, nullptr, View::xz);
  for (const char* text : {"colA, colD", "beamA, beamD", "A2, D2", "B2, E2", "2 x 5 kN", "80 kN, 40 kN"})
    EXPECT_TRUE(has_text(picture.picture, text)) << text;
  // The xz view looks along +Y (from -Y): a load along +Y points away from
  // the viewer, a circle with a cross (two strokes) at B2 and at E2.
  int rings = 0;
  for (const companion::Mark& mark : picture.picture.marks)
    if (const auto* c = std::get_if<companion::Circle>(&mark); c && c->stroke.r == FORCE.r && c->stroke.g == FORCE.g)
      ++rings;
  EXPECT_EQ(rings, 2);
  // In the iso view nothing coincides.
  const FramePicture iso = draw_frame(model, axes_of(model), &lc, nullptr, View::iso);
  for (const char* text : {"colA", "colD", "A2", "D2", "80 kN", "40 kN"})
    EXPECT_TRUE(has_text(iso.picture, text)) << text;
}

// Colours as a reader with deuteranopia or protanopia sees them: Machado,
// Oliveira and Fernandes (2009), severity 1, applied to linear RGB; the
// distance is CIE 1976 Delta E in L*a*b* (D65). The deformed shape, the
// loads, the supports and the undeformed members stay at least 30 apart
// (the red and orange of a red-green pair come to about 12).
struct Lab {
  double L, a, b;
};
double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double encoded(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

Lab lab_of(const Rgba& c) {
  const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  const double X = 0.4124 * r + 0.3576 * g + 0.1805 * b, Y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
               Z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

using Matrix = std::array<std::array<double, 3>, 3>;
Rgba seen_with(const Matrix& m, const Rgba& c) {
  const double in[3] = {linear(c.r), linear(c.g), linear(c.b)};
  double out[3];
  for (int i = 0; i < 3; ++i)
    out[i] = encoded(std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0));
  return {out[0], out[1], out[2], 1};
}

double delta_e(const Rgba& x, const Rgba& y) {
  const Lab p = lab_of(x), q = lab_of(y);
  return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

TEST(FramePictureColours, stay_apart_for_red_green_colour_blind_readers) {
  const Matrix deuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                             {-0.011820, 0.042940, 0.968881}}};
  const Matrix protanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                           {-0.003882, -0.048116, 1.051998}}};
  const std::pair<const char*, Rgba> parts[] = {
      {"deformed", DEFORMED}, {"loads", FORCE}, {"supports", SUPPORT}, {"undeformed", UNDEFORMED}};
  for (const auto& [name, m] : {std::pair{"deuteranopia", deuteranopia}, std::pair{"protanopia", protanopia}})
    for (std::size_t i = 0; i < std::size(parts); ++i)
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_GE(delta_e(seen_with(m, parts[i].second), seen_with(m, parts[j].second)), 30)
            << name << ": " << parts[i].first << " and " << parts[j].first;
  // The check would catch the red and orange pair.
  EXPECT_LT(delta_e(seen_with(deuteranopia, {0.85, 0.1, 0.1, 1}), seen_with(deuteranopia, {0.8, 0.45, 0.0, 1})),
            30);
}

}  // namespace
}  // namespace frame_model::test
