// Element stresses from the stress function, and the patch recovery of the
// nodal stresses: exact where the fields are linear, and close to the
// closed-form largest stress on meshed sections where the report's nodal
// mean reads low.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "section-results/element_gradients.h"
#include "section-results/patch_recovery.h"
#include "section-results/results.h"
#include "section-results/torsion_run.h"
#include "tests/section_results/run_fixture.h"

namespace section_results {
namespace {

using testing::kSquare5;

companion::Deck deck_of(const std::string& text) { return companion::read_deck_text(text); }

// A 5 x 4-cell rectangle (mm) with its interior nodes moved off the grid, so
// that no patch is symmetric.
companion::Deck irregular_deck() {
  companion::Deck deck = deck_of(testing::grid_input(50, 40, 5, 4));
  const std::vector<bool> boundary = boundary_nodes(deck);
  for (int n = 0; n < deck.nnode(); ++n)
    if (!boundary[n]) {
      deck.nodes[n].y += 2.5 * std::sin(1.7 * n);
      deck.nodes[n].z += 2.0 * std::cos(2.3 * n);
    }
  return deck;
}

// PHI = 1000 + 2e6 y + 3e6 z (N/m, y and z in metres): TXY = dPHI/dz = 3e6 Pa
// = 3 MPa and TXZ = -dPHI/dy = -2 MPa on every triangle, whichever way its
// nodes run; the solver's nodal mean takes a clockwise triangle with the
// opposite sign (node 1 of the square: two triangles, (-3 + 3)/2 = 0).
TEST(ElementShear, linear_stress_function_gives_its_gradient_on_every_triangle) {
  std::string clockwise = kSquare5;
  clockwise.replace(clockwise.find("1 2 5"), 5, "1 5 2");
  for (const std::string& text : {kSquare5, clockwise}) {
    const companion::Deck deck = deck_of(text);
    std::vector<double> PHI;
    for (const companion::Point& p : deck.nodes) PHI.push_back(1000 + 2e6 * p.y * 1e-3 + 3e6 * p.z * 1e-3);
    for (const Shear& s : element_shear(deck, PHI)) {
      EXPECT_NEAR(s.txy, 3.0, 1e-12);
      EXPECT_NEAR(s.txz, -2.0, 1e-12);
    }
    const std::vector<Shear> means = companion::nodal_stresses(deck, PHI);
    EXPECT_NEAR(means[0].txy, text == kSquare5 ? 3.0 : 0.0, 1e-12);
    EXPECT_NEAR(means[2].txy, 3.0, 1e-12);  // node 3 is in no clockwise triangle
  }
  EXPECT_EQ(badly_oriented_triangles(deck_of(clockwise)), std::vector<int>{0});
}

// Element values that are a linear function of the centroid are fitted
// exactly by every patch, so every node, interior, edge or corner, gets the
// function's own value there.
TEST(PatchRecovery, reproduces_a_linear_field_at_every_node) {
  const companion::Deck deck = irregular_deck();
  auto field = [](double y, double z) { return Shear{1 + 0.2 * y - 0.1 * z, -2 + 0.05 * y + 0.3 * z}; };
  std::vector<Shear> element;
  for (const companion::Triangle& t : deck.triangles) {
    double y = 0, z = 0;
    for (int n : t) y += deck.nodes[n].y / 3, z += deck.nodes[n].z / 3;
    element.push_back(field(y, z));
  }
  const std::vector<Shear> nodal = recover_nodal_shear(deck, element);
  for (int n = 0; n < deck.nnode(); ++n) {
    const Shear exact = field(deck.nodes[n].y, deck.nodes[n].z);
    EXPECT_NEAR(nodal[n].txy, exact.txy, 1e-9) << "node " << n + 1;
    EXPECT_NEAR(nodal[n].txz, exact.txz, 1e-9) << "node " << n + 1;
  }
}

// The largest shear stress of a rectangle b x a (b the shorter side), at the
// middle of its longer sides: tau = k G theta b with
//   k = 1 - 8/pi^2 sum over odd n of 1 / (n^2 cosh(n pi a / (2 b)))
// (the series solution of the Prandtl stress function). For the square k =
// 0.6753, for a 2:1 rectangle k = 0.9301. For a solid circle of radius R the
// stress grows linearly to tau = G theta R at the rim.
double rectangle_k(double a_over_b) {
  double sum = 0;
  for (int n = 1; n < 40; n += 2) sum += 1 / (n * n * std::cosh(n * M_PI * a_over_b / 2));
  return 1 - 8 / (M_PI * M_PI) * sum;
}
constexpr double kGTheta = 80000.0 * 0.0174533;  // MPa per metre: G theta

struct PeakCase {
  const char* name;
  const char* example;  // examples/torsion/<example>, or "" to solve the 15 x 15-cell square
  double exact_MPa;
  double report_low, report_high;  // the report's maximum over the exact value
};
void PrintTo(const PeakCase& c, std::ostream* os) { *os << c.name; }

class RecoveredPeak : public ::testing::TestWithParam<PeakCase> {};

TEST_P(RecoveredPeak, is_within_five_percent_of_the_closed_form) {
  const PeakCase& c = GetParam();
  std::string deck, report;
  if (*c.example) {
    deck = testing::file_text(testing::example_dir(c.example) / "VORLP1.DAT");
    report = testing::file_text(testing::example_dir(c.example) / "expected" / "VORLP1.RES");
  } else {
    deck = testing::grid_input(15, 15, 15, 15);
    report = testing::SolvedRun(deck).report();
  }
  const SectionResults r = make_results(make_run(deck_of(deck), report, "VORLP1.RES"), Loading{});
  EXPECT_NEAR(r.max_shear_recovered.tau_MPa / c.exact_MPa, 1.0, 0.05) << r.max_shear_recovered.tau_MPa;
  EXPECT_GE(r.max_shear.tau_MPa / c.exact_MPa, c.report_low);
  EXPECT_LE(r.max_shear.tau_MPa / c.exact_MPa, c.report_high);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, RecoveredPeak,
    ::testing::Values(PeakCase{"square_15_by_15_cells", "", rectangle_k(1) * kGTheta * 0.015, 0.88, 0.93},
                      PeakCase{"rectangle_20_by_40", "rectangle20x40", rectangle_k(2) * kGTheta * 0.020, 0.85,
                               0.95},
                      PeakCase{"circle_radius_10", "circle", kGTheta * 0.010, 0.85, 0.97}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecoveredPeak, square_series_gives_the_known_factor) {
  EXPECT_NEAR(rectangle_k(1), 0.675, 0.001);
  EXPECT_NEAR(rectangle_k(2), 0.930, 0.001);
}

}  // namespace
}  // namespace section_results
