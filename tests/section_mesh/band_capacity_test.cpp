// The band store at its capacity: a deck whose MM is exactly the store's size
// is accepted by `section-mesh check`, as by the solver, and the next band
// wider is refused by both. The decks are strips of two rows of nodes,
// numbered across (node 2i-1 below node 2i), which gives JH 2; swapping the
// numbers of node 1 and node m then widens the band to exactly m + 1 (node m's
// new number 1 shares a triangle with number m + 2) without changing the mesh.
// Every node of such a strip is on its contour, so the solver's stress
// function is 0 and its run ends in the division by the largest stress; what
// tells its verdict on the band is whether it reached the stress function.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "companion/solver_facts.h"
#include "tests/run_child.h"

namespace {

using testutil::ChildResult;
using testutil::ScratchDir;

// Columns i = 0 .. N/2-1 of 10 mm: node (i, bottom) numbered 2i+1, (i, top)
// 2i+2, before the swap; cells cut by the diagonal from bottom right to top
// left, both triangles counter-clockwise; every node is on the contour.
std::string strip_deck(int nodes, int swapped) {
  const int columns = nodes / 2;
  const auto number = [&](int label) { return label == 1 ? swapped : label == swapped ? 1 : label; };
  std::vector<double> y(nodes + 1), z(nodes + 1);
  for (int i = 0; i < columns; ++i) {
    y[number(2 * i + 1)] = y[number(2 * i + 2)] = 10.0 * i;
    z[number(2 * i + 2)] = 10.0;
  }
  std::ostringstream s;
  s << nodes << ' ' << 2 * (columns - 1) << '\n';
  for (const std::vector<double>* axis : {&y, &z}) {
    for (int n = 1; n <= nodes; ++n) s << (*axis)[n] << ' ';
    s << '\n';
  }
  for (int i = 0; i + 1 < columns; ++i) {
    const int b = 2 * i + 1, t = 2 * i + 2, b1 = 2 * i + 3, t1 = 2 * i + 4;
    s << number(b) << ' ' << number(b1) << ' ' << number(t) << ' ' << number(b1) << ' ' << number(t1) << ' '
      << number(t) << '\n';
  }
  s << nodes << '\n';
  for (int n = 1; n <= nodes; ++n) s << n << ' ';
  s << '\n';
  return s.str();
}

struct CapacityCase {
  const char* name;
  int nodes, swapped;
  bool report_only;
  const char* band_line;  // MM = N (JH+1) - JH (JH+1)/2, worked by hand
  bool fits;
};

std::ostream& operator<<(std::ostream& out, const CapacityCase& c) { return out << c.name; }

class BandCapacity : public testing::TestWithParam<CapacityCase> {};

TEST_P(BandCapacity, check_accepts_the_store_filled_exactly_and_agrees_with_the_solver) {
  const CapacityCase& c = GetParam();
  const ScratchDir dir;
  dir.write("VORLP1.DAT", strip_deck(c.nodes, c.swapped));
  std::vector<std::string> args = {"check", "VORLP1.DAT"};
  if (c.report_only) args.insert(args.begin(), "--report-only");
  const ChildResult check = testutil::run_child(SECTION_MESH_EXE, args, dir.path());
  EXPECT_NE(check.out.find(c.band_line), std::string::npos) << check.out;
  EXPECT_EQ(check.status, c.fits ? 0 : 1) << check.out;
  EXPECT_NE(check.out.find(c.fits ? "\nclean\n" : "\nnot clean\n"), std::string::npos) << check.out;
  testutil::run_child(c.report_only ? TORSION_REPORT_EXE : TORSION_EXE, {}, dir.path(), "1 1\n0\n");
  const std::string solved =
      recio::format_records(companion::torsion_formats().stress_function_heading, {}).front();
  EXPECT_EQ(dir.read("VORLP1.RES").find(solved) != std::string::npos, c.fits) << "the solver's verdict";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, BandCapacity,
    testing::Values(
        // 462 x 125 - 124 x 125 / 2 = 57750 - 7750 = 50000
        CapacityCase{"torsion_store_exactly_full", 462, 123, false, "JH 124, MM 50000 (capacity 50000)\n",
                     true},
        // 462 x 126 - 125 x 126 / 2 = 58212 - 7875 = 50337
        CapacityCase{"torsion_store_one_band_wider", 462, 124, false,
                     "JH 125, MM 50337 (capacity 50000): the band store does not fit\n", false},
        // 212 x 25 - 24 x 25 / 2 = 5300 - 300 = 5000
        CapacityCase{"report_only_store_exactly_full", 212, 23, true, "JH 24, MM 5000 (capacity 5000)\n",
                     true},
        // 212 x 26 - 25 x 26 / 2 = 5512 - 325 = 5187
        CapacityCase{"report_only_store_one_band_wider", 212, 24, true,
                     "JH 25, MM 5187 (capacity 5000): the band store does not fit\n", false}),
    [](const testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

}  // namespace
