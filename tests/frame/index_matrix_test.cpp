/*
 * Checks the two scans made over the code numbers before assembly: ROD_BANDWIDTH, which derives
 * the half-width of the band, and find_bad_code, which looks for a code that would index outside
 * the unknowns. Both get a model from with_codes that holds nothing but counts and codes, since
 * neither test sets other rod data. Rods and positions count from 1 in the results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/index_matrix.h"
#include "frame_fixture.h"

namespace frame {
namespace {

using test::Codes;

FrameModel with_codes(std::int32_t NEQ, const std::vector<Codes>& rods) {
  FrameModel m;
  m.NEQ = NEQ;
  m.NROD = static_cast<std::int32_t>(rods.size());
  for (int L = 1; L <= m.NROD; ++L)
    for (int k = 1; k <= 12; ++k) m.ind(k, L) = rods[L - 1][k - 1];
  return m;
}

struct BandwidthCase {
  const char* what;
  std::vector<Codes> rods;
  std::int32_t JH, NMAX, without_codes;
};

TEST(RodBandwidth, spread_of_non_zero_codes_within_one_rod) {
  // JH is the largest difference between non-zero codes of one rod, but at least 1: codes 9 and 4
  // give 5, and a rod with the single code 40 gives 1.
  const BandwidthCase cases[] = {
      {"neighbouring codes only", {{5, 6, 0, 0, 0, 0, 6, 5, 0, 0, 0, 0}}, 1, 6, 0},
      {"all rods held", {Codes{}, Codes{}}, 1, 0, 2},
      {"zeros skipped, first code late", {{0, 0, 0, 0, 0, 9, 0, 4, 0, 0, 0, 0}}, 5, 9, 0},
      {"largest rod spread wins",
       {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {7, 8, 9, 0, 0, 0, 0, 0, 0, 0, 0, 30}},
       23,
       30,
       0},
      {"spread across rods does not count",
       {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
       1,
       40,
       0},
      {"held rod between numbered ones",
       {{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, Codes{}, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
       2,
       6,
       1},
  };
  for (const auto& c : cases) {
    // NEQ = 100 lies above the codes of these cases, so NMAX is seen to come from the codes and
    // not from NEQ.
    const Bandwidth bw = ROD_BANDWIDTH(with_codes(100, c.rods));
    EXPECT_EQ(bw.JH, c.JH) << c.what;
    EXPECT_EQ(bw.NMAX, c.NMAX) << c.what;
    EXPECT_EQ(bw.rods_without_codes, c.without_codes) << c.what;
  }
}

TEST(FindBadCode, reports_the_first_code_outside_zero_to_NEQ) {
  EXPECT_FALSE(find_bad_code(with_codes(12, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}})));
  // With NEQ = 11 the same codes fail at the last one, 12, while the zeros of rod 1 pass.
  const auto above = find_bad_code(with_codes(11, {Codes{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}));
  ASSERT_TRUE(above);
  EXPECT_EQ(above->rod, 2);
  EXPECT_EQ(above->position, 12);
  EXPECT_EQ(above->value, 12);
  // Both -3 and 40 are out of range; the earlier position must win.
  const auto negative = find_bad_code(with_codes(12, {{0, 0, -3, 0, 0, 0, 0, 0, 0, 0, 0, 40}}));
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->position, 3);
  EXPECT_EQ(negative->value, -3);
}

}  // namespace
}  // namespace frame
