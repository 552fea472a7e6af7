// The numerical routines of the torsion solver on small meshes whose results
// are known exactly or to seven digits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "band/band.h"
#include "square_fixture.h"
#include "torsion/assemble.h"
#include "torsion/stress.h"
#include "torsion/tri_coef.h"

namespace torsion {
namespace {

using testing::model_of;
using testing::square5;

struct Messages {
  std::vector<int> triangles;
  ElementCheck check() {
    return [this](std::int32_t e) { triangles.push_back(e); };
  }
};

struct Assembled {
  TorsionModel model;
  std::int32_t JH = 0, MM = 0;
  std::vector<float> GK, PHI;
  Messages messages;
  explicit Assembled(const TorsionModel& m) : model(m) {
    JH = HALF_BANDWIDTH(model);
    MM = band::band_size(model.NNODE, JH);
    GK.assign(MM, -1.0f);
    PHI.assign(model.NNODE, -1.0f);
    ASSEMBLE_TRI(model, JH, MM, GK.data(), PHI.data(), messages.check());
  }
};

TEST(TriCoef, right_triangle_coefficients_and_area) {
  const TorsionModel m = model_of({{0, 0}, {10, 0}, {0, 10}}, {1, 2, 3}, {1});
  const float expected[3][3] = {{1.0f, -0.5f, -0.5f}, {-0.5f, 0.5f, 0.0f}, {-0.5f, 0.0f, 0.5f}};
  Messages messages;
  for (int k = 1; k <= 3; ++k)
    for (int l = 1; l <= 3; ++l) {
      const TriCoef c = TRI_COEF(m, k, l, 1, messages.check());
      EXPECT_EQ(c.KE, expected[k - 1][l - 1]) << k << l;
      EXPECT_EQ(c.AREA, 50.0f);
    }
  EXPECT_TRUE(messages.triangles.empty());
}

TEST(TriCoef, scaling_keeps_coefficients) {
  const TorsionModel a = model_of({{1, 2}, {7, 3}, {2, 9}}, {1, 2, 3}, {1});
  const TorsionModel b = model_of({{4, 8}, {28, 12}, {8, 36}}, {1, 2, 3}, {1});
  Messages messages;
  for (int k = 1; k <= 3; ++k)
    for (int l = 1; l <= 3; ++l) {
      EXPECT_FLOAT_EQ(TRI_COEF(a, k, l, 1, messages.check()).KE, TRI_COEF(b, k, l, 1, messages.check()).KE);
    }
  EXPECT_EQ(TRI_COEF(b, 1, 1, 1, messages.check()).AREA, 16 * TRI_COEF(a, 1, 1, 1, messages.check()).AREA);
}

TEST(TriCoef, clockwise_triangle_is_reported_on_every_call_with_the_same_coefficients) {
  const TorsionModel ccw = model_of({{0, 0}, {10, 0}, {3, 7}}, {1, 2, 3}, {1});
  const TorsionModel cw = model_of({{0, 0}, {10, 0}, {3, 7}}, {1, 3, 2}, {1});
  Messages quiet, loud;
  // Local positions 2 and 3 swap with the listing order.
  const int swap[3] = {1, 3, 2};
  for (int k = 1; k <= 3; ++k)
    for (int l = 1; l <= 3; ++l) {
      const TriCoef a = TRI_COEF(ccw, k, l, 1, quiet.check());
      const TriCoef b = TRI_COEF(cw, swap[k - 1], swap[l - 1], 1, loud.check());
      EXPECT_EQ(a.KE, b.KE);
      EXPECT_EQ(a.AREA, b.AREA);
    }
  EXPECT_TRUE(quiet.triangles.empty());
  EXPECT_EQ(loud.triangles, std::vector<int>(9, 1));
}

// The 10 mm square with its centre, by hand: each of the four triangles (two
// corners and the centre) has |A| = 25 mm**2, b and c of +-5 and 10 mm, so
// KE = 1 at the centre, 0.5 at a corner, -0.5 corner-centre and 0 between the
// two corners. Assembled: a corner's diagonal 0.5 + 0.5 = 1, the centre's
// 4 x 1 = 4, each corner-centre coupling -0.5 - 0.5 = -1. The element load is
// q = 25 x 2792.52783 / 3 = 23271.065: a corner takes 2q = 46542.13, the
// centre 4q = 93084.26.
TEST(Assemble, square_band_store_and_load) {
  Assembled a(square5());
  EXPECT_EQ(a.JH, 4);
  EXPECT_EQ(a.MM, 15);
  EXPECT_EQ(a.GK, (std::vector<float>{1, 0, 0, 0, -1, 1, 0, 0, -1, 1, 0, -1, 1, -1, 4}));
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(a.PHI[i], 46542.13f);
  EXPECT_FLOAT_EQ(a.PHI[4], 93084.26f);
  EXPECT_EQ(a.PHI[4], a.PHI[0] + a.PHI[0]);  // the same rounded load added twice
  EXPECT_TRUE(a.messages.triangles.empty());
}

TEST(Assemble, contour_condition_scales_diagonal_and_clears_load) {
  Assembled a(square5());
  CONTOUR_BC(a.model, a.JH, a.GK.data(), a.PHI.data());
  EXPECT_EQ(a.GK, (std::vector<float>{10000, 0, 0, 0, -1, 10000, 0, 0, -1, 10000, 0, -1, 10000, -1, 4}));
  EXPECT_EQ(a.PHI, (std::vector<float>{0, 0, 0, 0, a.PHI[4]}));
}

TEST(Assemble, contour_node_listed_twice_is_scaled_twice) {
  TorsionModel m = square5();
  m.ICONT[4] = 2;
  m.NCONT = 5;
  Assembled a(m);
  CONTOUR_BC(a.model, a.JH, a.GK.data(), a.PHI.data());
  EXPECT_EQ(a.GK[band::BAND_POS(2, 2, 5, 4) - 1], 1.0E8f);
}

TEST(Assemble, pairs_ordered_by_node_number_not_by_position) {
  // Triangle listed 5, 1, 2: the off-diagonal terms still land in the upper band once each.
  const TorsionModel m = model_of({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}}, {5, 1, 2}, {1});
  Assembled a(m);
  const TorsionModel ordered = model_of({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}}, {1, 2, 5}, {1});
  Assembled b(ordered);
  EXPECT_EQ(a.GK, b.GK);
  EXPECT_EQ(band::band_coefficient(a.GK.data(), 1, 5, 5, 4), -0.5f);
  EXPECT_EQ(band::band_coefficient(a.GK.data(), 5, 5, 5, 4), 1.0f);
}

