// frame-model's plausibility warnings as a user meets them: models that
// read and solve but are plainly not the ones meant. Each is named by check
// (on the model) and by results (printed and in the JSON file), and refuses
// nothing; the shipped examples, sound frames, draw none.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/run_child.h"

namespace {

using nlohmann::json;
using testutil::run_child;

// A steel portal in kN and m, in the XZ plane: columns 3.5 high turned by
// roll 90 so that their strong axis Iy bends in the frame's plane, a beam 7
// long at roll 0 (Iy vertical, as beams are), feet fixed, 10 kN sideways.
// Steel is E = 2.1E8 kN/m^2 = 210 GPa, G = 8.1E7 kN/m^2 = 81 GPa.
struct Portal {
  std::string E = "2.1e8", G = "8.1e7", column_roll = "90", supports = "A = \"fixed\"\nD = \"fixed\"\n";
  std::string text() const {
    std::string s = "title = \"portal\"\nunits = { force = \"kN\", length = \"m\" }\n";
    s += "[materials.steel]\nE = " + E + "\nG = " + G + "\n";
    s += "[sections.I20]\nA = 33.5e-4\nJt = 6.98e-8\nIy = 1840e-8\nIz = 115e-8\n";
    s += "[joints]\nA = [0, 0, 0]\nB = [0, 0, 3.5]\nC = [7, 0, 3.5]\nD = [7, 0, 0]\n";
    for (const auto& [name, from, to] :
         {std::tuple{"col1", "A", "B"}, {"beam", "B", "C"}, {"col2", "D", "C"}})
      s += std::string("[[members]]\nname = \"") + name + "\"\nfrom = \"" + from + "\"\nto = \"" + to +
           "\"\nsection = \"I20\"\nmaterial = \"steel\"\n" +
           (std::string(name) == "beam" ? "" : "roll = " + column_roll + "\n");
    return s + "[supports]\n" + supports + "[[loads]]\njoint = \"B\"\nF = [10, 0, 0]\n";
  }
};

struct Plausibility {
  const char* name;
  Portal portal;
  std::vector<std::string> kinds;  // in the JSON file, in order
  std::string text;                // a part of the printed warnings
};
std::ostream& operator<<(std::ostream& out, const Plausibility& p) { return out << p.name; }

Portal with(void (*change)(Portal&)) {
  Portal p;
  change(p);
  return p;
}

const Plausibility CASES[] = {
    {"sound_portal", Portal{}, {}, ""},
    // E and G typed in GPa: 210 kN/m^2 = 2.1E5 Pa, far below any structural
    // material; the frame then sways like rubber. The sway by hand: two
    // fixed-fixed columns under H = 10 with a stiff-ish beam sway about
    // H h^3 / (24 E I) = 10 * 3.5^3 / (24 * 210 * 1840e-8) = 4.6e3 m, some
    // 590 times the frame's 7.8 m (more, as the beam is not rigid).
    {"moduli_in_GPa",
     with([](Portal& p) { p.E = "210", p.G = "81"; }),
     {"modulus", "modulus", "large_displacement"},
     "E = 210 kN/m² (2.1e+05 Pa) of members \"col1\", \"beam\", \"col2\" is far outside"},
    // D's support forgotten: col2 hangs from the beam, its foot free and unloaded.
    {"foot_without_support",
     with([](Portal& p) { p.supports = "A = \"fixed\"\n"; }),
     {"free_end"},
     "joints \"D\" each end a single member, with no support and no load"},
    // roll left at 0: the columns bend in the frame's plane about z', Iz = Iy / 16.
    {"column_roll_forgotten",
     with([](Portal& p) { p.column_roll = "0"; }),
     {"strong_axis"},
     "members \"col1\", \"col2\" have Iy and Iz more than 10 times apart and roll 0"},
};

class Warned : public testing::TestWithParam<Plausibility> {};

TEST_P(Warned, check_names_it_and_passes) {
  const Plausibility& p = GetParam();
  testutil::ScratchDir dir;
  dir.write("model.toml", p.portal.text());
  const auto check = run_child(FRAME_MODEL_EXE, {"check", "model.toml"}, dir.path());
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_NE(check.out.find("\nclean\n"), std::string::npos) << check.out;
  if (p.kinds.empty()) {
    EXPECT_EQ(check.out.find("warning"), std::string::npos) << check.out;
  } else {
    EXPECT_NE(check.out.find("warning: " + p.text), std::string::npos) << check.out;
  }
  EXPECT_FALSE(dir.exists("VORLP0.DAT"));  // check writes nothing
}

TEST_P(Warned, results_print_it_and_write_it_in_the_json) {
  const Plausibility& p = GetParam();
  testutil::ScratchDir dir;
  dir.write("model.toml", p.portal.text());
  const auto run = run_child(FRAME_MODEL_EXE, {"run", "model.toml"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto results = run_child(FRAME_MODEL_EXE, {"results", "model.toml", "--json", "r.json"}, dir.path());
  ASSERT_EQ(results.status, 0) << results.err;
  std::vector<std::string> kinds;
  const json document = json::parse(dir.read("r.json"));
  for (const json& w : document["warnings"]) kinds.push_back(w["kind"]);
  EXPECT_EQ(kinds, p.kinds);
  if (!p.kinds.empty()) {
    EXPECT_NE(results.out.find("Warning: " + p.text), std::string::npos) << results.out;
    EXPECT_NE(run.out.find("  warning: " + p.text), std::string::npos) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(FrameModel, Warned, testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The sway of the portal in GPa, by the bound above: the warning gives it
// against the frame's size (the diagonal of its 7 x 3.5 box, 7.826 m).
TEST(Plausibility, large_displacement_is_told_against_the_frames_size) {
  testutil::ScratchDir dir;
  dir.write("model.toml", with([](Portal& p) { p.E = "210", p.G = "81"; }).text());
  const auto run = run_child(FRAME_MODEL_EXE, {"run", "model.toml"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("times the structure's size 7.826 m"), std::string::npos) << run.out;
}

class ExampleWithoutWarnings : public testing::TestWithParam<const char*> {};

TEST_P(ExampleWithoutWarnings, checks_with_none) {
  const std::filesystem::path model =
      std::filesystem::path(EXAMPLES_DIR) / "frame-model" / GetParam() / (std::string(GetParam()) + ".toml");
  testutil::ScratchDir dir;
  const auto check = run_child(FRAME_MODEL_EXE, {"check", model.string()}, dir.path());
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_EQ(check.out.find("warning"), std::string::npos) << check.out;
}

INSTANTIATE_TEST_SUITE_P(FrameModel, ExampleWithoutWarnings,
                         testing::Values("portal", "space", "grillage30"));

}  // namespace
