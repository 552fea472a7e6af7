// What a picture of a buckling or vibration mode takes from the engine: the
// mode shape point by point along every member (its largest translation 1,
// then magnified as a deformed shape is), and the caption with the mode's
// critical load factor or frequency.
#pragma once
#include <string>

#include "frame-model/draw/solved_drawing.h"

namespace frame_model {

struct ModeDrawingRequest {
  int mode = 1;                             // from 1, the lowest
  bool buckle = false;                      // else a vibration mode
  std::string case_name, combination_name;  // with buckle: the load set that grows
};

// Refuses as buckle and modes refuse (a mode above the unknowns among them).
SolvedDrawing mode_drawing(const Model& model, const std::string& model_path,
                           const ModeDrawingRequest& request);

}  // namespace frame_model