TEST(BandWidth, is_largest_difference_within_a_triangle_and_at_least_one) {
  struct Case {
    std::initializer_list<int> triangles;
    int JH;
  };
  for (const Case& c :
       {Case{{1, 2, 3}, 2}, Case{{1, 1, 1}, 1}, Case{{2, 7, 4, 1, 2, 3}, 5}, Case{{3, 3, 4}, 1}}) {
    const TorsionModel m =
        model_of({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {3, 0}}, c.triangles, {1});
    EXPECT_EQ(HALF_BANDWIDTH(m), c.JH);
  }
}

// After the contour condition the corner rows read 10000 PHIc - PHI5 = 0 and
// the centre row 4 PHI5 - 4 PHIc = 4q, so PHI5 = q / (1 - 1/10000) =
// 23273.39 and PHIc = PHI5 / 10000 = 2.327339.
TEST(Solve, square_stress_function) {
  Assembled a(square5());
  CONTOUR_BC(a.model, a.JH, a.GK.data(), a.PHI.data());
  int IER = 99;
  band::BAND_SOLVE(a.PHI.data(), a.GK.data(), 5, 1, a.JH, 1, IER);
  EXPECT_EQ(IER, 0);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a.PHI[i], 2.327339f, 5e-7);
  EXPECT_NEAR(a.PHI[4], 23273.39f, 0.005);
}

