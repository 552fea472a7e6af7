// Frame-model sections given by shape, end to end: the engine's constants
// about the principal axes reach the solve and the deck, the principal turn
// joins the member's roll (after `towards` too), section-props' table pasted
// into a model gives the same deck and results, and what is ambiguous or
// wrong is refused with the section and the line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "tests/run_child.h"
#include "tests/toml_fixture.h"

namespace {

using json = nlohmann::ordered_json;
using testutil::ChildResult;
using testutil::ScratchDir;

ChildResult frame_model(const ScratchDir& dir, const std::vector<std::string>& args) {
  return testutil::run_child(FRAME_MODEL_EXE, args, dir.path(), {}, {"LC_ALL=C.UTF-8"});
}

ChildResult section_props(const ScratchDir& dir, const std::vector<std::string>& args) {
  return testutil::run_child(SECTION_PROPS_EXE, args, dir.path(), {}, {"LC_ALL=C.UTF-8"});
}

// Steel in kg and cm, a cantilever A-B of 200 cm along X, fixed at A, with
// 100 kg down at B; `sections` defines "L" and `extra` adds keys to the
// member.
std::string cantilever(const std::string& sections, const std::string& extra = "") {
  return testutil::UNITS_KG_CM + testutil::STEEL + sections + "[joints]\nA = [0, 0, 0]\nB = [200, 0, 0]\n" +
         testutil::steel_member("arm", "A", "B", "L", extra) +
         "[supports]\nA = \"fixed\"\n[[loads]]\njoint = \"B\"\nF = [0, 0, -100]\n";
}

const std::string ANGLE_CM = "[sections.L]\nshape = \"angle 100 100 10\"\nunits = \"cm\"\n";

json solved(const ScratchDir& dir, const std::string& model) {
  dir.write("model.toml", model);
  const ChildResult run = frame_model(dir, {"solve", "model.toml", "--json", "out.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  return json::parse(dir.read("out.json"))["cases"]["default"];
}

struct TurnCase {
  const char* name;
  std::string extra;  // the member's keys
  double sign_uy;     // of the sideways deflection
};

std::ostream& operator<<(std::ostream& out, const TurnCase& c) { return out << c.name; }

class TurnedAngle : public testing::TestWithParam<TurnCase> {};

// The sharp equal angle 100 x 100 x 10 (legs along +y and +z) as two
// rectangles: A = 1900 mm^2, yc = zc = (1000 * 50 + 900 * 5) / 1900,
// I = Iy = Iz = 100 10^3/12 + 1000 (5 - zc)^2 + 10 90^3/12 + 900 (55 - zc)^2,
// Iyz = 1000 (50 - yc)(5 - zc) + 900 (5 - yc)(55 - zc); I1,2 = I +- |Iyz|,
// /10^4 in cm^4, the axis of I1 at 45 degrees from y. At roll 0 the turn
// makes y' = (Y + Z)/sqrt 2 (I1) and z' = (Z - Y)/sqrt 2 (I2); P = 100 down
// at the tip of L = 200 splits into -P/sqrt 2 along each, so
//   uZ = -P L^3 / 6E (1/I2 + 1/I1),  uY = -P L^3 / 6E (1/I2 - 1/I1).
// With roll 90, or y' towards +Z, the turn comes on top of it (135 degrees
// in all): y' = (Z - Y)/sqrt 2, and uY changes its sign.
TEST_P(TurnedAngle, deflects_as_its_principal_axes_turned_by_45_degrees) {
  const double c = (1000 * 50 + 900 * 5) / 1900.0;
  const double I = 100 * 1e3 / 12 + 1000 * (5 - c) * (5 - c) + 10 * 729e3 / 12 + 900 * (55 - c) * (55 - c);
  const double Iyz = 1000 * (50 - c) * (5 - c) + 900 * (5 - c) * (55 - c);
  const double I1 = (I + std::abs(Iyz)) / 1e4, I2 = (I - std::abs(Iyz)) / 1e4;
  const double k = 100 * std::pow(200.0, 3) / (6 * 2.1e6);
  const ScratchDir dir;
  const json u = solved(dir, cantilever(ANGLE_CM, GetParam().extra))["joints"]["B"]["u"];
  EXPECT_NEAR(u[2].get<double>(), -k * (1 / I2 + 1 / I1), 1e-9 * k / I2);
  EXPECT_NEAR(u[1].get<double>(), GetParam().sign_uy * -k * (1 / I2 - 1 / I1), 1e-9 * k / I2);
}

INSTANTIATE_TEST_SUITE_P(Members, TurnedAngle,
                         testing::Values(TurnCase{"roll_0", "", 1.0},
                                         TurnCase{"roll_90", "roll = 90\n", -1.0},
                                         TurnCase{"towards_Z", "towards = [100, 0, 50]\n", -1.0}));

// The deck's map file carries the turned axes (y' of the member along X at
// 45 degrees: (0, 1, 1)/sqrt 2) and the section's constants; the summary
// says what each section is and that its axes turn.
TEST(ShapeDeck, map_and_summary_say_the_section_and_its_turn) {
  const ScratchDir dir;
  dir.write("model.toml", cantilever(ANGLE_CM));
  const ChildResult run = frame_model(dir, {"deck", "model.toml"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("section L: A = 19, Jt = "), std::string::npos) << run.out;
  EXPECT_NE(
      run.out.find(" (shape \"angle 100 100 10\" in cm)\n  principal axes: y' turned 45° from the shape's y; "
                   "added to the roll of its members\n"),
      std::string::npos)
      << run.out;
  const json map = json::parse(dir.read("frame-model.map.json"));
  const json& y = map["members"][0]["axes"][1];
  EXPECT_NEAR(y[0].get<double>(), 0.0, 1e-15);
  EXPECT_NEAR(y[1].get<double>(), std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(y[2].get<double>(), std::sqrt(0.5), 1e-15);
  ASSERT_EQ(map["shape_sections"].size(), 1u);
  EXPECT_EQ(map["shape_sections"][0]["shape"], "angle 100 100 10");
  EXPECT_EQ(map["shape_sections"][0]["principal_turn"], 45.0);
  EXPECT_NEAR(map["shape_sections"][0]["A"].get<double>(), 19.0, 1e-12);  // 1900 mm^2
}

// A model of columns of HEB 200 (I 200 200 9 15 18) and an arm of the angle:
// section-props' tables for both, pasted in place of the shapes with the
// roll its comment asks for, give the same deck byte for byte and the same
// results to rounding.
TEST(ShapeDeck, section_props_tables_pasted_give_the_same_deck_and_results) {
  const ScratchDir dir;
  auto table = [&](const char* name, std::vector<std::string> shape) {
    shape.insert(shape.end(), {"--frame-section", name, "--units", "cm"});
    const ChildResult run = section_props(dir, shape);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  };
  const std::string frame = "[joints]\nA = [0, 0, 0]\nB = [0, 0, 300]\nC = [400, 0, 300]\nD = [400, 0, 0]\n";
  const std::string loads =
      "[supports]\nA = \"fixed\"\nD = \"fixed\"\n[[loads]]\njoint = \"B\"\nF = [500, 200, -1000]\n"
      "[[member_loads]]\nmember = \"arm\"\nw = [0, 0, -2]\n";
  auto model = [&](const std::string& sections, const std::string& arm_roll) {
    return testutil::UNITS_KG_CM + testutil::STEEL + sections + frame +
           testutil::steel_member("c1", "A", "B", "HEB") +
           testutil::steel_member("c2", "D", "C", "HEB", "roll = 90\n") +
           testutil::steel_member("arm", "B", "C", "L", arm_roll) + loads;
  };
  const std::string by_shape =
      model("[sections.HEB]\nshape = \"I 200 200 9 15 18\"\nunits = \"cm\"\n" + ANGLE_CM, "");
  const std::string angle_table = table("L", {"angle", "100", "100", "10"});
  ASSERT_NE(angle_table.find("give its members roll = 45 (added to their own)"), std::string::npos)
      << angle_table;
  const std::string typed =
      model(table("HEB", {"I", "200", "200", "9", "15", "18"}) + angle_table, "roll = 45\n");

  dir.write("shape.toml", by_shape);
  dir.write("typed.toml", typed);
  ASSERT_EQ(frame_model(dir, {"deck", "shape.toml", "-o", "shape"}).status, 0);
  ASSERT_EQ(frame_model(dir, {"deck", "typed.toml", "-o", "typed"}).status, 0);
  EXPECT_EQ(dir.read("shape/VORLP0.DAT"), dir.read("typed/VORLP0.DAT"));

  ASSERT_EQ(frame_model(dir, {"solve", "shape.toml", "--json", "shape.json"}).status, 0);
  ASSERT_EQ(frame_model(dir, {"solve", "typed.toml", "--json", "typed.json"}).status, 0);
  const json a = json::parse(dir.read("shape.json"))["cases"]["default"];
  const json b = json::parse(dir.read("typed.json"))["cases"]["default"];
  double largest = 0.0;
  for (const auto& [joint, d] : a["joints"].items())
    for (const json& v : d["u"]) largest = std::max(largest, std::abs(v.get<double>()));
  ASSERT_GT(largest, 0.0);
  for (const auto& [joint, d] : a["joints"].items())
    for (std::size_t k = 0; k < 6; ++k)
      EXPECT_NEAR(d["u"][k].get<double>(), b["joints"][joint]["u"][k].get<double>(), 1e-9 * largest)
          << joint << " " << k;
}

// The example's rolled I-sections: A = 2 B TF + (H - 2 TF) TW + (4 - pi) R^2
// (two flanges, the web between them, four root fillets), in m^2:
// HEB 200: 6000 + 1530 + 278.12 = 7808.12 mm^2; IPE 300: 3210 + 1978.06 +
// 193.14 = 5381.20 mm^2; the L 100 brace turns by 45 degrees.
TEST(ShapeExample, decks_with_the_sections_of_its_shapes) {
  const ScratchDir dir;
  const ChildResult run =
      frame_model(dir, {"deck", std::string(EXAMPLES_DIR) + "/frame-model/shapes/shapes.toml", "-o", "."});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("section HEB200: A = 0.00780812, "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("section IPE300: A = 0.0053812, "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("(shape \"angle 100 100 10 12\" in m)\n  principal axes: y' turned 45°"),
            std::string::npos)
      << run.out;
}

struct Refusal {
  const char* name;
  std::string model;
  std::string message;  // after "frame-model: model.toml:"
};

std::ostream& operator<<(std::ostream& out, const Refusal& r) { return out << r.name; }

class ShapeRefusal : public testing::TestWithParam<Refusal> {};

std::set<std::string> names_in(const ScratchDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename());
  return names;
}

TEST_P(ShapeRefusal, deck_and_solve_exit_1_name_the_section_and_line_and_write_nothing) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"deck", "model.toml"},
        std::vector<std::string>{"solve", "model.toml", "--json", "out.json", "--csv", "tables"}}) {
    const ScratchDir dir;
    dir.write("model.toml", GetParam().model);
    const ChildResult run = frame_model(dir, args);
    EXPECT_EQ(run.status, 1) << args[0];
    EXPECT_EQ(run.err.rfind("frame-model: model.toml:" + GetParam().message, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(names_in(dir), std::set<std::string>{"model.toml"});
  }
}

// The cantilever's lines: 1 the units, 2-4 the steel, the section from 5.
std::string with_section(const std::string& keys) { return cantilever("[sections.L]\n" + keys); }

INSTANTIATE_TEST_SUITE_P(
    Sections, ShapeRefusal,
    testing::Values(
        Refusal{"unknown_shape", with_section("shape = \"hexagon 10\"\nunits = \"cm\"\n"),
                "6: section \"L\": shape \"hexagon 10\": unknown shape 'hexagon' (shapes: rect, circle"},
        Refusal{"bad_dimensions", with_section("shape = \"I 200 100 120 15\"\nunits = \"cm\"\n"),
                "6: section \"L\": shape \"I 200 100 120 15\": I: TW + 2 R is not less than B (120 >= 100)"},
        Refusal{"too_few_dimensions", with_section("shape = \"rect 100\"\nunits = \"cm\"\n"),
                "6: section \"L\": shape \"rect 100\": rect takes 2 dimensions (rect B H, mm), not 1"},
        Refusal{"word_for_a_dimension", with_section("shape = \"rect 100 x\"\nunits = \"cm\"\n"),
                "6: section \"L\": shape \"rect 100 x\": rect: \"x\" is not a number"},
        Refusal{"shape_and_numbers", with_section("shape = \"rect 100 200\"\nunits = \"cm\"\nIy = 3\n"),
                "8: section \"L\": give either shape or the numbers A, Jt, Iy, Iz, not both (Iy)"},
        Refusal{"missing_units", with_section("shape = \"rect 100 200\"\n"),
                "5: section \"L\": \"units\" is missing"},
        Refusal{"unit_not_known", with_section("shape = \"rect 100 200\"\nunits = \"in\"\n"),
                "7: section \"L\": units: length unit \"in\" is not one of \"mm\", \"cm\", \"m\""},
        Refusal{"unit_not_the_models", with_section("shape = \"rect 100 200\"\nunits = \"m\"\n"),
                "7: section \"L\": units = \"m\", but the model's length unit is \"cm\""},
        // lines 1-3 the steel, K from 4, L from 7, its units on 9
        Refusal{"two_units_without_the_models",
                testutil::STEEL + "[sections.K]\nshape = \"rect 100 200\"\nunits = \"m\"\n" +
                    "[sections.L]\nshape = \"rect 100 100\"\nunits = \"cm\"\n" +
                    "[joints]\nA = [0, 0, 0]\nB = [2, 0, 0]\n" +
                    testutil::steel_member("arm", "A", "B", "L") + "[supports]\nA = \"fixed\"\n",
                "9: section \"L\": units = \"cm\", but section \"K\" has units = \"m\": the model has one "
                "length "
                "unit"},
        Refusal{"units_with_numbers", with_section("A = 1\nJt = 1\nIy = 1\nIz = 1\nunits = \"cm\"\n"),
                "10: section \"L\": units belongs with a shape"},
        Refusal{"shape_not_text", with_section("shape = 200\nunits = \"cm\"\n"),
                "6: section \"L\": shape: must be a string"}));

struct OptionRefusal {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

std::ostream& operator<<(std::ostream& out, const OptionRefusal& r) { return out << r.name; }

class FrameSectionOptions : public testing::TestWithParam<OptionRefusal> {};

TEST_P(FrameSectionOptions, are_refused_before_any_work) {
  const ScratchDir dir;
  const ChildResult run = section_props(dir, GetParam().args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "section-props: " + GetParam().message + "\n");
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Options, FrameSectionOptions,
    testing::Values(
        OptionRefusal{"units_alone",
                      {"rect", "10", "20", "--units", "cm"},
                      "--units cm: it belongs with --frame-section NAME"},
        OptionRefusal{"no_units",
                      {"rect", "10", "20", "--frame-section", "R"},
                      "--frame-section R: give --units mm, cm or m, the model's length unit"},
        OptionRefusal{"unknown_unit",
                      {"rect", "10", "20", "--frame-section", "R", "--units", "ft"},
                      "--units: length unit \"ft\" is not one of \"mm\", \"cm\", \"m\""},
        OptionRefusal{
            "name_not_a_bare_key",
            {"rect", "10", "20", "--frame-section", "R 1", "--units", "cm"},
            "--frame-section R 1: a section name of letters, digits, '_' and '-' (a bare key of the "
            "model file)"}));

// rect 100 x 200 mm in cm: A = 100 200 / 10^2 = 200, Iy = 100 200^3 / 12 /
// 10^4 = 6666.666..., Iz = 200 100^3 / 12 / 10^4 = 1666.666..., twelve
// digits each; a model with the table reads them back, and its deck
// summary shows them at six.
TEST(FrameSectionTable, has_the_model_keys_and_reads_back) {
  const ScratchDir dir;
  const ChildResult run = section_props(dir, {"rect", "100", "200", "--frame-section", "R", "--units", "cm"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\n[sections.R]\nA = 200\nJt = 4573.6"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nIy = 6666.66666667\nIz = 1666.66666667\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("principal axes"), std::string::npos) << run.out;
  dir.write("model.toml", testutil::UNITS_KG_CM + testutil::STEEL + run.out +
                              "[joints]\nA = [0, 0, 0]\nB = [200, 0, 0]\n" +
                              testutil::steel_member("arm", "A", "B", "R") + "[supports]\nA = \"fixed\"\n");
  const ChildResult deck = frame_model(dir, {"deck", "model.toml"});
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_NE(deck.out.find("section R: A = 200, Jt = 4573.6"), std::string::npos) << deck.out;
  EXPECT_NE(deck.out.find(", Iy = 6666.67, Iz = 1666.67\n"), std::string::npos) << deck.out;
}

}  // namespace
