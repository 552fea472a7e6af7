/*
 * Both functions turn the model into the frame engine's structure and pass on the engine's own
 * warnings; case_warnings puts the model's warnings first and the displacement warnings after
 * them.
 */
#include "frame-model/check/plausibility.h"

#include "companion/frame_engine/warnings.h"
#include "frame-model/solve/structure_from_model.h"

namespace frame_model {

std::vector<Warning> model_warnings(const Model& model) {
  return companion::frame_engine::structure_warnings(companion::frame_engine::structure_from_model(model));
}

std::vector<Warning> case_warnings(const Model& model, const std::string& case_name,
                                   const FrameResults& results) {
  const companion::frame_engine::Structure structure = companion::frame_engine::structure_from_model(model);
  std::vector<Warning> warnings = companion::frame_engine::structure_warnings(structure);
  companion::frame_engine::LoadSetResult set;
  set.name = case_name;
  // Joints are matched by position alone, so a joint_u in another order would measure the wrong
  // joints without any error.
  set.joint_u = results.joint_u;
  for (const Warning& w : companion::frame_engine::displacement_warnings(structure, {set}))
    warnings.push_back(w);
  return warnings;
}

}  // namespace frame_model
