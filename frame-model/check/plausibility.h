// The plausibility warnings of the frame engine (companion/frame_engine/
// warnings.h) for a model and for a case's results read back from frame's
// report: what suggests a mistake in the model, never a refusal.
#pragma once
#include <string>
#include <vector>

#include "companion/frame_engine/results.h"
#include "frame-model/model/model.h"
#include "frame-model/results/frame_results.h"

namespace frame_model {

using Warning = companion::frame_engine::Warning;

// Moduli against the usual range for the model's units, joints that end a
// single member with no support and no load, strong axes at roll 0 where a
// frame seldom wants them.
std::vector<Warning> model_warnings(const Model& model);

// The model's warnings and, for the case, the largest joint translation
// against the frame's size. `results` is in the model's joint order (a map
// aligned to the model).
std::vector<Warning> case_warnings(const Model& model, const std::string& case_name,
                                   const FrameResults& results);

}  // namespace frame_model
