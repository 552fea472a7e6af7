// Composite sections: regions that touch along shared boundaries, meshed as
// one conforming mesh, weighted by their materials' moduli; checked against
// stiffnesses and stresses derived here by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "companion/section_engine/mesher.h"
#include "companion/section_engine/section_stresses.h"
#include "tests/section_engine/test_sections.h"

namespace companion::section_engine {
namespace {

using std::numbers::pi;

Loop box(double y0, double z0, double y1, double z1) {
  return polygon_loop({{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}});
}
Region made_of(const char* material, Loop outer, std::vector<Loop> holes = {}) {
  return Region{std::move(outer), std::move(holes), material};
}

const Material steel{"steel", 210000, 0.0}, aluminium{"aluminium", 70000, 0.0};

AnalysisOptions with(std::vector<Material> materials, std::string reference = "") {
  AnalysisOptions options;
  options.materials = std::move(materials);
  options.reference = std::move(reference);
  options.shear_stresses = true;
  return options;
}

// A steel strip 100 x 10 (z from 0 to 10) under an aluminium strip 100 x 20
// (z from 10 to 30), n = 70000/210000 = 1/3, nu = 0 in both:
//   EA  = 210000 x 1000 + 70000 x 2000 = 3.5e8 N,
//   zc  = (210000 x 1000 x 5 + 70000 x 2000 x 20) / 3.5e8 = 11 mm,
//   EIy = 210000 (100 x 10^3/12 + 1000 x 6^2) + 70000 (100 x 20^3/12 + 2000 x 9^2)
//       = 210000 x 44333.3 + 70000 x 228666.7,
//   EIz = (210000 x 10 + 70000 x 20) x 100^3/12, EIyz = 0.
Section bimaterial_strip() {
  return Section{{made_of("steel", box(-50, 0, 50, 10)), made_of("aluminium", box(-50, 10, 50, 30))}};
}
constexpr double kEA = 3.5e8, kZc = 11.0;
const double kEIy = 210000 * (1e5 / 12 + 36000) + 70000 * (8e5 / 12 + 162000);
const double kEIz = (210000.0 * 10 + 70000.0 * 20) * 1e6 / 12;

TEST(BimaterialStrip, has_the_hand_computed_stiffnesses) {
  const SectionAnalysis a = analyse_section(bimaterial_strip(), with({steel, aluminium}));
  ASSERT_TRUE(a.modulus_weighted);
  const ModulusWeighted& w = *a.modulus_weighted;
  EXPECT_NEAR(w.EA, kEA, 1e-12 * kEA);
  EXPECT_NEAR(w.EIy, kEIy, 1e-12 * kEIy);
  EXPECT_NEAR(w.EIz, kEIz, 1e-12 * kEIz);
  EXPECT_NEAR(w.EIyz, 0.0, 1e-12 * kEIz);
  EXPECT_NEAR(w.transformed.centroid.y, 0.0, 1e-12);
  EXPECT_NEAR(w.transformed.centroid.z, kZc, 1e-12);
  // The transformed figures are the stiffnesses over E_ref (steel's).
  EXPECT_NEAR(w.transformed.area, kEA / 210000, 1e-12 * kEA / 210000);
  EXPECT_NEAR(w.GJ, w.G_ref * w.J, 1e-12 * w.GJ);
  // The plain geometry stays unweighted: A = 3000, centroid at z = 15.
  EXPECT_NEAR(a.geometry.area, 3000, 1e-9);
  EXPECT_NEAR(a.geometry.centroid.z, 15, 1e-12);
  // Symmetric about y = 0: the shear centre lies on that axis.
  EXPECT_NEAR(w.shear_centre.y, 0.0, 1e-6 * 100);
}

// Under My = 1 kN m the curvature is My/EIy and sigma = E kappa (z - zc):
// steel's bottom fibre -210000 x 1e6 x 11/EIy, aluminium's top fibre
// 70000 x 1e6 x 19/EIy. Under Vz = 10 kN with nu = 0 the shear stress is
// uniform across the width (it meets div tau = -E/E_ref beta z', curl tau = 0
// and the free sides), tau = Vz/(EIy b) int above E (s - zc) b ds: on the
// neutral axis (in the aluminium) Vz x 70000 x 19^2/2 / EIy, at the interface
// (the steel's largest) Vz x 70000 x (19^2 - 1^2)/2 / EIy.
TEST(BimaterialStrip, carries_each_materials_own_stresses) {
  const StressModel model = stress_model(analyse_section(bimaterial_strip(), with({steel, aluminium})));
  const ActionStresses bending = stresses_under(model, {"", 0, 0, 0, 0, 1000, 0});
  ASSERT_EQ(bending.materials.size(), 2u);
  const StressPeak &s = bending.materials[0].normal, &al = bending.materials[1].normal;
  EXPECT_NEAR(s.value, -210000 * 1e6 * 11 / kEIy, 1e-9 * std::abs(s.value));
  EXPECT_NEAR(s.at.z, 0.0, 1e-12);
  EXPECT_NEAR(al.value, 70000 * 1e6 * 19 / kEIy, 1e-9 * al.value);
  EXPECT_NEAR(al.at.z, 30.0, 1e-12);
  EXPECT_EQ(bending.section.normal.material, 0);
  ASSERT_TRUE(bending.neutral_axis.exists);
  EXPECT_NEAR(bending.neutral_axis.point.z, kZc, 1e-12);

  const ActionStresses shear = stresses_under(model, {"", 0, 0, 1e4, 0, 0, 0});
  const double at_axis = 1e4 * 70000 * 180.5 / kEIy, at_interface = 1e4 * 70000 * 180.0 / kEIy;
  EXPECT_NEAR(shear.materials[1].shear.value / at_axis, 1.0, 1e-3);
  EXPECT_NEAR(shear.materials[0].shear.value / at_interface, 1.0, 1e-3);
  EXPECT_NEAR(shear.materials[0].shear.at.z, 10.0, 0.02 * 30);
  EXPECT_NEAR(shear.section.shear.value / at_axis, 1.0, 1e-3);
}

// Taking aluminium as the reference scales the transformed figures by
// E_steel/E_alu = 3 and leaves the stiffnesses and the stresses as they were.
TEST(BimaterialStrip, does_not_depend_on_the_reference_material) {
  const SectionAnalysis a = analyse_section(bimaterial_strip(), with({steel, aluminium}));
  const SectionAnalysis b = analyse_section(bimaterial_strip(), with({steel, aluminium}, "aluminium"));
  EXPECT_EQ(b.modulus_weighted->reference.name, "aluminium");
  EXPECT_NEAR(b.modulus_weighted->EA, kEA, 1e-12 * kEA);
  EXPECT_NEAR(b.modulus_weighted->transformed.Iy, 3 * a.modulus_weighted->transformed.Iy, 1e-12 * kEIy);
  EXPECT_NEAR(b.modulus_weighted->GJ / a.modulus_weighted->GJ, 1.0, 1e-4);
  const Actions act{"", 5e3, 2e3, -3e3, 0.5, 400, -900};
  const ActionStresses sa = stresses_under(stress_model(a), act), sb = stresses_under(stress_model(b), act);
  for (int m : {0, 1}) {
    EXPECT_NEAR(sb.materials[m].normal.value, sa.materials[m].normal.value,
                1e-9 * std::abs(sa.materials[m].normal.value));
    EXPECT_NEAR(sb.materials[m].shear.value / sa.materials[m].shear.value, 1.0, 1e-3);
  }
}

// Where the interface of materials of different Poisson's ratios meets the
// free sides their lateral strains clash; those two points are named (and
// left out when the mesh is refined for the stress peaks), none when the
// ratios agree.
TEST(BimaterialStrip, names_the_ends_of_an_interface_whose_poissons_ratios_differ) {
  const Material s{"steel", 210000, 0.3}, al{"aluminium", 70000, 0.33};
  const SectionAnalysis a = analyse_section(bimaterial_strip(), with({s, al}));
  ASSERT_EQ(a.interface_ends.size(), 2u);
  EXPECT_EQ(a.interface_ends[0].name, "the end of the interface between region 1 and region 2 at (50, 10)");
  EXPECT_EQ(a.interface_ends[1].name, "the end of the interface between region 1 and region 2 at (-50, 10)");
  EXPECT_TRUE(a.converged);
  const SectionAnalysis b = analyse_section(bimaterial_strip(), with({steel, aluminium}));
  EXPECT_TRUE(b.interface_ends.empty());
  EXPECT_TRUE(b.stresses_settled);
}

// A steel core of radius 10 in an aluminium tube of radius 20: w = 0 meets
// the torsion problem in both and across the interface (the traction there
// is tangential), so each ring twists as a circle:
//   GJ = G_s pi 10^4/2 + G_a pi (20^4 - 10^4)/2,  tau = G theta r, theta = T/GJ,
// largest in the steel at r = 10 and in the aluminium at r = 20.
TEST(CompositeShaft, twists_with_the_sum_of_its_rings_stiffnesses) {
  const Material core{"core", 210000, 0.3}, tube{"tube", 70000, 0.33};
  const Section shaft{{made_of("tube", circle_loop({0, 0}, 20), {circle_loop({0, 0}, 10)}),
                       made_of("core", circle_loop({0, 0}, 10))}};
  const SectionAnalysis a = analyse_section(shaft, with({core, tube}));
  const double GJ = core.G() * pi * 1e4 / 2 + tube.G() * pi * (160000.0 - 1e4) / 2;
  EXPECT_NEAR(a.modulus_weighted->GJ / GJ, 1.0, 1e-4);
  EXPECT_TRUE(a.section.reentrant_corners.empty());
  const ActionStresses t = stresses_under(stress_model(a), {"", 0, 0, 0, 2, 0, 0});
  const double theta = 2000 / GJ;
  EXPECT_NEAR(t.materials[0].shear.value / (core.G() * theta * 10), 1.0, 1e-3);
  EXPECT_NEAR(t.materials[1].shear.value / (tube.G() * theta * 20), 1.0, 1e-3);
  EXPECT_NEAR(std::hypot(t.materials[1].shear.at.y, t.materials[1].shear.at.z), 20, 1e-3);
}

// A steel flange 100 x 10 on an aluminium plate 40 x 15 centred under it: the
// plate's top shares the middle of the flange's underside.
Section plate_under_flange() {
  return Section{{made_of("steel", box(-50, 0, 50, 10)), made_of("aluminium", box(-20, -15, 20, 0))}};
}

// One conforming mesh: the shared stretch is meshed once, so the mesh's
// boundary is the union's outline, 100 + 2 x 10 + 2 x 30 + 2 x 15 + 40 = 250
// (a mesh that did not share the interface's nodes would add 2 x 40), and
// each material's elements cover its region: 1000 and 600 mm^2.
TEST(CompositeMesh, shares_the_interface_and_keeps_each_regions_material) {
  const CheckedSection c = check_section(plate_under_flange());
  const Mesh mesh = mesh_section(c.partition, {2, 4.0, {}, 60, {0, 1}});
  double boundary = 0.0;
  for (const BoundaryEdge& e : boundary_edges(mesh))
    boundary +=
        std::hypot(mesh.nodes[e.to].y - mesh.nodes[e.from].y, mesh.nodes[e.to].z - mesh.nodes[e.from].z);
  EXPECT_NEAR(boundary, 250.0, 1e-9);
  const std::vector<MaterialWeights> weights{{1, 1, 0}, {0, 1, 0}};  // the area of material 0 alone
  EXPECT_NEAR(mesh_integrals(mesh, weights).area, 1000.0, 1e-9);
}

// Turning a two-layer strip whose layers differ in nu together with its
// actions leaves each material's largest stresses as they were: the
// Poisson's-ratio term turns with the section (a term written in fixed axes
// would change the stresses as the strip turns).
TEST(CompositeStresses, turn_with_the_section) {
  const Material s{"steel", 210000, 0.3}, al{"aluminium", 70000, 0.2};
  const Motion m{0.7, {30, -12}};
  const Actions act{"", 2e4, 3e3, -1e3, 2, 150, -80};
  const double c = std::cos(m.theta), sn = std::sin(m.theta);
  const Actions turned{"",
                       act.N,
                       c * act.Vy - sn * act.Vz,
                       sn * act.Vy + c * act.Vz,
                       act.T,
                       c * act.My - sn * act.Mz,
                       sn * act.My + c * act.Mz};
  const SectionAnalysis a = analyse_section(bimaterial_strip(), with({s, al}));
  const SectionAnalysis b = analyse_section(moved(bimaterial_strip(), m), with({s, al}));
  const ActionStresses sa = stresses_under(stress_model(a), act),
                       sb = stresses_under(stress_model(b), turned);
  for (int k : {0, 1}) {
    EXPECT_NEAR(sb.materials[k].normal.value, sa.materials[k].normal.value,
                1e-9 * std::abs(sa.materials[k].normal.value));
    EXPECT_NEAR(sb.materials[k].shear.value / sa.materials[k].shear.value, 1.0, 1e-3);
    EXPECT_NEAR(sb.materials[k].von_mises.value / sa.materials[k].von_mises.value, 1.0, 1e-3);
  }
  const Point centre = m(a.modulus_weighted->shear_centre);
  EXPECT_NEAR(b.modulus_weighted->shear_centre.y, centre.y, 1e-3 * 100);
  EXPECT_NEAR(b.modulus_weighted->shear_centre.z, centre.z, 1e-3 * 100);
}

struct Accepted {
  const char* name;
  Section section;
  std::vector<std::string> corners;  // the re-entrant corners of the whole
};

std::vector<Accepted> accepted() {
  return {
      {"strip on strip", bimaterial_strip(), {}},
      // The plate's top corners meet the flange's straight underside: 90 +
      // 180 degrees of material around each.
      {"plate under a wider flange",
       plate_under_flange(),
       {"corner 3 of region 2's outline at (20, 0)", "corner 4 of region 2's outline at (-20, 0)"}},
      {"filled tube",
       Section{{made_of("a", circle_loop({0, 0}, 20), {circle_loop({0, 0}, 10)}),
                made_of("b", circle_loop({0, 0}, 10))}},
       {}},
      {"three layers",
       Section{
           {made_of("a", box(0, 0, 10, 2)), made_of("b", box(0, 2, 10, 5)), made_of("a", box(0, 5, 10, 6))}},
       {}},
      // Side by side, offset by half a side: each meets the other's side.
      {"offset squares",
       Section{{made_of("a", box(0, 0, 10, 10)), made_of("b", box(10, 5, 20, 15))}},
       {"corner 3 of region 1's outline at (10, 10)", "corner 1 of region 2's outline at (10, 5)"}},
  };
}

class AcceptedComposite : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedComposite, passes_the_check_with_its_corners) {
  const CheckedSection c = check_section(GetParam().section);
  std::vector<std::string> names;
  for (const ReentrantCorner& corner : c.reentrant_corners) names.push_back(corner.name);
  EXPECT_EQ(names, GetParam().corners);
}

std::string case_name(const std::string& name) {
  std::string n = name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Sections, AcceptedComposite, ::testing::ValuesIn(accepted()),
                         [](const auto& info) { return case_name(info.param.name); });

struct Refused {
  const char* name;
  Section section;
  const char* message;  // the start of the message, or all of it
};

std::vector<Refused> refused() {
  return {
      // Region 2's bottom side z = 5 crosses region 1's right side y = 10.
      {"overlapping squares", Section{{made_of("a", box(0, 0, 10, 10)), made_of("b", box(5, 5, 15, 15))}},
       "region 2 overlaps region 1: their boundaries cross at (10, 5)"},
      {"bar through a plate", Section{{made_of("a", box(-10, -2, 10, 2)), made_of("b", box(-1, -20, 1, 20))}},
       "region 2 overlaps region 1: their boundaries cross at (1, -2)"},
      {"square inside a square", Section{{made_of("a", box(0, 0, 10, 10)), made_of("b", box(2, 2, 4, 4))}},
       "region 2 overlaps region 1: region 2's boundary runs through region 1 at (3, 2)"},
      // Both run their common sides the same way: material on the same side.
      {"the same square twice", Section{{made_of("a", box(0, 0, 10, 10)), made_of("b", box(0, 0, 10, 10))}},
       "region 2 overlaps region 1 along their common boundary from (0, 0) to (10, 0)"},
      {"square in a corner of a square",
       Section{{made_of("a", box(0, 0, 10, 10)), made_of("b", box(0, 0, 5, 5))}},
       "region 2 overlaps region 1 along their common boundary from (0, 0) to (5, 0)"},
      {"near miss", Section{{made_of("a", box(0, 0, 10, 10)), made_of("b", box(10.0001, 0, 20, 10))}},
       "region 2 and region 1 come within 0.0001 mm of each other at "},
      {"corner to corner", Section{{made_of("a", box(0, 0, 10, 10)), made_of("b", box(10, 10, 20, 20))}},
       "region 2 touches the rest of the section only at (10, 10): regions join along a common stretch of "
       "boundary"},
  };
}

class RefusedComposite : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedComposite, names_the_regions_and_the_place) {
  try {
    check_section(GetParam().section);
    FAIL() << "accepted";
  } catch (const GeometryError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(GetParam().message, 0), 0u) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, RefusedComposite, ::testing::ValuesIn(refused()),
                         [](const auto& info) { return case_name(info.param.name); });

