// The critical loads and natural modes of a model by the companion
// library's engine: the geometry checked as for solve, the model turned into
// the engine's structure, the eigenproblem solved; the engine's refusals
// become the program's, with the model file's name.
#pragma once
#include <string>

#include "companion/frame_engine/buckling.h"
#include "companion/frame_engine/vibration.h"
#include "frame-model/model/model.h"

namespace frame_model {

namespace engine = companion::frame_engine;

struct ModalSize {
  int modes = 1;
  int stations = 0;  // along each member in the mode shapes
};

// `case_name` or `combination_name` (at most one; neither: the model's only
// load set). Refuses an unknown name, listing the names there are.
engine::Buckling buckle_model(const Model& model, const std::string& model_path, const std::string& case_name,
                              const std::string& combination_name, ModalSize size);

// Refuses a model with no density in any material and no [[masses]].
engine::Vibration vibrate_model(const Model& model, const std::string& model_path, ModalSize size);

}  // namespace frame_model
