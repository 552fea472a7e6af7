// The stresses give back the actions they come from (their resultants over
// the section), turn with the section and the actions, and the shear
// functions' resultant passes through the shear centre when nu = 0.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "companion/section_engine/elements.h"
#include "companion/section_engine/section_stresses.h"
#include "companion/section_engine/shear_stress.h"
#include "tests/section_engine/test_sections.h"

namespace companion::section_engine {
namespace {

// The resultants of the stresses of the finite-element solution itself,
// integrated by the elements' quadrature: N = int sigma, My = int sigma z',
// Mz = -int sigma y' (about the centroid), Vy = int tau_xy, Vz = int tau_xz,
// T = int ((y - yS) tau_xz - (z - zS) tau_xy); moments in N m.
Actions resultants(const SectionAnalysis& a, const Actions& actions) {
  const NormalStressPlane plane = normal_stress_plane(a.transformed, actions);
  const ShearLoading loading = shear_loading(a.solution, actions);
  const Point c = a.solution.integrals.centroid, S = a.solution.shear_centre, o = plane.centroid;
  Actions r;
  for (int e = 0; e < static_cast<int>(a.mesh.elements.size()); ++e) {
    const ElementNodes x = element_nodes(a.mesh, e, c);
    const double n = a.solution.weights[a.mesh.material_of(e)].axial;
    for (const QuadraturePoint& q : triangle_rule()) {
      const MappedPoint p = map_point(x, a.mesh.order, q.xi, q.eta, q.w);
      const Point X{p.x.y + c.y, p.x.z + c.z};
      const double sigma = n * plane.at(X);
      const Point tau = shear_stress_in_element(a.mesh, a.solution, loading, e, p);
      r.N += p.dA * sigma;
      r.My += p.dA * sigma * (X.z - o.z) / 1000;
      r.Mz -= p.dA * sigma * (X.y - o.y) / 1000;
      r.Vy += p.dA * tau.y;
      r.Vz += p.dA * tau.z;
      r.T += p.dA * ((X.y - S.y) * tau.z - (X.z - S.z) * tau.y) / 1000;
    }
  }
  return r;
}

struct EquilibriumCase {
  const char* name;
  Section section;
  double nu;
  // sigma comes from the exact outline, the integral from the mesh: on a
  // polygon the two agree to rounding; where six-node sides stand in for
  // arcs, the mesh's moments of area carry their own small error.
  double sigma_tolerance;
};

class Equilibrium : public ::testing::TestWithParam<EquilibriumCase> {};

TEST_P(Equilibrium, stresses_give_back_every_action_to_1e_6) {
  AnalysisOptions options;
  options.nu = GetParam().nu;
  const SectionAnalysis a = analyse_section(GetParam().section, options);
  const Actions act{"", 3e4, -2e3, 5e3, 0.4, 6, -1.5};
  const Actions r = resultants(a, act);
  const double t = GetParam().sigma_tolerance;
  EXPECT_NEAR(r.N, act.N, t * std::abs(act.N));
  EXPECT_NEAR(r.Vy, act.Vy, 1e-6 * std::abs(act.Vy));
  EXPECT_NEAR(r.Vz, act.Vz, 1e-6 * std::abs(act.Vz));
  EXPECT_NEAR(r.T, act.T, 1e-6 * std::abs(act.T));
  EXPECT_NEAR(r.My, act.My, t * std::abs(act.My));
  EXPECT_NEAR(r.Mz, act.Mz, t * std::abs(act.Mz));
}

INSTANTIATE_TEST_SUITE_P(
    Sections, Equilibrium,
    ::testing::Values(
        EquilibriumCase{"unequal_angle",
                        single(polygon_loop({{0, 0}, {50, 0}, {50, 10}, {10, 10}, {10, 100}, {0, 100}})), 0.3,
                        1e-6},
        EquilibriumCase{"holed_angle_with_a_root_fillet", holed_angle(), 0.25, 1e-4},
        EquilibriumCase{
            "zed",
            single(polygon_loop(
                {{-60, -100}, {4, -100}, {4, 92}, {60, 92}, {60, 100}, {-4, 100}, {-4, -92}, {-60, -92}})),
            0.0, 1e-6}),
    [](const auto& info) { return std::string(info.param.name); });

// For nu = 0 the shear functions' stress is a gradient, and its torque about
// the centroid, -int grad chi . grad w = -int (alpha y + beta z) w, puts its
// resultant on the shear centre (warping_solution.h); nu > 0 moves it off.
TEST(FlexuralCentre, is_the_shear_centre_when_nu_is_0) {
  const Section c = channel(160, 70, 7.5, 11.5);
  AnalysisOptions options;
  options.nu = 0.0;
  const WarpingSolution s = analyse_section(c, options).solution;
  EXPECT_NEAR(s.flexural_centre.y, s.shear_centre.y, 1e-9 * 160);
  EXPECT_NEAR(s.flexural_centre.z, s.shear_centre.z, 1e-9 * 160);
  options.nu = 0.3;
  const WarpingSolution p = analyse_section(c, options).solution;
  EXPECT_GT(std::abs(p.flexural_centre.y - p.shear_centre.y), 1e-6 * 160);
  EXPECT_NEAR(p.flexural_centre.z, p.shear_centre.z, 1e-9 * 160);  // on the axis of symmetry
}

// Turning the section and its actions together (forces and moment vectors
// turned, N and T kept) leaves the largest stresses as they were and turns
// where they lie.
TEST(Turned, section_and_actions_keep_their_largest_stresses) {
  const Motion m{0.7, {30, -12}};
  const Actions act{"", 2e4, 3e3, -1e3, 2, 150, -80};
  const double c = std::cos(m.theta), s = std::sin(m.theta);
  const Actions turned{"",
                       act.N,
                       c * act.Vy - s * act.Vz,
                       s * act.Vy + c * act.Vz,
                       act.T,
                       c * act.My - s * act.Mz,
                       s * act.My + c * act.Mz};
  AnalysisOptions options;
  options.shear_stresses = true;
  const ActionStresses a = stresses_under(stress_model(analyse_section(holed_angle(), options)), act);
  const ActionStresses b =
      stresses_under(stress_model(analyse_section(moved(holed_angle(), m), options)), turned);
  EXPECT_NEAR(b.section.normal.value, a.section.normal.value, 1e-9 * std::abs(a.section.normal.value));
  EXPECT_NEAR(b.section.shear.value, a.section.shear.value, 1e-3 * a.section.shear.value);
  EXPECT_NEAR(b.section.von_mises.value, a.section.von_mises.value, 1e-3 * a.section.von_mises.value);
  const Point normal = m(a.section.normal.at), mises = m(a.section.von_mises.at);
  EXPECT_NEAR(b.section.normal.at.y, normal.y, 1e-9 * 80);
  EXPECT_NEAR(b.section.normal.at.z, normal.z, 1e-9 * 80);
  EXPECT_NEAR(std::hypot(b.section.von_mises.at.y - mises.y, b.section.von_mises.at.z - mises.z), 0.0, 0.5);
  ASSERT_TRUE(a.neutral_axis.exists && b.neutral_axis.exists);
  const Point point = m(a.neutral_axis.point);
  EXPECT_NEAR(b.neutral_axis.point.y, point.y, 1e-9 * 80);
  EXPECT_NEAR(b.neutral_axis.point.z, point.z, 1e-9 * 80);
  EXPECT_NEAR(b.neutral_axis.direction.y, c * a.neutral_axis.direction.y - s * a.neutral_axis.direction.z,
              1e-9);
}

}  // namespace
}  // namespace companion::section_engine