struct MaterialRefusal {
  const char* name;
  std::vector<Material> materials;
  std::string reference;
  const char* message;
};

TEST(Materials, are_refused_with_the_material_and_the_reason) {
  const Material concrete{"concrete", 30000, 0.2};
  const Section timber_region{{made_of("steel", box(0, 0, 10, 10)), made_of("timber", box(10, 0, 20, 10))}};
  const std::vector<MaterialRefusal> cases{
      {"undefined",
       {steel, concrete},
       "",
       "region 2 is made of \"timber\", which is not defined (the materials are steel, concrete)"},
      {"none defined",
       {},
       "",
       "region 1 is made of \"steel\", which is not defined (no material is defined)"},
      {"twice", {steel, steel}, "", "material \"steel\" is defined twice"},
      {"modulus", {{"steel", -1, 0.3}}, "", "material \"steel\": E = -1 MPa, it must be positive"},
      {"Poisson's ratio",
       {{"steel", 210000, 0.5}},
       "",
       "material \"steel\": nu = 0.5, it must lie between -1 and 0.5"},
      {"reference",
       {steel, concrete},
       "wood",
       "the reference material \"wood\" is not defined (the materials are steel, concrete)"},
  };
  for (const MaterialRefusal& c : cases) {
    try {
      assign_materials(timber_region, c.materials, c.reference, 0.3);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const MaterialError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
}

}  // namespace
}  // namespace companion::section_engine
