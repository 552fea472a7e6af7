// Straight members of a round tube in steel, in kN, m and t (so that
// frequencies come out in Hz), cut into equal members along X between
// joints J0 .. Jn: the columns and beams whose buckling loads, second-order
// moments and frequencies have closed forms.
#pragma once
#include <string>

#include "tests/frame-model-solve/solve_fixture.h"

namespace columntest {

// E in kN/m², Iy = Iz in m⁴, A in m², density in t/m³.
inline constexpr double E = 2.0e8, I = 1.0e-4, A = 0.01, RHO = 7.85;

inline const std::string TUBE_STEEL =
    "units = { force = \"kN\", length = \"m\" }\n"
    "[materials.steel]\nE = 2.0e8\nG = 8.0e7\ndensity = 7.85\n"
    "[sections.tube]\nA = 0.01\nJt = 2.0e-4\nIy = 1.0e-4\nIz = 1.0e-4\n";

inline std::string joint_name(int k) { return "J" + std::to_string(k); }

// n members m1 .. mn of length L / n each, J0 at the origin.
inline std::string line_of_members(int n, double L) {
  std::string text = TUBE_STEEL + "[joints]\n";
  for (int k = 0; k <= n; ++k) text += joint_name(k) + " = [" + std::to_string(L * k / n) + ", 0, 0]\n";
  for (int k = 1; k <= n; ++k)
    text += "[[members]]\nname = \"m" + std::to_string(k) + "\"\nfrom = \"" + joint_name(k - 1) +
            "\"\nto = \"" + joint_name(k) + "\"\nsection = \"tube\"\nmaterial = \"steel\"\n";
  return text;
}

}  // namespace columntest

namespace columntest {

// `command` (buckle, modes) on the model with `args`, its JSON read back.
inline solvetest::SolveRun modal(const std::string& command, const std::string& model,
                                 const std::vector<std::string>& args = {}) {
  testutil::ScratchDir dir;
  dir.write("model.toml", model);
  std::vector<std::string> all = {command, "model.toml", "--json", "out.json"};
  all.insert(all.end(), args.begin(), args.end());
  solvetest::SolveRun run{testutil::run_child(FRAME_MODEL_EXE, all, dir.path()), {}};
  if (dir.exists("out.json")) run.doc = solvetest::json::parse(dir.read("out.json"));
  return run;
}

}  // namespace columntest
