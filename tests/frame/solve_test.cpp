#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "band/band.h"
#include "frame/end_forces.h"
#include "frame/index_matrix.h"
#include "frame_fixture.h"

namespace frame {
namespace {

using test::Frame;
using test::Rod;

// Agreement to four significant digits.
void expect_four_digits(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 5e-5 * std::abs(expected)) << what;
}

// A cantilever held at its start, laid along one global axis; the free end's
// unknowns are 1-6 in global directions. x_dir etc. name the unknown that
// lies along (or about) each local axis.
struct Orientation {
  const char* name;
  test::Angles degrees;
  int x_dir, y_dir, z_dir;  // global direction 1..3 of x', y', z'
};

TEST(Cantilever, tip_deflection_rotation_and_twist_match_beam_theory) {
  const Orientation orientations[] = {
      {"along X", test::ALONG_X, 1, 2, 3},
      {"along Y", test::ALONG_Y, 2, 3, 1},
      {"along Z", test::ALONG_Z, 3, 1, 2},
  };
  const double P = 100.0, Q = 40.0, T = 2500.0;  // load along y', along z', torque about x'
  for (const auto& o : orientations) {
    SCOPED_TRACE(o.name);
    Rod r;
    r.degrees = o.degrees;
    r.codes = test::cantilever_codes(1);
    std::vector<float> loads(6, 0.0f);
    loads[o.y_dir - 1] = static_cast<float>(P);
    loads[o.z_dir - 1] = static_cast<float>(Q);
    loads[3 + o.x_dir - 1] = static_cast<float>(T);
    FrameModel m = test::make_model({6, {r}, loads});
    ASSERT_EQ(test::assemble_and_solve(m), 0);
    const double E = r.E, G = r.G, l = r.l, Jt = r.Jt, Iy = r.Iy, Iz = r.Iz;
    auto u = [&](int dir) { return m.PVEC[dir - 1]; };
    auto theta = [&](int dir) { return m.PVEC[3 + dir - 1]; };
    expect_four_digits(u(o.y_dir), P * l * l * l / (3 * E * Iz), "deflection along y'");
    expect_four_digits(theta(o.z_dir), P * l * l / (2 * E * Iz), "rotation about z'");
    expect_four_digits(u(o.z_dir), Q * l * l * l / (3 * E * Iy), "deflection along z'");
    expect_four_digits(theta(o.y_dir), -Q * l * l / (2 * E * Iy), "rotation about y'");
    expect_four_digits(theta(o.x_dir), T * l / (G * Jt), "twist about x'");
  }
}

TEST(FrameSolve, single_unknown_is_rejected_and_leaves_the_load) {
  Rod r;
  r.codes[7] = 1;  // only the tip's translation along Y
  FrameModel m = test::make_model({1, {r}, {123.0f}});
  EXPECT_EQ(test::assemble_and_solve(m), -1);
  EXPECT_EQ(m.PVEC[0], 123.0f);
}

// Both ends free to slide along the rod and nothing else holds it: the
// factorisation meets a zero pivot, and the loads stay as the displacements.
TEST(FrameSolve, mechanism_fails_with_the_load_left_in_place) {
  Rod r;
  r.E = 1.6e6f, r.A = 10.0f, r.l = 100.0f;  // EA/l = 400^2, so the pivot is exactly 0
  r.codes[0] = 1;
  r.codes[6] = 2;
  FrameModel m = test::make_model({2, {r}, {5.0f, -7.0f}});
  EXPECT_EQ(test::assemble_and_solve(m), -1);
  EXPECT_EQ(m.PVEC[0], 5.0f);
  EXPECT_EQ(m.PVEC[1], -7.0f);
  const auto F = ROD_END_FORCES(m, 1);  // computed from the loads as they stand
  EXPECT_NE(F[0], 0.0f);
}

// 17 cantilevers side by side number all 100 unknowns; exchanging two code
// numbers between rods 1 and 9 widens the band to 51.
Frame hundred_unknowns() {
  Frame f;
  f.NEQ = 100;
  f.loads.assign(100, 0.0f);
  for (int L = 1; L <= 17; ++L) {
    Rod r;
    r.l = 50.0f + 5.0f * L;
    r.codes = test::cantilever_codes(static_cast<std::int16_t>(6 * (L - 1) + 1));
    if (L == 17) r.codes = {0, 0, 0, 0, 0, 0, 97, 98, 99, 0, 0, 100};  // rotations X, Y held
    f.rods.push_back(r);
    f.loads[6 * (L - 1) + 1] = 10.0f * L;  // along Y at each tip
  }
  std::swap(f.rods[0].codes[11], f.rods[8].codes[9]);  // codes 6 and 52
  return f;
}

TEST(FrameSolve, band_of_51_with_100_unknowns_solves_normally) {
  const Frame f = hundred_unknowns();
  FrameModel m = test::make_model(f);
  const Bandwidth bw = ROD_BANDWIDTH(m);
  EXPECT_EQ(bw.JH, 51);
  EXPECT_EQ(bw.NMAX, 100);
  EXPECT_EQ(band::band_size(100, 51), 3874);
  ASSERT_EQ(test::assemble_and_solve(m), 0);
  for (int L = 1; L <= 17; ++L) {
    const Rod& r = f.rods[L - 1];
    const double l = r.l, P = 10.0 * L;
    expect_four_digits(m.PVEC[6 * (L - 1) + 1], P * l * l * l / (3.0 * r.E * r.Iz), "tip deflection");
  }
}

TEST(FrameSolve, zero_loads_give_zero_displacements_and_forces) {
  Rod r;
  r.codes = test::cantilever_codes(1);
  FrameModel m = test::make_model({6, {r}, std::vector<float>(6, 0.0f)});
  ASSERT_EQ(test::assemble_and_solve(m), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m.PVEC[i], 0.0f);
  for (float f : ROD_END_FORCES(m, 1)) EXPECT_EQ(f, 0.0f);
}

}  // namespace
}  // namespace frame
