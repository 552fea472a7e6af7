// The program end to end on sections whose properties have closed forms,
// each derived beside its row; the JSON is read back and compared. J and Iw
// are asked for at the default tolerance (1e-4) and must be within it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "tests/section_props/run_fixture.h"

namespace section_props {
namespace {

constexpr double pi = std::numbers::pi;

// Saint-Venant's series for the a x b rectangle (a >= b), written out here on
// its own: J = beta a b^3 with
//   beta = 1/3 [1 - 192/pi^5 (b/a) sum_{n = 1, 3, 5, ...} tanh(n pi a / 2b) / n^5].
// Timoshenko and Goodier's table: beta = 0.141 (a/b = 1), 0.229 (2), 0.263 (3), 0.281 (4).
double rectangle_j(double a, double b) {
  double sum = 0;
  for (int n = 1; n < 99; n += 2) sum += std::tanh(n * pi * a / (2 * b)) / std::pow(n, 5);
  return a * b * b * b / 3 * (1 - 192 / std::pow(pi, 5) * (b / a) * sum);
}

TEST(RectangleSeries, agrees_with_the_published_table) {
  for (auto [ratio, beta] : {std::pair{1.0, 0.141}, {2.0, 0.229}, {3.0, 0.263}, {4.0, 0.281}})
    EXPECT_NEAR(rectangle_j(ratio, 1) / ratio, beta, 5e-4) << ratio;
}

struct ClosedForm {
  std::vector<std::string> args;
  double area, Iy, Iz, J;
  std::optional<double> Iw;   // nullopt: no closed form used
  std::optional<double> As;   // both shear areas, for --nu 0
};

// Ellipse a = 30 (along y), b = 15: the warping function is
// w = -(a^2 - b^2)/(a^2 + b^2) y z, so Iw = ((a^2 - b^2)/(a^2 + b^2))^2 int y^2 z^2 dA
// with int y^2 z^2 dA = pi a^3 b^3 / 24 (y = a r cos t, z = b r sin t).
const double kEllipseIw = std::pow((900.0 - 225) / (900 + 225), 2) * pi * 27000 * 3375 / 24;

const std::vector<ClosedForm> kClosedForms = {
    // Circle D 40: A = pi r^2, I = pi r^4 / 4, J = pi D^4 / 32, Iw = 0; with
    // nu = 0 the flexure solution tau_xz = 3V/(8I) (r^2 - z^2 - y^2/3),
    // tau_xy = -V y z/(4I) gives As = 6/7 A.
    {{"circle", "40"}, pi * 400, pi * 40000, pi * 40000, pi * std::pow(40.0, 4) / 32, 0.0, 6.0 / 7 * pi * 400},
    // Rectangles b x h: I = b h^3/12; with nu = 0 the shear stress is the
    // parabola 3V/(2A)(1 - 4z^2/h^2) exactly, As = 5/6 A both ways.
    {{"rect", "20", "20"}, 400, 20 * 8000 / 12.0, 20 * 8000 / 12.0, rectangle_j(20, 20), std::nullopt, 400 * 5 / 6.0},
    {{"rect", "40", "20"}, 800, 40 * 8000 / 12.0, 20 * 64000 / 12.0, rectangle_j(40, 20), std::nullopt, 800 * 5 / 6.0},
    {{"rect", "20", "60"}, 1200, 20 * 216000 / 12.0, 60 * 8000 / 12.0, rectangle_j(60, 20), std::nullopt, std::nullopt},
    {{"rect", "40", "10"}, 400, 40 * 1000 / 12.0, 10 * 64000 / 12.0, rectangle_j(40, 10), std::nullopt, std::nullopt},
    // Thick tube D 100, T 10: R = 50, r = 40; A = pi (R^2 - r^2),
    // I = pi (R^4 - r^4)/4, J = pi (R^4 - r^4)/2, Iw = 0.
    {{"chs", "100", "10"}, pi * 900, pi * 3.69e6 / 4, pi * 3.69e6 / 4, pi * 3.69e6 / 2, 0.0, std::nullopt},
    // Ellipse a = 30, b = 15: A = pi a b, Iy = pi a b^3/4, Iz = pi a^3 b/4,
    // J = pi a^3 b^3/(a^2 + b^2).
    {{"ellipse", "30", "15"}, pi * 450, pi * 30 * 3375 / 4, pi * 27000 * 15 / 4, pi * 27000 * 3375 / 1125,
     kEllipseIw, std::nullopt},
};

TEST(ClosedForms, the_program_gives_every_closed_form_within_its_tolerance) {
  for (const ClosedForm& c : kClosedForms) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--nu", "0"});
    const nlohmann::json p = testing::properties(args);
    const std::string name = c.args[0] + " " + c.args[1];
    ASSERT_TRUE(p.contains("area_mm2")) << name;
    // Geometric properties exact (lines and arcs integrated exactly).
    EXPECT_NEAR(p["area_mm2"].get<double>() / c.area, 1, 1e-9) << name;
    EXPECT_NEAR(p["Iy_mm4"].get<double>() / c.Iy, 1, 1e-9) << name;
    EXPECT_NEAR(p["Iz_mm4"].get<double>() / c.Iz, 1, 1e-9) << name;
    EXPECT_NEAR(p["Iyz_mm4"].get<double>(), 0, 1e-9 * c.Iy) << name;
    EXPECT_NEAR(p["torsion_constant_mm4"].get<double>() / c.J, 1, 1e-4) << name;
    // Doubly symmetric: the shear centre at the centroid (the origin).
    const double size = std::sqrt(c.area);
    EXPECT_NEAR(p["shear_centre_mm"][0].get<double>(), 0, 1e-6 * size) << name;
    EXPECT_NEAR(p["shear_centre_mm"][1].get<double>(), 0, 1e-6 * size) << name;
    // An Iw of zero is compared with the scale J Ip / A.
    const double scale = c.J * (c.Iy + c.Iz) / c.area;
    if (c.Iw) {
      EXPECT_NEAR(p["warping_constant_mm6"].get<double>(), *c.Iw, std::max(1e-3 * *c.Iw, 1e-9 * scale)) << name;
    }
    if (c.As) {
      EXPECT_NEAR(p["shear_area_mm2"][0].get<double>() / *c.As, 1, 1e-3) << name;
      EXPECT_NEAR(p["shear_area_mm2"][1].get<double>() / *c.As, 1, 1e-3) << name;
    }
  }
}

// A rectangle turned by t = 30 degrees and moved, as a polygon file: J and Iw
// as the axis-parallel one's; the moments turn as a tensor. In the body's
// axes u (along the side of 40) and v, int v^2 dA = iu = 40 10^3/12 and
// int u^2 dA = iv = 10 40^3/12; with y = u c - v s, z = u s + v c:
//   Iy = int z^2 = s^2 iv + c^2 iu, Iz = int y^2 = c^2 iv + s^2 iu,
//   Iyz = int y z = s c (iv - iu);
// the axis of I1 = iv is v, at 30 + 90 = 120 degrees, that is -60.
TEST(ClosedForms, a_turned_and_moved_outline_turns_its_moments_as_a_tensor) {
  const double t = pi / 6, c = std::cos(t), s = std::sin(t);
  std::string text = "# rect 40 x 10 turned by 30 degrees about its centre, centre at (100, 50)\n";
  for (auto [u, v] : {std::pair{-20.0, -5.0}, {20.0, -5.0}, {20.0, 5.0}, {-20.0, 5.0}}) {
    char line[80];
    std::snprintf(line, sizeof line, "%.17g %.17g\n", 100 + u * c - v * s, 50 + u * s + v * c);
    text += line;
  }
  const testutil::ScratchDir dir;
  dir.write("turned.txt", text);
  const testutil::ChildResult run = testing::section_props(dir, {"polygon", "turned.txt", "--json", "out.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json p = nlohmann::json::parse(dir.read("out.json"));
  const nlohmann::json straight = testing::properties({"rect", "40", "10"});
  const double iu = 40 * 1000 / 12.0, iv = 10 * 64000 / 12.0;
  EXPECT_NEAR(p["Iy_mm4"].get<double>(), iu * c * c + iv * s * s, 1e-9 * iv);
  EXPECT_NEAR(p["Iz_mm4"].get<double>(), iu * s * s + iv * c * c, 1e-9 * iv);
  EXPECT_NEAR(p["Iyz_mm4"].get<double>(), (iv - iu) * s * c, 1e-9 * iv);
  EXPECT_NEAR(p["principal_angle_deg"].get<double>(), -60, 1e-9);
  EXPECT_NEAR(p["centroid_mm"][0].get<double>(), 100, 1e-9);
  EXPECT_NEAR(p["centroid_mm"][1].get<double>(), 50, 1e-9);
  EXPECT_NEAR(p["torsion_constant_mm4"].get<double>() / rectangle_j(40, 10), 1, 1e-4);
  EXPECT_NEAR(p["warping_constant_mm6"].get<double>() / straight["warping_constant_mm6"].get<double>(), 1, 1e-3);
  EXPECT_NEAR(p["shear_centre_mm"][0].get<double>(), 100, 1e-4);
  EXPECT_NEAR(p["shear_centre_mm"][1].get<double>(), 50, 1e-4);
}

}  // namespace
}  // namespace section_props
