// Acceptance on real profiles: the default tolerance against converged
// values (the same program at --tol 1e-6) and against textbook tables and
// thin-walled formulas, each figure derived or checked by hand beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/section_props/run_fixture.h"

namespace section_props {
namespace {

constexpr double pi = std::numbers::pi;
using nlohmann::json;

double f(const json& p, const char* key) { return p[key].get<double>(); }

// J, Iw, shear centre and shear areas at the default tolerance against the
// converged run: J within 1e-4, the others within 1e-3 (of the section's
// size for the shear centre, of J Ip / A for an Iw near zero).
void expect_converged(const std::vector<std::string>& shape) {
  const json p = testing::properties(shape);
  std::vector<std::string> tight = shape;
  tight.insert(tight.end(), {"--tol", "1e-6"});
  const json c = testing::properties(tight);
  const std::string name = shape[0];
  EXPECT_NEAR(f(p, "torsion_constant_mm4") / f(c, "torsion_constant_mm4"), 1, 1e-4) << name;
  const double zero = f(c, "torsion_constant_mm4") * (f(c, "Iy_mm4") + f(c, "Iz_mm4")) / f(c, "area_mm2");
  EXPECT_NEAR(f(p, "warping_constant_mm6"), f(c, "warping_constant_mm6"),
              1e-3 * std::max(std::abs(f(c, "warping_constant_mm6")), 1e-3 * zero))
      << name;
  const double size = std::sqrt(f(c, "area_mm2"));
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(p["shear_centre_mm"][k].get<double>(), c["shear_centre_mm"][k].get<double>(), 1e-3 * size) << name;
    EXPECT_NEAR(p["shear_area_mm2"][k].get<double>() / c["shear_area_mm2"][k].get<double>(), 1, 1e-3) << name;
  }
}

// IPE 200: h 200, b 100, tw 5.6, tf 8.5, r 12. By hand:
//   A = 2 b tf + (h - 2 tf) tw + (4 - pi) r^2 = 1700 + 1024.8 + 123.61 = 2848.41 mm^2 (table 28.5 cm^2);
//   Iy = 2 [b tf^3/12 + b tf (h/2 - tf/2)^2] + tw (h - 2 tf)^3/12 + fillets
//      = 15 595 991 + 2 859 903 + 4 (0.2146 r^2)(91.5 - 2.680)^2 = 19 431 000 (table 1943 cm^4),
//      a fillet's area (1 - pi/4) r^2 with its centroid r (10 - 3 pi)/(12 - 3 pi) = 2.680 mm from the corner;
//   Wpl,y = 2 b tf (h - tf)/2 + tw (h/2 - tf)^2 + 4 (0.2146 r^2) 88.82 = 220 636 (table 220.6 cm^3);
//   Iw (thin-walled, the table's 12.99 10^3 cm^6) = tf b^3 (h - tf)^2 / 24 = 8.5e6 191.5^2/24 = 1.29881e10;
//   J: the table's 6.98 cm^4 comes from an approximate formula for rolled profiles.
TEST(Acceptance, ipe_200_against_the_table_and_converged_values) {
  const std::vector<std::string> ipe = {"I", "200", "100", "5.6", "8.5", "12"};
  const json p = testing::properties(ipe);
  EXPECT_NEAR(f(p, "area_mm2"), 1700 + 1024.8 + (4 - pi) * 144, 1e-9);
  EXPECT_NEAR(f(p, "Iy_mm4") / 1943e4, 1, 5e-4);
  EXPECT_NEAR(f(p, "Iz_mm4") / 142.4e4, 1, 5e-4);
  EXPECT_NEAR(p["Wpl_mm3"]["y"].get<double>() / 220.6e3, 1, 5e-4);
  EXPECT_NEAR(p["Wel_mm3"]["y_plus"].get<double>() / 194.3e3, 1, 5e-4);
  EXPECT_NEAR(p["Wpl_mm3"]["z"].get<double>() / 44.61e3, 1, 5e-4);
  // The thick flanges warp less than the thin-walled formula has them.
  EXPECT_NEAR(f(p, "warping_constant_mm6") / 1.29881e10, 1, 0.03);
  EXPECT_NEAR(f(p, "torsion_constant_mm4") / 6.98e4, 1, 0.02);
  EXPECT_NEAR(p["shear_centre_mm"][0].get<double>(), 0, 1e-6);
  EXPECT_NEAR(p["shear_centre_mm"][1].get<double>(), 0, 1e-6);
  EXPECT_FALSE(p["max_shear_at_sharp_corner"].get<bool>());  // every inner corner has its root radius
  expect_converged(ipe);
}

// RHS 200 x 100 x 8 with the default radii 16 and 8: A = (20000 - (4 - pi) 256)
// - (184 84 - (4 - pi) 64) = 4379.19 mm^2; J against Bredt's formula with
// the walls' own share, It = 4 Am^2 t/p + t^3 p/3 on the mid-line (b 92,
// h 192, corner radius 12: Am = 17540.4 mm^2, p = 547.40 mm): 1.8079e7 mm^4,
// within the thick wall's 1 %.
TEST(Acceptance, rhs_against_bredt_and_converged_values) {
  const std::vector<std::string> rhs = {"rhs", "200", "100", "8"};
  const json p = testing::properties(rhs);
  EXPECT_NEAR(f(p, "area_mm2"), (20000 - (4 - pi) * 256) - (184 * 84 - (4 - pi) * 64), 1e-9);
  const double am = 92 * 192 - (4 - pi) * 144, perimeter = 2 * (92 + 192) - (8 - 2 * pi) * 12;
  EXPECT_NEAR(am, 17540.4, 0.05);
  const double bredt = 4 * am * am * 8 / perimeter + 512 * perimeter / 3;
  EXPECT_NEAR(f(p, "torsion_constant_mm4") / bredt, 1, 0.01);
  expect_converged(rhs);
}

// CHS 219.1 x 6.3: J = pi (R^4 - r^4)/2 exactly, Iw = 0 (a circle does not warp).
TEST(Acceptance, chs_against_its_closed_form) {
  const double r = 219.1 / 2, ri = r - 6.3;
  const json p = testing::properties({"chs", "219.1", "6.3"});
  const double j = pi * (std::pow(r, 4) - std::pow(ri, 4)) / 2;
  EXPECT_NEAR(f(p, "torsion_constant_mm4") / j, 1, 1e-4);
  EXPECT_NEAR(f(p, "warping_constant_mm6"), 0, 1e-9 * j * j / (pi * (r * r - ri * ri)));
  EXPECT_NEAR(f(p, "Iy_mm4") / (j / 2), 1, 1e-9);
}

// A thin box 400 x 200, walls 4: Bredt's J = 4 Am^2 t / p + t^3 p / 3 with
// Am = 396 x 196 = 77616 mm^2, p = 2 (396 + 196) = 1184 mm: 8.1431e7 mm^4, the
// limit the thick-walled value approaches as t/b falls (here t/b = 0.02,
// within 1 %). A second cell, the same box with a middle web (a polygon with
// two holes), carries no shear flow in that web by symmetry: the same J but
// for the web's own share, 192 4^3/3.
TEST(Acceptance, boxes_against_bredt_one_and_two_cells) {
  const double am = 396.0 * 196, perimeter = 2 * (396.0 + 196), bredt = 4 * am * am * 4 / perimeter + 64 * perimeter / 3;
  const json one = testing::properties({"box", "400", "200", "4", "4"});
  EXPECT_NEAR(f(one, "torsion_constant_mm4") / bredt, 1, 0.01);
  EXPECT_TRUE(one["max_shear_at_sharp_corner"].get<bool>());  // the hole's sharp corners
  const testutil::ScratchDir dir;
  dir.write("two_cells.txt",
            "# 400 x 200 box, walls 4, a middle web 4\n-200 -100\n200 -100\n200 100\n-200 100\n\n"
            "hole\n-196 -96\n-2 -96\n-2 96\n-196 96\n\nhole\n2 -96\n196 -96\n196 96\n2 96\n");
  const testutil::ChildResult run = testing::section_props(dir, {"polygon", "two_cells.txt", "--json", "o.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json two = json::parse(dir.read("o.json"));
  EXPECT_NEAR(f(two, "torsion_constant_mm4") / (f(one, "torsion_constant_mm4") + 192 * 64 / 3.0), 1, 2e-3);
  EXPECT_NEAR(f(two, "area_mm2"), 80000 - 2 * 194 * 192, 1e-9);
}

}  // namespace
}  // namespace section_props
