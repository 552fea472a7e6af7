// Stresses under actions end to end: the command line, the JSON, CSV, VTU
// and summary read back, against closed forms derived beside each case.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "companion/canvas/cairo_canvas.h"
#include "section-props/analysis.h"
#include "section-props/picture_layout.h"
#include "tests/section_props/run_fixture.h"

namespace section_props {
namespace {

using nlohmann::json;
constexpr double pi = std::numbers::pi;

// An angle of legs 80 (along y) and 120 (along z), 8 thick, its corner at
// the origin, as two rectangles: A = [0, 80] x [0, 8] (area 640, centroid
// (40, 4)) and B = [0, 8] x [8, 120] (area 896, centroid (4, 64)).
const std::string kAngle = "0 0\n80 0\n80 8\n8 8\n8 120\n0 120\n";

struct Rectangle {
  double y0, z0, y1, z1;
};
const Rectangle kAngleParts[] = {{0, 0, 80, 8}, {0, 8, 8, 120}};

// Plain moments of rectangles about their joint centroid: Iz = sum (b h^3
// ... with b along z) = sum (h_z b_y^3 / 12 + A dy^2), Iyz = sum A dy dz
// (a rectangle's own product is 0).
struct Moments {
  double area = 0, yc = 0, zc = 0, Iy = 0, Iz = 0, Iyz = 0;
};
template <std::size_t n>
Moments moments_of(const Rectangle (&parts)[n]) {
  Moments m;
  for (const Rectangle& r : parts) {
    const double a = (r.y1 - r.y0) * (r.z1 - r.z0);
    m.area += a;
    m.yc += a * (r.y0 + r.y1) / 2;
    m.zc += a * (r.z0 + r.z1) / 2;
  }
  m.yc /= m.area;
  m.zc /= m.area;
  for (const Rectangle& r : parts) {
    const double b = r.y1 - r.y0, h = r.z1 - r.z0, a = b * h;
    const double dy = (r.y0 + r.y1) / 2 - m.yc, dz = (r.z0 + r.z1) / 2 - m.zc;
    m.Iy += b * h * h * h / 12 + a * dz * dz;
    m.Iz += h * b * b * b / 12 + a * dy * dy;
    m.Iyz += a * dy * dz;
  }
  return m;
}

json run_json(const testutil::ScratchDir& dir, std::vector<std::string> args) {
  args.insert(args.end(), {"--json", "out.json"});
  const testutil::ChildResult run = testing::section_props(dir, args);
  EXPECT_EQ(run.status, 0) << run.err;
  if (run.status != 0) return json::object();
  return json::parse(dir.read("out.json"));
}

struct PeakCase {
  std::vector<std::string> args;
  const char* key;  // max_normal_MPa, max_shear_MPa or max_von_mises_MPa
  double expected;  // MPa
  double tolerance;  // relative
};

// tau and sigma_v come from the recovered nodal gradients and the search
// in the elements: within 2e-3; sigma is exact on the outline.
const std::vector<PeakCase> kPeaks = {
    // Rectangle 20 x 40 with nu = 0 under Vz: the shear stress is the
    // parabola 3V/(2A)(1 - 4 z^2/h^2), 1.5 V/A = 1.5 1000/800 = 1.875 at z = 0.
    {{"rect", "20", "40", "--nu", "0", "--actions", "Vz=1000"}, "max_shear_MPa", 1.875, 2e-3},
    // The same under My = 2 N m: sigma = My z/Iy, Iy = 20 40^3/12 = 106666.67,
    // at z = 20: 2000 20 / 106666.67 = 0.375.
    {{"rect", "20", "40", "--actions", "My=2"}, "max_normal_MPa", 0.375, 1e-9},
    // N = 8000 N over 800 mm^2: 10 MPa everywhere.
    {{"rect", "20", "40", "--actions", "N=8000"}, "max_normal_MPa", 10.0, 1e-9},
    // Circle D 50 under Mz = -1 N m: sigma = -Mz y/Iz, Iz = pi 25^4/4; at y = 25:
    // 1000 25 / 306796.16 = 0.0814873 (the arc's extreme, exact).
    {{"circle", "50", "--actions", "Mz=-1"}, "max_normal_MPa", 1000 * 25 / (pi * std::pow(25.0, 4) / 4), 1e-9},
    // Circle D 40 under T = 10 N m: tau = 2T/(pi R^3) = 20000/(8000 pi) = 0.795775 at the rim.
    {{"circle", "40", "--actions", "T=10"}, "max_shear_MPa", 20000 / (8000 * pi), 2e-3},
    // With N = 1000 N as well, sigma = 1000/(400 pi) = 0.795775 = tau at the rim:
    // sigma_v = sqrt(sigma^2 + 3 tau^2) = 2 tau = 1.59155.
    {{"circle", "40", "--actions", "N=1000,T=10"}, "max_von_mises_MPa", 40000 / (8000 * pi), 2e-3},
    // Both shears on a 20 x 40 rectangle, nu = 0: Vz's parabola peaks on z = 0
    // (1.5 Vz/A = 1.875) and Vy's on y = 0 (1.5 Vy/A = 0.9375 for Vy = 500); at
    // the centre both peak: |tau| = sqrt(1.875^2 + 0.9375^2) = 2.09631.
    {{"rect", "20", "40", "--nu", "0", "--actions", "Vy=500,Vz=1000"}, "max_shear_MPa", std::hypot(1.875, 0.9375),
     2e-3},
};

TEST(Actions, largest_stresses_match_the_closed_forms) {
  for (const PeakCase& c : kPeaks) {
    const testutil::ScratchDir dir;
    const json p = run_json(dir, c.args);
    ASSERT_TRUE(p.contains("action_sets")) << c.args[0];
    const json& set = p["action_sets"][0];
    EXPECT_NEAR(std::abs(set[c.key].get<double>()), c.expected, c.tolerance * c.expected) << c.key << " " << c.args.back();
  }
}

// sigma = a y' + b z' with a = -My Iyz/D, b = My Iz/D (D = Iy Iz - Iyz^2) under
// My alone: zero on the line through the centroid along (Iz, Iyz), the
// tension side (the gradient's, (-Iyz, Iz)) on its left. Every node's sigma is
// then its signed distance from that line times |grad sigma| = My sqrt(Iz^2 +
// Iyz^2)/D.
TEST(Actions, an_unsymmetric_angle_under_my_has_zero_stress_on_the_reported_neutral_axis) {
  const Moments m = moments_of(kAngleParts);  // yc = zc... (19, 39), Iz 829952, Iyz -806400
  const testutil::ScratchDir dir;
  dir.write("L.txt", kAngle);
  const json p = run_json(dir, {"polygon", "L.txt", "--actions", "My=3", "--vtu", "out.vtu"});
  const json& axis = p["action_sets"][0]["neutral_axis"];
  const double norm = std::hypot(m.Iz, m.Iyz);
  EXPECT_NEAR(axis["direction"][0].get<double>(), m.Iz / norm, 1e-9);
  EXPECT_NEAR(axis["direction"][1].get<double>(), m.Iyz / norm, 1e-9);
  const double py = axis["point_mm"][0], pz = axis["point_mm"][1];
  // The point of the axis nearest the centroid is the centroid itself.
  EXPECT_NEAR(py, m.yc, 1e-9);
  EXPECT_NEAR(pz, m.zc, 1e-9);
  const double D = m.Iy * m.Iz - m.Iyz * m.Iyz;
  const double slope = 3000 * norm / D;  // MPa per mm
  const char* read = R"(
import json, meshio
m = meshio.read("out.vtu")
print(json.dumps({"points": m.points[:, :2].tolist(), "sigma": m.point_data["SIGMA"].tolist()}))
)";
  const testutil::ChildResult r = testutil::run_child(SYSTEM_PYTHON, {"-c", read}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const json vtu = json::parse(r.out);
  for (std::size_t i = 0; i < vtu["sigma"].size(); ++i) {
    const double y = vtu["points"][i][0], z = vtu["points"][i][1];
    const double left = (-(y - py) * m.Iyz + (z - pz) * m.Iz) / norm;  // signed distance, tension side +
    EXPECT_NEAR(vtu["sigma"][i].get<double>(), slope * left, 1e-9 * slope * 120) << i;
  }
}

// Steel 100 x 10 (E 210000) under aluminium 100 x 20 (E 70000, n = 1/3):
//   EA = 210000 1000 + 70000 2000 = 3.5e8 N, A* = EA/E_ref = 1666.67 mm^2;
//   zc = (1000 5 + 2000/3 20)/1666.67 = 11 mm, yc = 50 mm;
//   EIy = 210000 (100 10^3/12 + 1000 6^2) + 70000 (100 20^3/12 + 2000 9^2)
//       = 210000 44333.33 + 70000 228666.67 = 2.531667e10 N mm^2;
//   EIz = 210000 10 100^3/12 + 70000 20 100^3/12 = 2.916667e11 N mm^2; EIyz = 0.
// Under N = 1000 N and My = 1 N m: sigma* = N/A* + My (z - zc)/Iy*,
// Iy* = EIy/E_ref = 120555.56: steel's largest at z = 10, 0.6 - 1000/120555.56 =
// 0.591705; aluminium's at z = 30, (0.6 + 19000/120555.56)/3 = 0.252535.
TEST(Composite, a_bimaterial_strip_has_its_stiffnesses_and_stresses_by_hand) {
  const testutil::ScratchDir dir;
  dir.write("strip.txt", "region steel\n0 0\n100 0\n100 10\n0 10\n\nregion alu\n0 10\n100 10\n100 30\n0 30\n");
  const json p = run_json(dir, {"polygon", "strip.txt", "--material", "steel", "210000", "0.3", "--material", "alu",
                                "70000", "0.3", "--actions", "N=1000,My=1"});
  const json& w = p["modulus_weighted"];
  EXPECT_EQ(w["reference"], "steel");
  EXPECT_EQ(w["reference_E_MPa"].get<double>(), 210000);
  EXPECT_NEAR(w["EA_N"].get<double>(), 3.5e8, 1e-9 * 3.5e8);
  EXPECT_NEAR(w["EIy_Nmm2"].get<double>(), 210000 * (44333.0 + 1 / 3.0) + 70000 * (228666.0 + 2 / 3.0), 1e-9 * 2.6e10);
  EXPECT_NEAR(w["EIz_Nmm2"].get<double>(), 2.1e11 / 1.2 + 1.4e11 / 1.2, 1e-9 * 3e11);
  EXPECT_NEAR(w["EIyz_Nmm2"].get<double>(), 0, 1e-9 * 3e11);
  EXPECT_NEAR(p["centroid_mm"][0].get<double>(), 50, 1e-9);
  EXPECT_NEAR(p["centroid_mm"][1].get<double>(), 11, 1e-9);
  const json& materials = p["action_sets"][0]["materials"];
  EXPECT_NEAR(materials["steel"]["max_normal_MPa"].get<double>(), 0.6 - 1000 / (361666.67 / 3), 1e-6);
  EXPECT_NEAR(materials["steel"]["max_normal_at_mm"][1].get<double>(), 10, 1e-9);
  EXPECT_NEAR(materials["alu"]["max_normal_MPa"].get<double>(), (0.6 + 19000 / (361666.67 / 3)) / 3, 1e-6);
  EXPECT_NEAR(materials["alu"]["max_normal_at_mm"][1].get<double>(), 30, 1e-9);
  // --reference alu divides by 70000: A* = EA/70000 = 5000, the stiffnesses stay.
  const testutil::ScratchDir again;
  again.write("strip.txt", dir.read("strip.txt"));
  const json q = run_json(again, {"polygon", "strip.txt", "--material", "steel", "210000", "0.3", "--material", "alu",
                                  "70000", "0.3", "--reference", "alu"});
  EXPECT_NEAR(q["modulus_weighted"]["transformed"]["area_mm2"].get<double>(), 5000, 1e-9 * 5000);
  EXPECT_NEAR(q["modulus_weighted"]["EA_N"].get<double>(), 3.5e8, 1e-9 * 3.5e8);
}

std::string turned_polygon(const std::string& text, double angle) {
  std::istringstream in(text);
  std::ostringstream out;
  out.precision(17);
  for (double y, z; in >> y >> z;)
    out << std::cos(angle) * y - std::sin(angle) * z << " " << std::sin(angle) * y + std::cos(angle) * z << "\n";
  return out.str();
}

// An unsymmetric right triangle (no re-entrant corner, whose unbounded
// peak would follow the mesh) and its actions turned together by 30
// degrees: (Vy, Vz) and (My, Mz) turn as vectors, N and T stay; every
// largest stress stays and sigma's place turns with the section.
TEST(Actions, turning_the_outline_with_the_actions_keeps_the_stresses) {
  const double t = pi / 6, c = std::cos(t), s = std::sin(t);
  const double Vy = 300, Vz = -2000, My = 3, Mz = -2;
  auto actions = [](double vy, double vz, double my, double mz) {
    std::ostringstream a;
    a.precision(17);
    a << "N=1000,T=5,Vy=" << vy << ",Vz=" << vz << ",My=" << my << ",Mz=" << mz;
    return a.str();
  };
  const std::string triangle = "0 0\n60 0\n0 30\n";
  const testutil::ScratchDir dir;
  dir.write("R.txt", triangle);
  dir.write("T.txt", turned_polygon(triangle, t));
  const json a = run_json(dir, {"polygon", "R.txt", "--actions", actions(Vy, Vz, My, Mz)})["action_sets"][0];
  const json b = run_json(dir, {"polygon", "T.txt", "--actions",
                                actions(c * Vy - s * Vz, s * Vy + c * Vz, c * My - s * Mz, s * My + c * Mz)})["action_sets"][0];
  const double sigma = a["max_normal_MPa"];
  EXPECT_NEAR(b["max_normal_MPa"].get<double>(), sigma, 1e-9 * std::abs(sigma));
  const double y = a["max_normal_at_mm"][0], z = a["max_normal_at_mm"][1];
  EXPECT_NEAR(b["max_normal_at_mm"][0].get<double>(), c * y - s * z, 1e-6);
  EXPECT_NEAR(b["max_normal_at_mm"][1].get<double>(), s * y + c * z, 1e-6);
  for (const char* key : {"max_shear_MPa", "max_von_mises_MPa"})
    EXPECT_NEAR(b[key].get<double>(), a[key].get<double>(), 2e-3 * a[key].get<double>()) << key;
}

// The VTU's fields integrated over its six-node triangles by an independent
// rule (degree 4, six points): N = int sigma, My = int sigma z', Mz = -int
// sigma y' about the centroid, Vy, Vz = int tau, T = int (y - yS) tau_z -
// (z - zS) tau_y. sigma is linear and the triangles straight: exact to
// rounding. tau is the recovered nodal field interpolated, not the elements'
// own (whose resultants the engine checks to 1e-6): within 2e-3.
const char* const kResultants = R"(
import json, sys
import meshio, numpy as np
m = meshio.read("out.vtu")
P = m.points[:, :2]
cells = m.cells_dict["triangle6"]
a, b, w1, w2 = 0.445948490915965, 0.091576213509771, 0.223381589678011, 0.109951743655322
rule = [(a, a, w1), (1 - 2 * a, a, w1), (a, 1 - 2 * a, w1), (b, b, w2), (1 - 2 * b, b, w2), (b, 1 - 2 * b, w2)]
s = m.point_data["SIGMA"]; t = m.point_data["TAU_ACTIONS_VECTOR"][:, :2]
c = np.array([float(v) for v in sys.argv[1:3]]); S = np.array([float(v) for v in sys.argv[3:5]])
r = np.zeros(6)
for x, e, w in rule:
    l = 1 - x - e
    N = np.array([l * (2 * l - 1), x * (2 * x - 1), e * (2 * e - 1), 4 * l * x, 4 * x * e, 4 * e * l])
    dx = np.array([1 - 4 * l, 4 * x - 1, 0, 4 * (l - x), 4 * e, -4 * e])
    de = np.array([1 - 4 * l, 0, 4 * e - 1, -4 * x, 4 * x, 4 * (l - e)])
    X = np.einsum("k,ckd->cd", N, P[cells])
    Jx = np.einsum("k,ckd->cd", dx, P[cells]); Je = np.einsum("k,ckd->cd", de, P[cells])
    dA = 0.5 * w * np.abs(Jx[:, 0] * Je[:, 1] - Jx[:, 1] * Je[:, 0])
    sg = N @ s[cells].T; ty = N @ t[cells][:, :, 0].T; tz = N @ t[cells][:, :, 1].T
    r += [np.sum(dA * sg), np.sum(dA * sg * (X[:, 1] - c[1])) / 1e3, -np.sum(dA * sg * (X[:, 0] - c[0])) / 1e3,
          np.sum(dA * ty), np.sum(dA * tz), np.sum(dA * ((X[:, 0] - S[0]) * tz - (X[:, 1] - S[1]) * ty)) / 1e3]
print(json.dumps(r.tolist()))
)";

TEST(Actions, the_stresses_give_back_the_actions) {
  const testutil::ScratchDir dir;
  dir.write("L.txt", kAngle);
  const json p = run_json(dir, {"polygon", "L.txt", "--actions", "N=1000,Vy=300,Vz=-2000,T=5,My=3,Mz=-2", "--vtu",
                                "out.vtu"});
  auto text = [](const json& v) { return std::to_string(v.get<double>()); };
  const testutil::ChildResult r = testutil::run_child(
      SYSTEM_PYTHON,
      {"-c", kResultants, text(p["centroid_mm"][0]), text(p["centroid_mm"][1]), text(p["shear_centre_mm"][0]),
       text(p["shear_centre_mm"][1])},
      dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const json got = json::parse(r.out);
  const double given[6] = {1000, 3, -2, 300, -2000, 5};
  // sigma's scale: its largest size times the area (N) and times the depth (N m).
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k].get<double>(), given[k], 1e-6 * std::abs(given[k])) << k;
  for (int k = 3; k < 6; ++k) EXPECT_NEAR(got[k].get<double>(), given[k], 2e-3 * std::abs(given[k])) << k;
}

