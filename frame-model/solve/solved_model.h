// The model solved by the companion library's frame engine: the geometry
// checked as for a deck (without the frame solver's capacities), the model
// turned into the engine's structure, and every load case and combination
// solved from one factorisation. The engine keeps each member's end forces,
// extremes and largest deflection from its chord; the stations along the
// members are produced again on demand (station_source.h), so that a large
// model's results stay as small as its model.
#pragma once
#include <string>
#include <vector>

#include "companion/frame_engine/results.h"
#include "companion/frame_engine/structure.h"
#include "frame-model/model/model.h"

namespace frame_model {

namespace engine = companion::frame_engine;

// A load case (combination false) or a combination, by position.
struct LoadSetRef {
  bool combination = false;
  std::size_t index = 0;
};

struct SolvedModel {
  const Model& model;
  engine::Structure structure;
  engine::Solution solution;

  const engine::LoadSetResult& result(LoadSetRef set) const {
    return set.combination ? solution.combinations[set.index] : solution.cases[set.index];
  }
  // The cases it sums, with their factors.
  std::vector<std::pair<int, double>> weights(LoadSetRef set) const;
  // Every load set: the cases, then the combinations.
  std::vector<LoadSetRef> load_sets() const;
  // "load case \"dead\"" or "combination \"ULS1\"".
  std::string describe(LoadSetRef set) const;
};

// Refuses (Refusal, "PATH: message") a model that the geometry checks or the
// engine refuse (a mechanism names the joint and component that moves).
SolvedModel solve_model(const Model& model, const std::string& model_path);

// The case or combination of that name; refuses a name the model lacks,
// listing the names it has.
LoadSetRef find_case(const SolvedModel& solved, const std::string& name);
LoadSetRef find_combination(const SolvedModel& solved, const std::string& name);

}  // namespace frame_model
