// Pictures of a solved model, read from the picture value: a cantilever
// along X (L = 400, I20, EIy = 3.864E9) fixed at A under P = 100 down at its
// tip B, seen in the xz view (page x = X, page y down = -Z, one scale k).
// Closed forms: the tip sinks P L³/(3EI); on the +x' face of a cut at x the
// moment is My = P (L - x), the hogging of a cantilever, drawn on its
// tension side, above.
#include <gtest/gtest.h>

#include <variant>

#include "frame-model/check/model_checks.h"
#include "frame-model/draw/frame_picture.h"
#include "frame-model/draw/sketch.h"
#include "frame-model/draw/solved_drawing.h"
#include "frame-model/model/toml_reader.h"
#include "tests/frame-model-solve/solve_fixture.h"

namespace frame_model {
namespace {

using solvetest::E;
using solvetest::IY;

constexpr double P = 100, L = 400;

bool same(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The polylines of that colour but the legend's samples.
std::vector<std::vector<PagePoint>> lines_of(const FramePicture& p, const Rgba& colour) {
  std::vector<std::vector<PagePoint>> drawn;
  for (const companion::Mark& mark : p.picture.marks)
    if (const auto* lines = std::get_if<companion::Lines>(&mark); lines && same(lines->colour, colour))
      for (const std::vector<PagePoint>& path : lines->paths)
        if (!p.legend.contains({path.front().x, path.front().y, path.front().x, path.front().y}))
          drawn.push_back(path);
  return drawn;
}

std::vector<std::string> texts_of(const companion::Picture& p, const Rgba& colour) {
  std::vector<std::string> texts;
  for (const companion::Mark& mark : p.marks)
    if (const auto* text = std::get_if<companion::Text>(&mark); text && same(text->colour, colour))
      texts.push_back(text->text);
  return texts;
}

struct Drawn {
  Model model;
  FramePicture picture;
};

// The cantilever, its member `extra` keys added, solved and drawn.
Drawn cantilever(const std::string& diagram, const std::string& extra = "",
                 const std::string& joints = "A = [0, 0, 0]\nB = [400, 0, 0]\n") {
  Drawn d{
      read_model_text("model.toml",
                      solvetest::STEEL_I20 + "[joints]\n" + joints + solvetest::member("m", "A", "B", extra) +
                          "[supports]\nA = \"fixed\"\n[[loads]]\njoint = \"B\"\nF = [0, 0, -100]\n"),
      {}};
  const std::vector<Axes> axes = check_geometry(d.model);
  const SolvedDrawing s = solved_drawing(d.model, "model.toml", {"", "", diagram}, View::xz);
  const DrawExtras extras{s.diagram ? &*s.diagram : nullptr, true, s.set_name, &s.axes, {}, &s.reactions};
  d.picture =
      draw_frame(d.model, axes, s.load_case, diagram.empty() ? &s.deformation : nullptr, View::xz, extras);
  return d;
}

TEST(SolvedPicture, deformed_cantilever_sinks_at_its_tip_by_the_closed_form_magnified) {
  const Drawn d = cantilever("");
  const auto axis = lines_of(d.picture, UNDEFORMED), curve = lines_of(d.picture, DEFORMED);
  ASSERT_EQ(axis.size(), 1u);
  ASSERT_EQ(curve.size(), 1u);
  const double k = d.picture.layout.scale, tip = P * L * L * L / (3 * E * IY);
  // the largest move is the tip's, magnified to a tenth of the frame's size 400
  EXPECT_NEAR(d.picture.layout.deformation, 0.1 * L / tip, 1e-9 * L / tip);
  EXPECT_NEAR(curve[0].front().y, axis[0].front().y, 1e-6);
  EXPECT_NEAR(curve[0].back().y - axis[0].back().y, 0.1 * L * k, 1e-6) << "the tip, below";
}

TEST(SolvedPicture, moment_diagram_stands_above_a_cantilever_as_large_as_its_root_moment_and_says_so) {
  const Drawn d = cantilever("My");
  const auto outline = lines_of(d.picture, DIAGRAM);
  const auto member = lines_of(d.picture, MEMBER);
  ASSERT_EQ(outline.size(), 1u);
  ASSERT_FALSE(member.empty());
  const double k = d.picture.layout.scale, reach = 0.08 * L;  // the largest value drawn 8 % of the size off
  const PagePoint root = member[0].front(), tip = member[0].back();
  EXPECT_NEAR(outline[0].front().x, root.x, 1e-6);
  EXPECT_NEAR(root.y - outline[0].front().y, reach * k, 1e-6) << "P L at the root, above";
  EXPECT_NEAR(outline[0].back().y, tip.y, 1e-6) << "0 at the tip";
  const auto labels = texts_of(d.picture.picture, DIAGRAM);
  EXPECT_NE(std::find(labels.begin(), labels.end(), "40000"), labels.end()) << "P L = 100 · 400";
}

TEST(SolvedPicture, axes_of_a_beam_along_x_show_z_up_and_y_across_the_page) {
  const Drawn d = cantilever("");
  const auto z = lines_of(d.picture, AXIS_Z);
  ASSERT_EQ(z.size(), 1u);
  EXPECT_NEAR(z[0][0].x, z[0][1].x, 1e-6) << "vertical";
  EXPECT_LT(z[0][1].y, z[0][0].y) << "pointing up";
  bool ring = false;
  for (const companion::Mark& mark : d.picture.picture.marks)
    if (const auto* c = std::get_if<companion::Circle>(&mark); c && same(c->stroke, AXIS_Y)) ring = true;
  EXPECT_TRUE(ring) << "y' = +Y looks at the viewer of the xz view";
}

// Joints 50 beyond each end of the flexible part: the deformed line runs
// from joint to joint, the moment diagram along the flexible part only,
// largest at its start (P · 450), drawn 8 % of the frame's size 500 off.
TEST(SolvedPicture, rigid_offsets_are_drawn_from_the_joints_and_the_diagram_spans_the_flexible_part) {
  const Drawn shape = cantilever("", "offset_start = [50, 0, 0]\noffset_end = [-50, 0, 0]\n",
                                 "A = [-50, 0, 0]\nB = [450, 0, 0]\n");
  const auto axis = lines_of(shape.picture, UNDEFORMED),
             curve = lines_of(shape.picture, DEFORMED);
  ASSERT_EQ(curve.size(), 1u);
  EXPECT_NEAR(curve[0].front().x, axis[0].front().x, 1e-6) << "from joint A";
  EXPECT_NEAR(curve[0].back().x, axis[0].back().x, 1e-6) << "to joint B (it moves down, not along)";
  const Drawn diagram = cantilever("My", "offset_start = [50, 0, 0]\noffset_end = [-50, 0, 0]\n",
                                   "A = [-50, 0, 0]\nB = [450, 0, 0]\n");
  const auto outline = lines_of(diagram.picture, DIAGRAM);
  const double kd = diagram.picture.layout.scale;
  const auto member = lines_of(diagram.picture, MEMBER);
  EXPECT_NEAR(outline[0].front().x - member[0].front().x, 50 * kd, 1e-6) << "the flexible part starts 50 on";
  EXPECT_NEAR(member[0].front().y - outline[0].front().y, 0.08 * 500 * kd, 1e-6);
}

// The fixed end A holds the cantilever: Fz = +P = 100 kg up and a moment
// of P L = 40000 kg·cm about Y. Drawn in the supports' colour onto A with "R": the
// force's arrow stands below A pointing up, the moment is written.
TEST(SolvedPicture, reactions_stand_at_the_support_with_their_values) {
  const Drawn d = cantilever("");
  const auto texts = texts_of(d.picture.picture, SUPPORT);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "R 100 kg"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "R M 4e+04 kg·cm"), texts.end());
  const PagePoint A = lines_of(d.picture, DEFORMED)[0].front();
  bool upward = false;
  for (const auto& line : lines_of(d.picture, SUPPORT))
    if (line.size() == 2 && std::abs(line[1].x - A.x) < 1e-6 && line[0].y > line[1].y && line[1].y > A.y)
      upward = true;  // from its tail below to its tip just under A
  EXPECT_TRUE(upward);
}

}  // namespace
}  // namespace frame_model
