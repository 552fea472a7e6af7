// Member axes by the convention: x' from start to end; with roll 0 y' is
// normalise(Z x x') (along +X for a member parallel to Z), z' = x' x y'; the
// roll turns y', z' about x' by the right-hand rule; `towards` sets y'.
#include <gtest/gtest.h>

#include <cmath>

#include "frame-model/model/axes.h"

namespace {

using frame_model::Vec3;

struct AxesCase {
  const char* name;
  Vec3 to;  // the start is at the origin
  double roll;
  std::optional<Vec3> towards;
  Vec3 x, y, z;  // worked out by hand
};

std::ostream& operator<<(std::ostream& out, const AxesCase& c) { return out << c.name; }

class MemberAxes : public testing::TestWithParam<AxesCase> {};

TEST_P(MemberAxes, follow_the_convention) {
  const AxesCase& c = GetParam();
  frame_model::Model model;
  model.joints = {{"A", {0, 0, 0}, 1}, {"B", c.to, 2}};
  frame_model::Member member;
  member.name = "m";
  member.from = 0, member.to = 1;
  member.roll = c.roll;
  member.towards = c.towards;
  const frame_model::Axes axes = frame_model::member_axes(model, member);
  const Vec3 expected[3] = {c.x, c.y, c.z};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(axes.row[r][k], expected[r][k], 1e-12) << "row " << r << " component " << k;
}

const double h = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Directions, MemberAxes,
    testing::Values(
        // Z x X = Y, X x Y = Z
        AxesCase{"along_X", {5, 0, 0}, 0, {}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        // Z x Y = -X, Y x -X = Z
        AxesCase{"along_Y", {0, 5, 0}, 0, {}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        // parallel to Z: y' = X, Z x X = Y
        AxesCase{"along_Z", {0, 0, 5}, 0, {}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        // -Z x X = -Y
        AxesCase{"along_minus_Z", {0, 0, -5}, 0, {}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        // Z x -X = -Y, -X x -Y = Z
        AxesCase{"along_minus_X", {-5, 0, 0}, 0, {}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        // x' = (1,0,1)/sqrt2: Z x x' = (0,1,0)/sqrt2 -> Y; x' x Y = (-1,0,1)/sqrt2
        AxesCase{"rising_in_XZ", {3, 0, 3}, 0, {}, {h, 0, h}, {0, 1, 0}, {-h, 0, h}},
        // roll 90 about X: y' -> z' = Z, z' -> -y' = -Y
        AxesCase{"along_X_roll_90", {5, 0, 0}, 90, {}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        // roll 45 about X: y' = (Y + Z)/sqrt2, z' = (Z - Y)/sqrt2
        AxesCase{"along_X_roll_45", {5, 0, 0}, 45, {}, {1, 0, 0}, {0, h, h}, {0, -h, h}},
        // column with roll 90: y' = z'(roll 0) = Y, z' = -X
        AxesCase{"along_Z_roll_90", {0, 0, 5}, 90, {}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        // towards (2, 0, 7): projected normal to X gives Z; X x Z = -Y
        AxesCase{"along_X_towards_above", {5, 0, 0}, 0, Vec3{2, 0, 7}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        // towards (1, -3, 0): y' = -Y, X x -Y = -Z
        AxesCase{"along_X_towards_minus_Y", {5, 0, 0}, 0, Vec3{1, -3, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}}),
    [](const testing::TestParamInfo<AxesCase>& info) { return std::string(info.param.name); });

}  // namespace
