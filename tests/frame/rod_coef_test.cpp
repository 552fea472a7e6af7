#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "band/band.h"
#include "frame/rod_coef.h"
#include "frame_fixture.h"

namespace frame {
namespace {

using test::Rod;

// A rod turned out of every global plane: x' = (0.36, 0.48, 0.8),
// y' = (-0.8, 0.6, 0), z' = x' x y' = (-0.48, -0.64, 0.6).
Rod skew_rod() {
  Rod r;
  auto deg = [](double c) { return static_cast<float>(std::acos(c) * 180.0 / std::numbers::pi); };
  r.degrees = {deg(0.36), deg(0.48),  deg(0.8),   deg(-0.8), deg(0.6),
               deg(0.0),  deg(-0.48), deg(-0.64), deg(0.6)};
  r.Iy = 50.0f;
  r.Iz = 120.0f;
  r.l = 250.0f;
  return r;
}

FrameModel one_rod(const Rod& r) { return test::make_model({12, {r}, {}}); }

TEST(RodCoef, is_symmetric_in_its_code_positions) {
  const FrameModel m = one_rod(skew_rod());
  for (int I = 1; I <= 12; ++I)
    for (int J = 1; J <= 12; ++J) EXPECT_EQ(ROD_COEF(m, I, J, 1), ROD_COEF(m, J, I, 1)) << I << "," << J;
}

// K = T' k T formed as a full matrix product in double precision from the
// same terms and cosines: every closed form must agree with it.
TEST(RodCoef, closed_forms_equal_the_transformed_local_matrix) {
  const FrameModel m = one_rod(skew_rod());
  const RodTerms t = rod_terms(m, 1);
  const double l = m.RLEN[0];
  double k[12][12] = {};
  auto set = [&](int i, int j, double v) { k[i - 1][j - 1] = k[j - 1][i - 1] = v; };
  set(1, 1, t.EA_l), set(7, 7, t.EA_l), set(1, 7, -t.EA_l);
  set(4, 4, t.GJ_l), set(10, 10, t.GJ_l), set(4, 10, -t.GJ_l);
  set(2, 2, t.BZ), set(8, 8, t.BZ), set(2, 8, -t.BZ);
  set(2, 6, t.BZ * l / 2), set(2, 12, t.BZ * l / 2), set(6, 8, -t.BZ * l / 2), set(8, 12, -t.BZ * l / 2);
  set(6, 6, t.BZ * l * l / 3), set(12, 12, t.BZ * l * l / 3), set(6, 12, t.BZ * l * l / 6);
  set(3, 3, t.BY), set(9, 9, t.BY), set(3, 9, -t.BY);
  set(3, 5, -t.BY * l / 2), set(3, 11, -t.BY * l / 2), set(5, 9, t.BY * l / 2), set(9, 11, t.BY * l / 2);
  set(5, 5, t.BY * l * l / 3), set(11, 11, t.BY * l * l / 3), set(5, 11, t.BY * l * l / 6);
  double T[12][12] = {};
  for (int b = 0; b < 12; b += 3)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) T[b + r][b + c] = m.dcos(3 * r + c + 1, 1);
  double K[12][12] = {};
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j)
      for (int p = 0; p < 12; ++p)
        for (int q = 0; q < 12; ++q) K[i][j] += T[p][i] * k[p][q] * T[q][j];
  for (int I = 1; I <= 12; ++I)
    for (int J = I; J <= 12; ++J) {
      const double scale = std::sqrt(K[I - 1][I - 1] * K[J - 1][J - 1]);
      EXPECT_NEAR(ROD_COEF(m, I, J, 1), K[I - 1][J - 1], 1e-6 * scale) << I << "," << J;
    }
}

struct Entry {
  int I, J;
  double value;  // in terms of E, A, G, l, Jt, Iy, Iz
};

