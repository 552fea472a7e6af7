// Geometry scripts: the plane surface's boundary read back as exact lines
// and arcs, holes included; scripts the allow-list or the reader refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/section_props/run_fixture.h"

namespace section_props {
namespace {

constexpr double pi = std::numbers::pi;

// Two circles of four quarter arcs each, the inner a hole of the surface.
std::string tube_script(double r, double ri) {
  std::string s = "// a thick tube\nc = newp; Point(c) = {0, 0, 0};\n";
  for (const auto& [name, radius] : {std::pair{"o", r}, {"i", ri}}) {
    s += std::string("For k In {0:3}\n  ") + name + "[k] = newp; Point(" + name + "[k]) = {" +
         std::to_string(radius) + " * Cos(k * Pi / 2), " + std::to_string(radius) + " * Sin(k * Pi / 2), 0};\nEndFor\n";
    s += std::string("For k In {0:3}\n  ") + name + "c[k] = newl; Circle(" + name + "c[k]) = {" + name + "[k], c, " +
         name + "[(k + 1) % 4]};\nEndFor\n";
  }
  s += "Curve Loop(1) = {oc[]};\nCurve Loop(2) = {ic[]};\nPlane Surface(1) = {1, 2};\n";
  return s;
}

// R = 50, r = 40: J = pi (R^4 - r^4)/2, Iw = 0, A = pi (R^2 - r^2); the arcs
// are read as arcs, so the area is exact.
TEST(Geo, a_tube_script_gives_the_tubes_closed_forms) {
  const testutil::ScratchDir dir;
  dir.write("tube.geo", tube_script(50, 40));
  const testutil::ChildResult run = testing::section_props(dir, {"geo", "tube.geo", "--json", "o.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json p = nlohmann::json::parse(dir.read("o.json"));
  EXPECT_NEAR(p["area_mm2"].get<double>() / (pi * 900), 1, 1e-9);
  const double j = pi * (std::pow(50.0, 4) - std::pow(40.0, 4)) / 2;
  EXPECT_NEAR(p["torsion_constant_mm4"].get<double>() / j, 1, 1e-4);
  EXPECT_NEAR(p["warping_constant_mm6"].get<double>(), 0, 1e-9 * j * j / (pi * 900));
  EXPECT_NE(run.out.find("Section geometry tube.geo\n"), std::string::npos) << run.out;
}

struct RefusedScript {
  std::string script, message;
};

TEST(Geo, scripts_that_are_not_one_surface_of_lines_and_arcs_are_refused) {
  const std::string triangle =
      "Point(1) = {0, 0, 0};\nPoint(2) = {10, 0, 0};\nPoint(3) = {0, 10, 0};\n"
      "Line(1) = {1, 2};\nLine(2) = {2, 3};\nLine(3) = {3, 1};\nCurve Loop(1) = {1, 2, 3};\n";
  const std::vector<RefusedScript> refused = {
      {"System \"ls\";\n",
       "section-props: s.geo line 1: \"System\" is not allowed: a geometry script may only use variables, lists, "
       "arithmetic, math functions, Point, Line, Circle, Ellipse, Spline, BSpline, Curve Loop, Plane Surface, "
       "Physical groups, Characteristic Length, MeshSize and For loops\n"},
      {triangle, "section-props: s.geo: the script makes 0 plane surfaces; the section must be one (holes are "
                 "curve loops of its surface)\n"},
      {"Point(1) = {0, 0, 0};\nPoint(2) = {10, 0, 0};\nPoint(3) = {0, 5, 0};\nPoint(4) = {-10, 0, 0};\n"
       "Ellipse(1) = {2, 1, 2, 3};\nEllipse(2) = {3, 1, 2, 4};\nLine(3) = {4, 2};\nCurve Loop(1) = {1, 2, 3};\n"
       "Plane Surface(1) = {1};\n",
       "section-props: s.geo: curve 1 is an ellipse arc; the section of a geometry script may be bounded by "
       "lines and circle arcs\n"},
  };
  for (const RefusedScript& r : refused) {
    const testutil::ScratchDir dir;
    dir.write("s.geo", r.script);
    const testutil::ChildResult run = testing::section_props(dir, {"geo", "s.geo", "--json", "o.json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, r.message);
    EXPECT_FALSE(dir.exists("o.json"));
  }
}

}  // namespace
}  // namespace section_props
