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

// Steel 100 x 10 (z 0 to 10) under aluminium 100 x 20 (z 10 to 30), the two
// plane surfaces sharing line 3; one statement a line, so the lines named in
// the refusals are these: six points, seven lines, Plane Surface(1) on line
// 15, Plane Surface(2) on line 17, the physical surfaces from line 18 on.
std::string strip_script(const std::string& groups) {
  return "Point(1) = {0, 0, 0};\nPoint(2) = {100, 0, 0};\nPoint(3) = {100, 10, 0};\nPoint(4) = {0, 10, 0};\n"
         "Point(5) = {100, 30, 0};\nPoint(6) = {0, 30, 0};\n"
         "Line(1) = {1, 2};\nLine(2) = {2, 3};\nLine(3) = {3, 4};\nLine(4) = {4, 1};\n"
         "Line(5) = {3, 5};\nLine(6) = {5, 6};\nLine(7) = {6, 4};\n"
         "Curve Loop(1) = {1, 2, 3, 4};\nPlane Surface(1) = {1};\n"
         "Curve Loop(2) = {-3, 5, 6, 7};\nPlane Surface(2) = {2};\n" +
         groups;
}

const std::string kTwoMaterials =
    "Physical Surface(\"steel\") = {1};\nPhysical Surface(\"aluminium\") = {2};\n";
const std::vector<std::string> kSteelAndAluminium = {"--material", "steel", "210000", "0.3",
                                                     "--material", "aluminium", "70000", "0.3"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

nlohmann::json strip_properties(const std::string& file, const std::string& text) {
  const testutil::ScratchDir dir;
  dir.write(file, text);
  const std::string command = file.ends_with(".geo") ? "geo" : "polygon";
  const testutil::ChildResult run =
      testing::section_props(dir, with({command, file, "--json", "o.json"}, kSteelAndAluminium));
  EXPECT_EQ(run.status, 0) << run.err;
  return run.status == 0 ? nlohmann::json::parse(dir.read("o.json")) : nlohmann::json::object();
}

// The strip by hand (E_steel 210000, E_alu 70000, both 100 wide):
//   EA  = 210000 (100 10) + 70000 (100 20) = 2.1e8 + 1.4e8 = 3.5e8 N;
//   z_c = (210000 1000 5 + 70000 2000 20) / 3.5e8 = (1.05e9 + 2.8e9) / 3.5e8 = 11 mm,
//   y_c = 50 mm (both symmetric about y = 50);
//   EIy = 210000 (100 10^3 / 12 + 1000 (11 - 5)^2) + 70000 (100 20^3 / 12 + 2000 (20 - 11)^2)
//       = 210000 (8333.33 + 36000) + 70000 (66666.67 + 162000)
//       = 9.31e9 + 1.600667e10 = 2.531667e10 N mm^2.
// The same strip as a polygon file of two regions gives the same.
TEST(GeoComposite, a_bimaterial_strip_of_physical_surfaces_has_its_stiffnesses_by_hand) {
  const nlohmann::json geo = strip_properties("strip.geo", strip_script(kTwoMaterials));
  const nlohmann::json polygon = strip_properties(
      "strip.txt", "region steel\n0 0\n100 0\n100 10\n0 10\n\nregion aluminium\n0 10\n100 10\n100 30\n0 30\n");
  const double ea = 3.5e8, eiy = 210000 * (100.0 * 1000 / 12 + 36000) + 70000 * (100.0 * 8000 / 12 + 162000);
  for (const nlohmann::json* p : {&geo, &polygon}) {
    ASSERT_TRUE(p->contains("modulus_weighted"));
    const nlohmann::json& w = (*p)["modulus_weighted"];
    EXPECT_EQ(w["reference"], "steel");
    EXPECT_NEAR(w["EA_N"].get<double>(), ea, 1e-9 * ea);
    EXPECT_NEAR(w["EIy_Nmm2"].get<double>(), eiy, 1e-9 * eiy);
    EXPECT_NEAR((*p)["centroid_mm"][0].get<double>(), 50, 1e-9);
    EXPECT_NEAR((*p)["centroid_mm"][1].get<double>(), 11, 1e-9);
  }
}

struct RefusedComposite {
  std::string groups;
  std::vector<std::string> materials;
  std::string message;
};

TEST(GeoComposite, surfaces_not_each_in_one_physical_surface_of_a_material_are_refused) {
  const std::vector<RefusedComposite> refused = {
      {"Physical Surface(\"steel\") = {1};\n", kSteelAndAluminium,
       "section-props: s.geo line 17: plane surface 2 is in no physical surface; with --material each plane surface "
       "is in one named after its material\n"},
      {"Physical Surface(\"steel\") = {1};\nPhysical Surface(\"timber\") = {2};\n", kSteelAndAluminium,
       "section-props: s.geo line 19: physical surface \"timber\" is not a defined material (the materials are "
       "steel, aluminium)\n"},
      {"Physical Surface(\"steel\") = {1, 2};\nPhysical Surface(\"aluminium\") = {2};\n", kSteelAndAluminium,
       "section-props: s.geo line 17: plane surface 2 is in two physical surfaces, physical surface \"steel\" "
       "(line 18) and physical surface \"aluminium\" (line 19); it can be of one material only\n"},
      {"Physical Surface(\"steel\") = {1};\nPhysical Surface(7) = {2};\n", kSteelAndAluminium,
       "section-props: s.geo line 19: physical surface 7 has no name; with --material each physical surface is "
       "named after the material of its plane surfaces\n"},
      // Without --material the physical surfaces play no part: two surfaces are two too many.
      {kTwoMaterials, {},
       "section-props: s.geo: the script makes 2 plane surfaces; the section must be one (holes are curve loops of "
       "its surface), or each a region of a physical surface named after a --material\n"},
  };
  for (const RefusedComposite& r : refused) {
    const testutil::ScratchDir dir;
    dir.write("s.geo", strip_script(r.groups));
    const testutil::ChildResult run = testing::section_props(dir, with({"geo", "s.geo", "--json", "o.json"}, r.materials));
    EXPECT_EQ(run.status, 1) << r.groups;
    EXPECT_EQ(run.err, r.message);
    EXPECT_FALSE(dir.exists("o.json"));
  }
}

}  // namespace
}  // namespace section_props