TEST(RodCoef, rod_along_x_shows_the_textbook_entries) {
  Rod r;  // along X
  const FrameModel m = one_rod(r);
  const double E = r.E, A = r.A, G = r.G, l = r.l, Jt = r.Jt, Iy = r.Iy, Iz = r.Iz;
  const Entry entries[] = {
      {1, 1, E * A / l},
      {2, 2, 12 * E * Iz / (l * l * l)},
      {3, 3, 12 * E * Iy / (l * l * l)},
      {4, 4, G * Jt / l},
      {5, 5, 4 * E * Iy / l},
      {6, 6, 4 * E * Iz / l},
      {2, 6, 6 * E * Iz / (l * l)},
      {3, 5, -6 * E * Iy / (l * l)},
      {1, 7, -E * A / l},
      {7, 7, E * A / l},
      {8, 12, -6 * E * Iz / (l * l)},
      {9, 11, 6 * E * Iy / (l * l)},
      {3, 11, -6 * E * Iy / (l * l)},
      {6, 8, -6 * E * Iz / (l * l)},
      {4, 10, -G * Jt / l},
      {5, 11, 2 * E * Iy / l},
      {6, 12, 2 * E * Iz / l},
      {12, 2, 6 * E * Iz / (l * l)},
  };
  for (const auto& e : entries)
    EXPECT_FLOAT_EQ(ROD_COEF(m, e.I, e.J, 1), static_cast<float>(e.value)) << e.I << "," << e.J;
}

// cos(90 degrees) is c = 7.5497901E-08, not 0: an axis-aligned rod couples the
// axial and the transverse directions by that much. By hand for the rod along
// X (direction cosines (1,c,c), (c,1,c), (c,c,1)) with E = 2.1E6, A = 10,
// l = 100, Iy = 50, Iz = 80: EA/l = 210000, BZ = 12 E Iz / l^3 = 2016, BY =
// 12 E Iy / l^3 = 1260, and
//   K(1,2) = 1 c EA/l + c 1 BZ + c c BY = c 212016 + c^2 1260 = 0.016006763,
//   K(1,3) = 1 c EA/l + c c BZ + c 1 BY = c 211260 + c^2 2016 = 0.015949687,
//   K(1,8) = -K(1,2) (the same directions at the other end).
TEST(RodCoef, right_angle_cosines_leave_small_couplings) {
  const FrameModel m = one_rod(Rod{});
  const RodTerms t = rod_terms(m, 1);
  EXPECT_EQ(t.EA_l, 210000.0f);
  EXPECT_EQ(t.BZ, 2016.0f);
  EXPECT_EQ(t.BY, 1260.0f);
  EXPECT_NEAR(ROD_COEF(m, 1, 2, 1), 0.016006763, 1e-9);
  EXPECT_NEAR(ROD_COEF(m, 1, 3, 1), 0.015949687, 1e-9);
  EXPECT_NEAR(ROD_COEF(m, 1, 8, 1), -0.016006763, 1e-9);
}

TEST(RodCoef, cube_of_the_length_is_not_rounded_before_the_division) {
  Rod r;
  r.l = 101.1f;  // l^3 needs more than 24 bits
  const FrameModel m = one_rod(r);
  // 12 E Iy / l^3 with l^3 rounded to single precision first would be 1219.31824.
  EXPECT_EQ(rod_terms(m, 1).BY, 1219.31836f);
}

TEST(RodPackedPos, is_the_band_position_of_a_full_12_by_12_matrix) {
  EXPECT_EQ(rod_packed_pos(1, 1), 1);
  EXPECT_EQ(rod_packed_pos(1, 12), 12);
  EXPECT_EQ(rod_packed_pos(2, 2), 13);
  EXPECT_EQ(rod_packed_pos(12, 12), 78);
  for (int I = 1; I <= 12; ++I)
    for (int J = I; J <= 12; ++J)
      EXPECT_EQ(rod_packed_pos(I, J), band::BAND_POS(I, J, 12, 11)) << I << "," << J;
}

}  // namespace
}  // namespace frame