// In metres each triangle's gradient is 0.01 m (PHI5 - PHIc) / (2 x 25E-6 m**2)
// = 4.654213E6 Pa across its outer edge and 0 along it; a corner averages its
// two triangles, one per axis: TXY, TXZ = +-2.327106 MPa, 0 at the centre,
// where the four cancel. TAUMAX = 2.327106 sqrt 2 = 3.291026; TORQ = 4 (2
// PHIc + PHI5) x 2 x 25E-6 / 3 = 1.551870 N*m; TINERT = TORQ x 1.8 / 8 / pi x
// 1E-8 = 1.111445E-09 m**4; TMOD = TORQ / TAUMAX x 1E-6 = 4.715460E-07 m**3.
TEST(Stress, square_stresses_and_section_constants) {
  Assembled a(square5());
  CONTOUR_BC(a.model, a.JH, a.GK.data(), a.PHI.data());
  int IER = 99;
  band::BAND_SOLVE(a.PHI.data(), a.GK.data(), 5, 1, a.JH, 1, IER);
  MaxStress max{};
  const StressResult s = TRI_STRESS(a.model, a.PHI.data(), [&](const MaxStress& m) { max = m; });
  const float txy[] = {2.327106f, 2.327106f, -2.327106f, -2.327106f, 0};
  const float txz[] = {-2.327106f, 2.327106f, 2.327106f, -2.327106f, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(s.TXY[i], txy[i], 1e-6) << i;
    EXPECT_NEAR(s.TXZ[i], txz[i], 1e-6) << i;
  }
  EXPECT_EQ(max.IMAX, 4);  // the four corners tie: the last one wins
  EXPECT_NEAR(max.TAUMAX, 3.291026f, 1e-6);
  EXPECT_NEAR(s.TORQ, 1.551870f, 1e-6);
  EXPECT_NEAR(s.TINERT, 1.111445E-09f, 1e-15);
  EXPECT_NEAR(s.TMOD, 4.715460E-07f, 1e-13);
}

TEST(Stress, clockwise_triangle_flips_its_element_stresses_but_not_the_torque) {
  TorsionModel m = square5();
  m.node(2, 1) = 5;
  m.node(3, 1) = 2;  // first triangle listed 1, 5, 2
  Assembled a(m);
  EXPECT_EQ(a.messages.triangles, std::vector<int>(6, 1));
  CONTOUR_BC(a.model, a.JH, a.GK.data(), a.PHI.data());
  int IER = 99;
  band::BAND_SOLVE(a.PHI.data(), a.GK.data(), 5, 1, a.JH, 1, IER);
  MaxStress max{};
  const StressResult s = TRI_STRESS(a.model, a.PHI.data(), [&](const MaxStress& mx) { max = mx; });
  for (int i : {0, 1, 4}) EXPECT_NEAR(s.TXY[i], -2.327106f, 1e-6) << i;
  EXPECT_NEAR(s.TORQ, 1.551870f, 1e-6);
  EXPECT_NEAR(max.TAUMAX, 3.291026f, 1e-6);
}

TEST(Stress, node_mean_ignores_triangle_size) {
  // Two triangles share the edge 1-2; node 1 gets the plain mean of both.
  const TorsionModel m = model_of({{0, 0}, {10, 0}, {0, 1}, {0, -100}}, {1, 2, 3, 1, 4, 2}, {3});
  const std::vector<float> PHI = {1000, 0, 0, 0};
  const StressResult s = TRI_STRESS(m, PHI.data(), [](const MaxStress&) {});
  // Small triangle: dPHI/dz = -1000/0.001 Pa; large: dPHI/dz = 1000/0.1.
  EXPECT_NEAR(s.TXY[0], (-1.0e6f + 1.0e4f) / 2 * 1e-6f, 1e-6);
}

}  // namespace
}  // namespace torsion
