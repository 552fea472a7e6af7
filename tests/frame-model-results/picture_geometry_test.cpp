// The drawn geometry read from the picture value: the members' strokes must
// sit where the view's projection puts the joints, at one scale, and the
// deformed shape must follow the cubic of the end displacements.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "frame-model/draw/frame_picture.h"
#include "frame-model/model/axes.h"

namespace frame_model::test {
namespace {

const companion::Rgba MEMBER_COLOUR{0.25, 0.25, 0.25}, UNDEFORMED_COLOUR{0.6, 0.6, 0.6},
    DEFORMED_COLOUR{0.0, 0.447, 0.698};

bool same_colour(const companion::Rgba& a, const companion::Rgba& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The points of every stroked polyline of that colour, in drawing order,
// but the legend's samples.
std::vector<std::vector<PagePoint>> members_drawn(const FramePicture& picture, const companion::Rgba& colour) {
  std::vector<std::vector<PagePoint>> drawn;
  for (const companion::Mark& mark : picture.picture.marks)
    if (const auto* lines = std::get_if<companion::Lines>(&mark); lines && same_colour(lines->colour, colour))
      for (const std::vector<PagePoint>& path : lines->paths)
        if (!picture.legend.contains({path.front().x, path.front().y, path.front().x, path.front().y}))
          drawn.push_back(path);
  return drawn;
}

Model frame_of(const std::vector<std::pair<std::string, Vec3>>& joints,
               const std::vector<std::pair<int, int>>& members) {
  Model model;
  model.title = "picture test";
  model.materials.push_back({"steel", 2.1e6, 8.1e5});
  model.sections.push_back({"I20", 33.5, 6.98, 1840.0, 115.0});
  for (const auto& [name, xyz] : joints) model.joints.push_back({name, xyz, 0});
  for (std::size_t m = 0; m < members.size(); ++m) {
    Member member;
    member.name = "m" + std::to_string(m + 1);
    member.from = members[m].first;
    member.to = members[m].second;
    model.members.push_back(member);
  }
  return model;
}

std::vector<Axes> axes_of(const Model& model) {
  std::vector<Axes> axes;
  for (const Member& m : model.members) axes.push_back(member_axes(model, m));
  return axes;
}

// The polyline's y where it crosses x (pieces taken as straight).
double y_at(const std::vector<PagePoint>& p, double x) {
  for (std::size_t i = 1; i < p.size(); ++i)
    if ((p[i - 1].x - x) * (p[i].x - x) <= 0 && p[i].x != p[i - 1].x)
      return p[i - 1].y + (p[i].y - p[i - 1].y) * (x - p[i - 1].x) / (p[i].x - p[i - 1].x);
  return NAN;
}

double length(PagePoint a, PagePoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

TEST(PictureGeometry, iso_view_draws_the_three_axes_equally_short_at_30_degrees) {
  // Seen from (1, -1, 1): X runs down-right at 30° (page y grows down), Y
  // up-right at 30°, Z straight up, each shortened to √(2/3) of its length:
  // right = (1,1,0)/√2, up = (-1,1,2)/√6, so X → (1/√2, -1/√6), Z → (0, 2/√6).
  const Model model = frame_of({{"O", {0, 0, 0}}, {"X", {100, 0, 0}}, {"Y", {0, 100, 0}}, {"Z", {0, 0, 100}}},
                               {{0, 1}, {0, 2}, {0, 3}});
  const FramePicture picture = draw_frame(model, axes_of(model), nullptr, nullptr, View::iso);
  const auto drawn = members_drawn(picture, MEMBER_COLOUR);
  ASSERT_EQ(drawn.size(), 3u);
  const PagePoint O = drawn[0].front();
  const double expected_angle[] = {-30, 30, 90};  // up from the page's right, degrees
  for (std::size_t m = 0; m < 3; ++m) {
    ASSERT_EQ(drawn[m].size(), 2u);
    const PagePoint a = drawn[m][0], b = drawn[m][1];
    EXPECT_NEAR(a.x, O.x, 0.01);
    EXPECT_NEAR(a.y, O.y, 0.01);
    EXPECT_NEAR(std::atan2(a.y - b.y, b.x - a.x) * 180 / M_PI, expected_angle[m], 0.01) << "member " << m + 1;
    EXPECT_NEAR(length(a, b), picture.layout.scale * 100 * std::sqrt(2.0 / 3.0), 0.01) << "member " << m + 1;
  }
}

TEST(PictureGeometry, elevation_of_a_portal_puts_the_joints_at_their_x_and_z) {
  // xz view: page x = origin + k X, page y = origin - k Z; one k for both.
  const Model model =
      frame_of({{"A", {0, 0, 0}}, {"B", {0, 0, 300}}, {"C", {600, 0, 300}}, {"D", {600, 0, 0}}},
               {{0, 1}, {1, 2}, {3, 2}});
  const FramePicture picture = draw_frame(model, axes_of(model), nullptr, nullptr, View::xz);
  const auto drawn = members_drawn(picture, MEMBER_COLOUR);
  ASSERT_EQ(drawn.size(), 3u);
  const PagePoint A = drawn[0][0], B = drawn[0][1], C = drawn[1][1], D = drawn[2][0];
  const double k = (C.x - B.x) / 600;
  EXPECT_GT(k, 0);
  EXPECT_NEAR(B.x, A.x, 0.01);
  EXPECT_NEAR(A.y - B.y, 300 * k, 0.01) << "B above A by its height";
  EXPECT_NEAR(C.y, B.y, 0.01);
  EXPECT_NEAR(D.x, C.x, 0.01);
  EXPECT_NEAR(D.y, A.y, 0.01);
  EXPECT_NEAR(drawn[2][1].x, C.x, 0.01) << "col2 ends at C";
  // The frame is centred in the drawing area and kept inside the page: the
  // area runs from the 10-point margin plus the axis triad's 36-point strip
  // to the right margin, (10 + 36 + W - 10) / 2 = W / 2 + 18.
  const companion::Page& page = picture.picture.page;
  EXPECT_NEAR((A.x + D.x) / 2, page.width / 2 + 18, 0.5);
  // Vertically a single view has the whole height from the top margin to 6
  // points above the legend's samples: centred at (10 + legend.y0 - 6) / 2,
  // and a sixth of each side kept free, k = min(5/6 (W - 56) / 600,
  // 5/6 (legend.y0 - 16) / 300).
  const double top = 10, bottom = picture.legend.y0 - 6;
  EXPECT_NEAR((A.y + B.y) / 2, (top + bottom) / 2, 0.5);
  EXPECT_NEAR(k, std::min(5.0 / 6 * (page.width - 56) / 600, 5.0 / 6 * (bottom - top) / 300), 1e-6);
  for (PagePoint p : {A, B, C, D}) {
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, page.width);
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, page.height);
  }
}

TEST(PictureGeometry, deformed_cantilever_follows_the_cubic_of_its_tip_displacement) {
  // A cantilever along X, l = 200, tip w = -2 and θy = -dw/dx = 3·2/(2l)
  // (the tip-load curve w(ξ) = w_tip (3ξ² - ξ³)/2); drawn magnified 10x in
  // the xz view: at midspan the curve is 10 · 2 · 5/16 = 6.25 below the axis.
  const Model model = frame_of({{"A", {0, 0, 0}}, {"B", {200, 0, 0}}}, {{0, 1}});
  Deformation d;
  d.member_u = {{0, 0, 0, 0, 0, 0, 0, 0, -2, 0, 3.0 * 2 / (2 * 200), 0}};
  d.joint_u = {{0, 0, 0}, {0, 0, -2}};
  d.scale = 10;
  const FramePicture picture = draw_frame(model, axes_of(model), nullptr, &d, View::xz);
  const auto axis = members_drawn(picture, UNDEFORMED_COLOUR);
  const auto curve = members_drawn(picture, DEFORMED_COLOUR);
  ASSERT_EQ(axis.size(), 1u);
  ASSERT_EQ(curve.size(), 1u);
  const double k = picture.layout.scale;
  const auto& p = curve[0];
  // The curve is read where it crosses x.
  const PagePoint A = axis[0][0];
  EXPECT_NEAR(p.front().y, A.y, 0.01);
  EXPECT_NEAR(p.back().y - A.y, 20 * k, 0.01) << "tip 10 x 2 below";
  EXPECT_NEAR(y_at(p, A.x + 100 * k) - A.y, 6.25 * k, 0.01) << "midspan 10 x 2 x 5/16 below";
}

TEST(PictureGeometry, automatic_magnification_makes_the_largest_move_a_tenth_of_the_size) {
  // Size: the diagonal of the joints' box, here 200. The tip moves (0, 3, -4)
  // without turning: the cubic rises monotonically to |(0,3,-4)| = 5 there, so
  // 0.1 · 200 / 5 = 4.
  const Model model = frame_of({{"A", {0, 0, 0}}, {"B", {200, 0, 0}}}, {{0, 1}});
  Deformation d;
  d.member_u = {{0, 0, 0, 0, 0, 0, 0, 3, -4, 0, 0, 0}};
  d.joint_u = {{0, 0, 0}, {0, 3, -4}};
  EXPECT_NEAR(automatic_deformation_scale(model, axes_of(model), nullptr, d), 4.0, 1e-12);
}

TEST(PictureGeometry, magnification_counts_the_sag_between_joints) {
  // Both ends held, q = -10 along z' over l = 200, EI = 2.1E6 · 1840: the
  // largest move is the midspan sag q l⁴/(384 EI) = 10 · 200⁴/(384 · 3.864E9);
  // the magnification makes it 0.1 · 200.
  Model model = frame_of({{"A", {0, 0, 0}}, {"B", {200, 0, 0}}}, {{0, 1}});
  LoadCase load_case;
  MemberLoad w;
  w.w = {0, 0, -10};
  load_case.member_loads.push_back(w);
  Deformation d;
  d.member_u = {{}};
  d.joint_u = {{0, 0, 0}, {0, 0, 0}};
  const double sag = 10 * 200.0 * 200 * 200 * 200 / (384 * 2.1e6 * 1840);
  EXPECT_NEAR(automatic_deformation_scale(model, axes_of(model), &load_case, d), 20 / sag, 1e-9 * 20 / sag);
}

}  // namespace
}  // namespace frame_model::test
