/*
 * Solves a model and hands out references to its load sets. The geometry is checked before the
 * engine's structure is built, engine errors become refusals that name the model file, and a
 * solution with a number that is not finite is refused before a caller sees it. A LoadSetRef is a
 * flag and a position, used for the model's lists and the solution's alike, so both must keep the
 * same order.
 */
#include "frame-model/solve/solved_model.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "companion/error.h"
#include "companion/frame_engine/engine.h"
#include "companion/frame_engine/structure_error.h"
#include "frame-model/check/model_checks.h"
#include "frame-model/solve/structure_from_model.h"

namespace frame_model {
namespace {

template <typename Named>
std::string names_of(const std::vector<Named>& items) {
  std::string names;
  for (const Named& item : items) names += (names.empty() ? "\"" : ", \"") + item.name + "\"";
  return names.empty() ? "none" : names;
}

template <typename Values>
bool finite(const Values& values) {
  // False for infinities and NaN alike, and true for an empty range.
  return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

// Every result of the set a finite number: the displacements, reactions and
// end forces, and each quantity's extremes along each member (the values at
// its stations lie between them).
bool finite(const engine::LoadSetResult& set) {
  for (const engine::Six& u : set.joint_u)
    if (!finite(u)) return false;
  for (const engine::Reaction& r : set.reactions)
    if (!finite(r.value)) return false;
  for (const engine::MemberResult& m : set.members) {
    if (!finite(m.ends.start) || !finite(m.ends.end) || !std::isfinite(m.chord_deflection.value))
      return false;
    // The places x of the extremes are not tested, only their values.
    for (int q = 0; q < engine::QUANTITIES; ++q)
      if (!std::isfinite(m.least[q].value) || !std::isfinite(m.greatest[q].value)) return false;
  }
  return std::isfinite(set.equilibrium.relative);
}

// A model whose numbers take the solution beyond double precision's range.
void refuse_overflow(const engine::Solution& solution, const std::string& model_path) {
  // Loops over pointers so that the result lists are not copied. Combinations need their own test:
  // a case value of 1e308 is finite, but a factor of 2 takes it past the limit of about 1.8e308.
  for (const auto* sets : {&solution.cases, &solution.combinations})
    for (const engine::LoadSetResult& set : *sets)
      if (!finite(set))
        throw companion::Refusal(
            model_path + ": \"" + set.name +
            "\": the solution goes beyond the range of double precision (loads, stiffnesses "
            "or lengths too large or too small for it)");
}

}  // namespace

std::vector<std::pair<int, double>> SolvedModel::weights(LoadSetRef set) const {
  // A combination gives its pairs of case index and factor; a plain case is treated as a
  // combination of itself, so case 2 gives {(2, 1.0)} and callers need no second path.
  if (set.combination) return model.combinations[set.index].factors;
  return {{static_cast<int>(set.index), 1.0}};
}

// Cases come first, then combinations, and each count starts at 0: two cases and one combination
// give {false, 0}, {false, 1}, {true, 0}. The flag is therefore needed to tell the first from the
// last.
std::vector<LoadSetRef> SolvedModel::load_sets() const {
  std::vector<LoadSetRef> sets;
  for (std::size_t c = 0; c < solution.cases.size(); ++c) sets.push_back({false, c});
  for (std::size_t c = 0; c < solution.combinations.size(); ++c) sets.push_back({true, c});
  return sets;
}

std::string SolvedModel::describe(LoadSetRef set) const {
  return std::string(set.combination ? "combination \"" : "load case \"") + result(set).name + "\"";
}

SolvedModel solve_model(const Model& model, const std::string& model_path) {
  check_geometry(model);
  SolvedModel solved{model, engine::structure_from_model(model), {}};
  try {
    solved.solution = engine::solve(solved.structure, {0, {}});
  } catch (const engine::StructureError& e) {
    // Adds the model's path, which the engine does not know; other exceptions pass through
    // unchanged.
    throw companion::Refusal(model_path + ": " + e.what());
  }
  refuse_overflow(solved.solution, model_path);
  return solved;
}

LoadSetRef find_case(const SolvedModel& solved, const std::string& name) {
  // Names must match exactly, including upper and lower case, and the first match wins. The
  // refusal lists the names there are, or "none".
  for (std::size_t c = 0; c < solved.model.cases.size(); ++c)
    if (solved.model.cases[c].name == name) return {false, c};
  throw companion::Refusal("the model has no load case \"" + name +
                           "\" (its cases: " + names_of(solved.model.cases) + ")");
}

LoadSetRef find_combination(const SolvedModel& solved, const std::string& name) {
  for (std::size_t c = 0; c < solved.model.combinations.size(); ++c)
    if (solved.model.combinations[c].name == name) return {true, c};
  throw companion::Refusal("the model has no combination \"" + name +
                           "\" (its combinations: " + names_of(solved.model.combinations) + ")");
}

}  // namespace frame_model