// Several sets from a file after --actions: C = 3 A, so its stresses are 3
// times A's (the fields are linear in the actions and the search sees the
// same field scaled); B's shear alone is smaller than C's von Mises stress
// (rect 20 x 40, nu 0: 1.5 Vz/A = 1.875 MPa, sigma_v = sqrt(3) 1.875 = 3.25
// MPa, against C's 3 (N/A + My 20/Iy) = 3 (1.25 + 0.375) = 4.875 MPa): C governs.
TEST(Actions, several_sets_give_one_result_each_and_name_the_governing_one) {
  const testutil::ScratchDir dir;
  dir.write("sets.csv", "name,N,My,Vz\nA,1000,2,0\n\nB,0,0,1000\nC,3000,6,0\n");
  const testutil::ChildResult run =
      testing::section_props(dir, {"rect", "20", "40", "--nu", "0", "--actions", "T=1", "--actions-file", "sets.csv",
                                   "--json", "out.json", "--csv", "out.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json p = json::parse(dir.read("out.json"));
  const json& sets = p["action_sets"];
  ASSERT_EQ(sets.size(), 4u);
  EXPECT_EQ(sets[0]["name"], "actions");
  EXPECT_EQ(sets[1]["name"], "A");
  EXPECT_EQ(sets[3]["name"], "C");
  EXPECT_EQ(p["governing_set"], "C");
  for (const char* key : {"max_normal_MPa", "max_shear_MPa", "max_von_mises_MPa"})
    EXPECT_NEAR(sets[3][key].get<double>(), 3 * sets[1][key].get<double>(), 1e-9 * sets[3][key].get<double>()) << key;
  EXPECT_NEAR(sets[3]["max_von_mises_MPa"].get<double>(), 4.875, 1e-9 * 4.875);
  EXPECT_NE(run.out.find("Governing set (the largest von Mises stress): C\n"), std::string::npos) << run.out;
  std::istringstream csv(dir.read("out.csv"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(csv, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 6u);  // the run's identity, the header and a row per set
  EXPECT_EQ(lines[0], "# run " + p["run"].get<std::string>());
  const std::string end_of[] = {",false", ",false", ",false", ",true"};
  for (int k = 0; k < 4; ++k) {
    const std::string& row = lines[k + 2];
    EXPECT_EQ(row.substr(row.size() - end_of[k].size()), end_of[k]) << row;
  }
  EXPECT_EQ(lines[1].substr(lines[1].size() - 14), ",set_governing");
}

// The picture of sigma draws the neutral axis through the centroid of a
// rectangle under My (z = 0, across the page) and its caption names the
// field, the actions and the axis; tau's has none.
TEST(Actions, the_picture_of_sigma_draws_the_neutral_axis) {
  Options o;
  o.command = "rect";
  o.dimensions["rect"] = {20, 40};
  o.actions = "My=2";
  const SectionProperties p = analyse(read_input(o), o);
  const PictureLayout sigma = layout_picture(p, 1.0, companion::text_measure(), PictureField::sigma);
  ASSERT_EQ(sigma.neutral_axis.size(), 2u);
  const PagePoint c = to_page(sigma, {0, 0});
  EXPECT_NEAR(sigma.neutral_axis[0].y, c.y, 1e-6);
  EXPECT_NEAR(sigma.neutral_axis[1].y, c.y, 1e-6);
  std::string caption;
  for (const TextItem& t : sigma.caption.texts) caption += t.text + " ";
  EXPECT_NE(caption.find("Normal stress σ of "), std::string::npos) << caption;
  EXPECT_NE(caption.find(" under My = 2 N·m"), std::string::npos) << caption;
  EXPECT_NE(caption.find("σ = 0 the neutral axis"), std::string::npos) << caption;
  EXPECT_EQ(sigma.colour_title.text, "σ, MPa");
  const PictureLayout tau = layout_picture(p, 1.0, companion::text_measure(), PictureField::tau);
  EXPECT_TRUE(tau.neutral_axis.empty());
  EXPECT_EQ(tau.colour_title.text, "τ, MPa");
}

}  // namespace
}  // namespace section_props

namespace section_props {
namespace {

// Every file of a run carries one identity: the JSON's "run", the CSV's
// and VTU's comment; the same command again gives the same one, another
// set of actions or another material another.
TEST(RunIdentity, every_output_of_a_run_carries_one_and_what_changes_a_figure_changes_it) {
  auto identity = [](const std::vector<std::string>& extra) {
    const testutil::ScratchDir dir;
    std::vector<std::string> args = {"rect", "20", "10", "--json", "o.json", "--csv", "o.csv", "--vtu", "o.vtu"};
    args.insert(args.end(), extra.begin(), extra.end());
    const testutil::ChildResult run = testing::section_props(dir, args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string id = json::parse(dir.read("o.json"))["run"];
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(dir.read("o.csv").rfind("# run " + id + "\n", 0), 0u);
    EXPECT_NE(dir.read("o.vtu").find("<!-- section-props run " + id + " -->\n"), std::string::npos);
    return id;
  };
  const std::string plain = identity({});
  EXPECT_EQ(identity({}), plain);
  const std::string loaded = identity({"--actions", "My=1"});
  EXPECT_NE(loaded, plain);
  EXPECT_NE(identity({"--actions", "My=2"}), loaded);
  EXPECT_NE(identity({"--material", "steel", "210000", "0.3"}), plain);
}

}  // namespace
}  // namespace section_props
