// frame-model solve run as a user runs it, in a scratch folder: the model
// written as model.toml, the program run on it, its JSON document read with
// an independent reader.
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/run_child.h"
#include "tests/toml_fixture.h"

namespace solvetest {

using json = nlohmann::ordered_json;

struct SolveRun {
  testutil::ChildResult child;
  json doc;  // the JSON file, when the run wrote one
};

// Runs `frame-model solve NAME --json out.json ARGS` in `dir`, the model
// written as NAME (model.toml).
inline SolveRun solve_in(const testutil::ScratchDir& dir, const std::string& model,
                         const std::vector<std::string>& args = {}, const std::string& name = "model.toml") {
  dir.write(name, model);
  std::vector<std::string> all = {"solve", name, "--json", "out.json"};
  all.insert(all.end(), args.begin(), args.end());
  SolveRun run{testutil::run_child(FRAME_MODEL_EXE, all, dir.path()), {}};
  if (dir.exists("out.json")) run.doc = json::parse(dir.read("out.json"));
  return run;
}

inline SolveRun solve(const std::string& model, const std::vector<std::string>& args = {}) {
  testutil::ScratchDir dir;
  return solve_in(dir, model, args);
}

// Steel in kg and cm with the rolled I-beam 20 (A 33.5, Jt 6.98, Iy 1840, Iz 115).
inline const std::string STEEL_I20 = testutil::UNITS_KG_CM + testutil::STEEL + testutil::I20;
inline constexpr double E = 2.1e6, G = 8.1e5, A = 33.5, JT = 6.98, IY = 1840.0, IZ = 115.0;

inline std::string member(const std::string& name, const std::string& from, const std::string& to,
                          const std::string& extra = "") {
  return testutil::steel_member(name, from, to, "I20", extra);
}

// The relative difference of two values, against the larger of their sizes
// and `floor`.
inline double relative(double a, double b, double floor = 0.0) {
  return std::abs(a - b) / std::max({std::abs(a), std::abs(b), floor, 1e-300});
}

}  // namespace solvetest
