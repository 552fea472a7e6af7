#include <gtest/gtest.h>

#include <vector>

#include "band/band.h"
#include "frame/assemble_rods.h"
#include "frame/index_matrix.h"
#include "frame/rod_coef.h"
#include "frame_fixture.h"

namespace frame {
namespace {

using test::Frame;
using test::Rod;

// An L-shaped frame: rod 1 along X held at its start, rod 2 along Y from the
// joint (unknowns 1-6) to a free end (7-12), with its section turned 30
// degrees so that no coefficient vanishes by symmetry.
Frame l_frame() {
  Rod r1;
  r1.codes = test::cantilever_codes(1);
  Rod r2;
  r2.degrees = {90, 0, 90, 30, 90, 60, 60, 90, 150};
  for (int k = 0; k < 12; ++k) r2.codes[k] = static_cast<std::int16_t>(k + 1);
  return {12, {r1, r2}, std::vector<float>(12, 0.0f)};
}

// K(i, j) summed over every pair of code positions, as a full matrix.
std::vector<std::vector<float>> dense_matrix(const FrameModel& m) {
  std::vector<std::vector<float>> K(m.NEQ + 1, std::vector<float>(m.NEQ + 1, 0.0f));
  for (int L = 1; L <= m.NROD; ++L)
    for (int a = 1; a <= 12; ++a)
      for (int b = 1; b <= 12; ++b) {
        const int i = m.ind(a, L), j = m.ind(b, L);
        if (i != 0 && j != 0) K[i][j] += ROD_COEF(m, a, b, L);
      }
  return K;
}

void expect_band_store_holds(const FrameModel& m, std::int32_t JH) {
  const auto K = dense_matrix(m);
  for (int i = 1; i <= m.NEQ; ++i)
    for (int j = i; j <= m.NEQ; ++j) {
      if (j - i > JH) {
        EXPECT_EQ(K[i][j], 0.0f) << "outside the band " << i << "," << j;
        EXPECT_EQ(band::band_coefficient(m.GK.data(), i, j, m.NEQ, JH), 0.0f);
      } else {
        EXPECT_EQ(m.GK[band::BAND_POS(i, j, m.NEQ, JH) - 1], K[i][j]) << i << "," << j;
        EXPECT_EQ(band::band_coefficient(m.GK.data(), i, j, m.NEQ, JH), K[i][j]);
      }
    }
}

TEST(AssembleRods, band_store_holds_the_sum_of_the_rod_matrices) {
  FrameModel m = test::make_model(l_frame());
  const std::int32_t JH = ROD_BANDWIDTH(m).JH;
  ASSERT_EQ(JH, 11);
  m.GK.fill(99.0f);  // assembly starts from zero
  ASSEMBLE_RODS(m, JH, band::band_size(m.NEQ, JH));
  expect_band_store_holds(m, JH);
  // The joint's diagonal takes both rods: the axial stiffness of rod 1 and
  // the bending stiffness of rod 2 along X.
  EXPECT_FLOAT_EQ(m.GK[0], ROD_COEF(m, 7, 7, 1) + ROD_COEF(m, 1, 1, 2));
}

TEST(AssembleRods, held_start_end_contributes_only_the_free_block) {
  Rod r;
  r.codes = test::cantilever_codes(1);
  FrameModel m = test::make_model({6, {r}, {}});
  ASSEMBLE_RODS(m, 5, band::band_size(6, 5));
  for (int i = 1; i <= 6; ++i)
    for (int j = i; j <= 6; ++j)
      EXPECT_EQ(m.GK[band::BAND_POS(i, j, 6, 5) - 1], ROD_COEF(m, i + 6, j + 6, 1)) << i << "," << j;
}

// Two code positions sharing one unknown add both orders of their pair.
TEST(AssembleRods, shared_unknown_within_a_rod_adds_both_orders) {
  Rod r;
  r.degrees = {0, 90, 90, 90, 30, 60, 90, 120, 30};
  r.codes = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
  FrameModel m = test::make_model({2, {r}, {}});
  ASSEMBLE_RODS(m, 1, band::band_size(2, 1));
  EXPECT_EQ(m.GK[0],
            ROD_COEF(m, 1, 1, 1) + ROD_COEF(m, 1, 2, 1) + ROD_COEF(m, 2, 1, 1) + ROD_COEF(m, 2, 2, 1));
  EXPECT_EQ(m.GK[1], ROD_COEF(m, 1, 12, 1) + ROD_COEF(m, 2, 12, 1));
  EXPECT_EQ(m.GK[2], ROD_COEF(m, 12, 12, 1));
}

// Five unknowns with a band of 2: rows of 3, 3, 3, 2 and 1 coefficients.
TEST(AssembleRods, coefficients_land_at_their_band_positions) {
  Rod a, b;
  a.codes = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  b.codes = {0, 0, 0, 0, 0, 0, 3, 4, 5, 0, 0, 0};
  FrameModel m = test::make_model({5, {a, b}, {}});
  const std::int32_t JH = ROD_BANDWIDTH(m).JH;
  ASSERT_EQ(JH, 2);
  const std::int32_t MM = band::band_size(5, JH);
  ASSERT_EQ(MM, 12);
  ASSEMBLE_RODS(m, JH, MM);
  struct At {
    int position;
    float value;
  };
  const At expected[] = {
      {1, ROD_COEF(m, 1, 1, 1)},
      {9, ROD_COEF(m, 7, 9, 2)},                         // K(3,5)
      {7, ROD_COEF(m, 3, 3, 1) + ROD_COEF(m, 7, 7, 2)},  // K(3,3), both rods
      {10, ROD_COEF(m, 8, 8, 2)},                        // K(4,4)
      {11, ROD_COEF(m, 8, 9, 2)},                        // K(4,5)
      {12, ROD_COEF(m, 9, 9, 2)},                        // K(5,5)
  };
  for (const auto& e : expected) EXPECT_EQ(m.GK[e.position - 1], e.value) << e.position;
}

}  // namespace
}  // namespace frame
