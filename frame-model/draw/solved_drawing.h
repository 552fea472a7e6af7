// What a picture of a solved model takes from the engine's solution of one
// load set: the deformed shape point by point along every member (its
// rigid offsets as straight links), a diagram of one quantity along the
// members, and the axes of their flexible parts.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frame-model/draw/frame_picture.h"

namespace frame_model {

struct SolvedDrawingRequest {
  std::string case_name, combination_name;  // the load set (default: the only one)
  std::string diagram;                      // N Vy Vz T My Mz, or empty
};

struct SolvedDrawing {
  Deformation deformation;
  std::optional<Diagram> diagram;
  std::vector<Axes> axes;               // of the members' flexible parts
  std::string set_name;                 // "load case \"dead\"", "combination \"ULS1\""
  const LoadCase* load_case = nullptr;  // the case's loads; none for a combination
  std::vector<JointLoad> reactions;     // per supported joint, global
};

// Solves the model (refusing as solve refuses) and draws from the chosen
// load set; refuses an unknown quantity, and several load sets with none
// chosen.
SolvedDrawing solved_drawing(const Model& model, const std::string& model_path,
                             const SolvedDrawingRequest& request, View view);

}  // namespace frame_model
