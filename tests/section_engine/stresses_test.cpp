// Stresses under actions against closed forms derived here: the shear stress
// of shear forces and torques, the normal stress of bending done whole for
// axes that are not principal, the neutral axis, and the largest values
// with the sharp-corner flag.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "companion/section_engine/section_stresses.h"
#include "tests/section_engine/test_sections.h"

namespace companion::section_engine {
namespace {

using std::numbers::pi;

Actions actions(double N, double Vy, double Vz, double T, double My, double Mz) {
  return {"", N, Vy, Vz, T, My, Mz};
}

// Refined for the shear stresses when `shear` (the normal stress does not
// depend on the mesh).
ActionStresses solve(const Section& section, double nu, const Actions& a, bool shear = true) {
  AnalysisOptions options;
  options.nu = nu;
  options.shear_stresses = shear;
  return stresses_under(stress_model(analyse_section(section, options)), a);
}

// The b x h rectangle (b along y, h along z) under Vz. Its flexure solution
// (r = nu/(1+nu), beta = Vz/Iy, k_n = 2 n pi/b):
//   tau_z = beta (h^2/8 - z^2/2) + r beta sum a_n cos(k_n y) [1 - cosh(k_n z)/cosh(k_n h/2)],
//   tau_y = r beta sum a_n sin(k_n y) sinh(k_n z)/cosh(k_n h/2),
//   a_n = b^2 (-1)^n / (2 n^2 pi^2), so that sum a_n cos(k_n y) = y^2/2 - b^2/24:
// div tau = -beta z, curl tau = r beta y, tau . n = 0 on all four sides. On the
// neutral axis z = 0 at the sides y = +-b/2, where cos(k_n y) = (-1)^n and
// sum 1/n^2 = pi^2/6,
//   tau = beta [h^2/8 + r b^2/12 - r b^2/(2 pi^2) sum sech(n pi h/b)/n^2],
// the largest shear stress (for nu = 0 the parabola 1.5 Vz/A all across).
double rectangle_side_shear(double b, double h, double nu, double Vz) {
  const double r = nu / (1 + nu), beta = Vz / (b * h * h * h / 12);
  double sum = 0.0;
  for (int n = 1; n < 200; ++n) sum += 1.0 / (std::cosh(n * pi * h / b) * n * n);
  return beta * (h * h / 8 + r * b * b / 12 - r * b * b / (2 * pi * pi) * sum);
}

struct ShearCase {
  const char* name;
  Section section;
  double nu;
  Actions actions;
  double tau;                        // the largest shear stress, MPa
  std::function<bool(Point)> where;  // where it lies
};

std::vector<ShearCase> shear_cases() {
  return {
      // nu = 0: the parabola, 1.5 V/A = 1.5 x 1000/800 on z = 0.
      {"rectangle 20 x 40 under Vz, nu 0", single(rectangle_loop(20, 40)), 0.0, actions(0, 0, 1000, 0, 0, 0),
       1.875, [](Point p) { return std::abs(p.z) < 0.02 * 40; }},
      {"rectangle 40 x 20 under Vz, nu 0.3", single(rectangle_loop(40, 20)), 0.3,
       actions(0, 0, 1000, 0, 0, 0), rectangle_side_shear(40, 20, 0.3, 1000),
       [](Point p) { return std::abs(std::abs(p.y) - 20) < 1e-4 * 20 && std::abs(p.z) < 0.02 * 20; }},
      // The same turned a quarter: Vy across the side of 20.
      {"rectangle 20 x 40 under Vy, nu 0.3", single(rectangle_loop(20, 40)), 0.3,
       actions(0, -1000, 0, 0, 0, 0), rectangle_side_shear(40, 20, 0.3, 1000),
       [](Point p) { return std::abs(std::abs(p.z) - 20) < 1e-4 * 20 && std::abs(p.y) < 0.02 * 20; }},
      // The circle's flexure solution (I = pi R^4/4, force along y),
      //   tau_y = (3+2nu)/(8(1+nu)I) [R^2 - y^2 - (1-2nu)/(3+2nu) z^2],
      //   tau_z = -(1+2nu) y z / (4(1+nu)I),
      // has div tau = -y/I, curl tau = -nu z/((1+nu)I), tau . n = 0 on r = R
      // and is largest at the centre: (3+2nu)/(2(1+nu)) V/A.
      {"circle R 10 under Vy, nu 0.3", single(circle_loop({0, 0}, 10)), 0.3, actions(0, 1000, 0, 0, 0, 0),
       3.6 / 2.6 * 1000 / (pi * 100), [](Point p) { return std::hypot(p.y, p.z) < 0.05 * 10; }},
      // Torsion of a circle: tau = T R / J = 2 T/(pi R^3) on the rim, T = 1 N m.
      {"circle R 10 under T", single(circle_loop({0, 0}, 10)), 0.3, actions(0, 0, 0, 1, 0, 0),
       2 * 1000 / (pi * 1000), [](Point p) { return std::abs(std::hypot(p.y, p.z) - 10) < 1e-4 * 10; }},
      // Thick tube R 20, r 10 under T: tau = T R / J, J = pi (R^4 - r^4)/2.
      {"tube 40 x 10 under T", with_holes(circle_loop({0, 0}, 20), {circle_loop({0, 0}, 10)}), 0.3,
       actions(0, 0, 0, 2, 0, 0), 2000.0 * 20 / (pi * (160000.0 - 10000.0) / 2),
       [](Point p) { return std::abs(std::hypot(p.y, p.z) - 20) < 1e-4 * 20; }},
  };
}

class ShearClosedForm : public ::testing::TestWithParam<ShearCase> {};

TEST_P(ShearClosedForm, largest_shear_stress_is_met_within_1e_3_where_it_lies) {
  const ShearCase& c = GetParam();
  const ActionStresses s = solve(c.section, c.nu, c.actions);
  EXPECT_NEAR(s.section.shear.value / c.tau, 1.0, 1e-3) << s.section.shear.value << " against " << c.tau;
  EXPECT_TRUE(c.where(s.section.shear.at))
      << "at (" << s.section.shear.at.y << ", " << s.section.shear.at.z << ")";
  EXPECT_FALSE(s.section.shear.at_sharp_corner);
  // No normal stress: von Mises is sqrt(3) tau.
  EXPECT_NEAR(s.section.von_mises.value, std::sqrt(3.0) * s.section.shear.value, 1e-12 * c.tau);
  EXPECT_EQ(s.section.normal.value, 0.0);
  EXPECT_FALSE(s.neutral_axis.exists);
}

std::string case_name(const std::string& name) {
  std::string n = name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Sections, ShearClosedForm, ::testing::ValuesIn(shear_cases()),
                         [](const auto& info) { return case_name(info.param.name); });

// The unequal angle 100 x 50 x 10 (corner at the origin, long leg up), by
// hand as two rectangles: the leg 10 x 100 (area 1000, centroid (5, 50)) and
// the foot 40 x 10 (area 400, centroid (30, 5)); A = 1400,
// yc = 17000/1400, zc = 52000/1400, and by the parallel-axis theorem
//   Iy  = 10 100^3/12 + 1000 (50 - zc)^2 + 40 10^3/12 + 400 (5 - zc)^2,
//   Iz  = 100 10^3/12 + 1000 (5 - yc)^2 + 10 40^3/12 + 400 (30 - yc)^2,
//   Iyz = 1000 (5 - yc)(50 - zc) + 400 (30 - yc)(5 - zc).
struct Angle {
  double yc = 17000.0 / 1400, zc = 52000.0 / 1400;
  double Iy = 1e7 / 12 + 1000 * std::pow(50 - zc, 2) + 4e4 / 12 + 400 * std::pow(5 - zc, 2);
  double Iz = 1e5 / 12 + 1000 * std::pow(5 - yc, 2) + 640000.0 / 12 + 400 * std::pow(30 - yc, 2);
  double Iyz = 1000 * (5 - yc) * (50 - zc) + 400 * (30 - yc) * (5 - zc);
  std::vector<Point> corners{{0, 0}, {50, 0}, {50, 10}, {10, 10}, {10, 100}, {0, 100}};
  Section section() const { return single(polygon_loop(corners)); }
  // sigma = [My (Iz z' - Iyz y') - Mz (Iy y' - Iyz z')] / (Iy Iz - Iyz^2),
  // the bending stress that gives back My = int sigma z and Mz = -int sigma y.
  double sigma(Point p, double My, double Mz) const {
    const double y = p.y - yc, z = p.z - zc, D = Iy * Iz - Iyz * Iyz;
    return (My * (Iz * z - Iyz * y) - Mz * (Iy * y - Iyz * z)) / D;
  }
};

struct NormalCase {
  const char* name;
  Section section;
  Actions actions;
  double sigma;                      // the largest normal stress by size, with its sign, MPa
  std::function<bool(Point)> where;  // where it lies
};

// At the point p, or (nan for a coordinate) anywhere along a fibre.
std::function<bool(Point)> at(double y, double z) {
  return [y, z](Point p) {
    return (std::isnan(y) || std::abs(p.y - y) < 1e-9) && (std::isnan(z) || std::abs(p.z - z) < 1e-9);
  };
}
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

std::vector<NormalCase> normal_cases() {
  const Angle L;
  // The angle's largest bending stress lies at one of its corners.
  auto angle_case = [&](const char* name, double My, double Mz) {
    NormalCase c{name, L.section(), actions(0, 0, 0, 0, My / 1000, Mz / 1000), 0, {}};
    for (const Point& p : L.corners)
      if (std::abs(L.sigma(p, My, Mz)) > std::abs(c.sigma)) {
        c.sigma = L.sigma(p, My, Mz);
        c.where = at(p.y, p.z);
      }
    return c;
  };
  // I 200 x 100 x 6 x 10 without fillets: Iy = (100 200^3 - 94 180^3)/12,
  // Iz = (2 x 10 x 100^3 + 180 x 6^3)/12, A = 2 x 1000 + 180 x 6 = 3080.
  const double Iy = (100 * 8e6 - 94 * 5832e3) / 12, Iz = (2 * 10 * 1e6 + 180 * 216.0) / 12, A = 3080;
  const Section I = i_section(200, 100, 6, 10, 0);
  return {
      // Ties between opposite fibres are broken by an axial stress of 1 MPa.
      // N/A + My z/Iy at the top fibre: 1 kN m = 1e6 N mm on 20 x 40, W = b h^2/6.
      {"rectangle under N and My", single(rectangle_loop(20, 40)), actions(800, 0, 0, 0, 1000, 0),
       1 + 1e6 / (20 * 1600 / 6.0), at(kAny, 20)},
      // +Mz stretches the left: sigma = -Mz y/Iz, largest at y = -b/2.
      {"I under N and Mz", I, actions(3080, 0, 0, 0, 0, 2000), 1 + 2e6 * 50 / Iz, at(-50, kAny)},
      {"I under N and My", I, actions(-1e5, 0, 0, 0, -30000, 0), -1e5 / A - 30e6 * 100 / Iy, at(kAny, 100)},
      // sigma = 4 M/(pi R^3) at the top of a circle, found on the arc itself.
      {"circle under N and My", single(circle_loop({0, 0}, 10)), actions(100 * pi, 0, 0, 0, 100, 0),
       1 + 4e5 / (pi * 1000), at(0, 10)},
      // Turned 30 degrees, the moment vector (cos 30, sin 30) peaks where the
      // direction (-sin 30, cos 30) leaves the circle: sigma = 4 M/(pi R^3).
      {"circle under N, My and Mz", single(circle_loop({0, 0}, 10)),
       actions(100 * pi, 0, 0, 0, 100 * std::cos(pi / 6), 100 * std::sin(pi / 6)), 1 + 4e5 / (pi * 1000),
       at(-10 * std::sin(pi / 6), 10 * std::cos(pi / 6))},
      angle_case("angle under My", 1e6, 0),
      angle_case("angle under My and Mz", -4e5, 7e5),
  };
}

class NormalClosedForm : public ::testing::TestWithParam<NormalCase> {};

TEST_P(NormalClosedForm, largest_normal_stress_is_exact_at_its_fibre) {
  const NormalCase& c = GetParam();
  const ActionStresses s = solve(c.section, 0.3, c.actions, false);
  EXPECT_NEAR(s.section.normal.value, c.sigma, 1e-9 * std::abs(c.sigma));
  EXPECT_TRUE(c.where(s.section.normal.at))
      << "at (" << s.section.normal.at.y << ", " << s.section.normal.at.z << ")";
}

INSTANTIATE_TEST_SUITE_P(Sections, NormalClosedForm, ::testing::ValuesIn(normal_cases()),
                         [](const auto& info) { return case_name(info.param.name); });

// Under My alone sigma = 0 where Iz z' = Iyz y': the neutral axis runs through
// the centroid at atan(Iyz/Iz) to y (here about -53 degrees), not along y;
// the tension side (its left) is the side of +z.
TEST(NeutralAxis, of_the_angle_under_my_turns_by_atan_iyz_over_iz) {
  const Angle L;
  const ActionStresses s = solve(L.section(), 0.3, actions(0, 0, 0, 0, 1000, 0), false);
  ASSERT_TRUE(s.neutral_axis.exists);
  const double angle = std::atan(L.Iyz / L.Iz);
  EXPECT_NEAR(s.neutral_axis.direction.y, std::cos(angle), 1e-9);
  EXPECT_NEAR(s.neutral_axis.direction.z, std::sin(angle), 1e-9);
  EXPECT_NEAR(s.neutral_axis.point.y, L.yc, 1e-9);
  EXPECT_NEAR(s.neutral_axis.point.z, L.zc, 1e-9);
}

// sigma = N/A + My z/Iy on the 20 x 40 rectangle is zero at z = -N Iy/(A My):
// for N = 10 kN and My = 1 kN m, z = -1e4 x 106666.7/(800 x 1e6) = -4/3 mm.
// Tension large enough that sigma keeps its sign (N/A above the bending
// stress 6 My/(b h^2) = 187.5 MPa) leaves no neutral axis, nor do no actions.
TEST(NeutralAxis, lies_where_sigma_vanishes_or_nowhere) {
  const ActionStresses shifted =
      solve(single(rectangle_loop(20, 40)), 0.3, actions(1e4, 0, 0, 0, 1000, 0), false);
  ASSERT_TRUE(shifted.neutral_axis.exists);
  EXPECT_NEAR(shifted.neutral_axis.point.y, 0.0, 1e-12);
  EXPECT_NEAR(shifted.neutral_axis.point.z, -4.0 / 3, 1e-12);
  EXPECT_NEAR(shifted.neutral_axis.direction.y, 1.0, 1e-15);
  const Section rectangle = single(rectangle_loop(20, 40));
  EXPECT_FALSE(solve(rectangle, 0.3, actions(800 * 190, 0, 0, 0, 1000, 0), false).neutral_axis.exists);
  EXPECT_FALSE(solve(rectangle, 0.3, actions(0, 0, 0, 0, 0, 0), false).neutral_axis.exists);
  EXPECT_FALSE(solve(rectangle, 0.3, actions(-5e4, 0, 0, 0, 0, 0), false).neutral_axis.exists);
}

// An I with sharp inner corners under a torque: the largest shear and von
// Mises stresses stand at one of the four corners and are flagged with it;
// with root fillets they are not.
TEST(SharpCorner, flags_the_largest_shear_and_von_mises_stress) {
  const Actions torque = actions(0, 0, 0, 0.2, 0, 0);
  const ActionStresses sharp = solve(i_section(200, 100, 5.6, 8.5, 0), 0.3, torque, false);
  EXPECT_TRUE(sharp.section.shear.at_sharp_corner);
  EXPECT_TRUE(sharp.section.von_mises.at_sharp_corner);
  EXPECT_NE(sharp.section.shear.corner.find("corner "), std::string::npos) << sharp.section.shear.corner;
  const ActionStresses rounded = solve(i_section(200, 100, 5.6, 8.5, 12), 0.3, torque, false);
  EXPECT_FALSE(rounded.section.shear.at_sharp_corner);
  EXPECT_FALSE(rounded.section.von_mises.at_sharp_corner);
}

// The stresses are linear in the actions: sets that scale one set by 1, 3
// and 2 have largest stresses in those ratios, and the second set governs.
TEST(ActionSets, scale_with_their_actions_and_the_largest_governs) {
  const StressModel model = stress_model(analyse_section(i_section(200, 100, 5.6, 8.5, 12)));
  const Actions base = actions(2e4, 3e3, -4e4, 0.3, 20, -2);
  std::vector<Actions> sets;
  for (double k : {1.0, 3.0, 2.0})
    sets.push_back(actions(k * base.N, k * base.Vy, k * base.Vz, k * base.T, k * base.My, k * base.Mz));
  const std::vector<ActionStresses> r = stresses_under(model, sets);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(governing_set(r), 1u);
  for (int k : {1, 2}) {
    const double scale = k == 1 ? 3.0 : 2.0;
    EXPECT_NEAR(r[k].section.normal.value, scale * r[0].section.normal.value,
                1e-12 * std::abs(r[k].section.normal.value));
    EXPECT_NEAR(r[k].section.shear.value, scale * r[0].section.shear.value, 1e-9 * r[k].section.shear.value);
    EXPECT_NEAR(r[k].section.von_mises.value, scale * r[0].section.von_mises.value,
                1e-9 * r[k].section.von_mises.value);
  }
}

}  // namespace
}  // namespace companion::section_engine
