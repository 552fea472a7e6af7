/*
 * Solves the model for a buckling or vibration mode and turns the chosen one into a SolvedDrawing:
 * joint translations, a curve of moved points and the axes for each member, and a title with the
 * factor or frequency. The shape is copied into the drawing, since the solver's result lives only
 * inside its branch of mode_drawing. The load case pointer still refers into the model, which must
 * outlive the drawing.
 */
#include "frame-model/draw/mode_drawing.h"

#include <cstdio>

#include "companion/error.h"
#include "frame-model/modes/modal_model.h"
#include "frame-model/modes/modal_output.h"
#include "frame-model/solve/structure_from_model.h"

namespace frame_model {
namespace {

std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// Mode 1 is element 0. Only the upper bound is checked here, so the caller must already have
// refused modes below 1. The reference is to the shape itself, so it does not depend on the vector
// of pointers living on.
const engine::ModeShape& asked_mode(const std::vector<const engine::ModeShape*>& shapes, int mode) {
  if (mode > static_cast<int>(shapes.size()))
    throw companion::Refusal("--mode " + std::to_string(mode) + ": the model has only " +
                             std::to_string(shapes.size()) + " such modes");
  return *shapes[static_cast<std::size_t>(mode - 1)];
}

void draw_shape(SolvedDrawing& drawing, const Model& model, const engine::ModeShape& shape) {
  const engine::Structure structure = engine::structure_from_model(model);
  const std::vector<engine::PreparedMember> members = engine::prepare_members(structure);
  // Joints keep just the first three of their six values; moved_member gets all six at both ends
  // of a member.
  for (const engine::Six& u : shape.joint_u) drawing.deformation.joint_u.push_back({u[0], u[1], u[2]});
  for (std::size_t m = 0; m < members.size(); ++m) {
    const engine::PreparedMember& pm = members[m];
    drawing.deformation.curves.push_back(
        moved_member(model, pm, shape.joint_u[pm.from], shape.joint_u[pm.to], shape.members[m].stations));
    drawing.axes.push_back(axes_of(pm));
  }
}

}  // namespace

SolvedDrawing mode_drawing(const Model& model, const std::string& model_path, const ModeDrawingRequest& r) {
  if (r.mode < 1) throw companion::Refusal("--mode: " + std::to_string(r.mode) + " is not a mode from 1 up");
  const ModalSize size{r.mode, PICTURE_STATIONS};
  SolvedDrawing drawing;
  drawing.deformation.mode_shape = true;
  if (r.buckle) {
    const engine::Buckling b = buckle_model(model, model_path, r.case_name, r.combination_name, size);
    const ModalOutput o{model, &b, nullptr};
    draw_shape(drawing, model, asked_mode(o.shapes(), r.mode));
    drawing.set_name = "buckling mode " + std::to_string(r.mode) + " under \"" + b.load_set + "\", factor " +
                       number(b.modes[static_cast<std::size_t>(r.mode - 1)].factor);
    // Only a load set with the name of one of the model's cases gives the drawing a load case.
    for (const LoadCase& c : model.cases)
      if (c.name == b.load_set) drawing.load_case = &c;
  } else {
    const engine::Vibration v = vibrate_model(model, model_path, size);
    const ModalOutput o{model, nullptr, &v};
    draw_shape(drawing, model, asked_mode(o.shapes(), r.mode));
    const std::string hz = frequency_unit(model);
    drawing.set_name = "vibration mode " + std::to_string(r.mode) +
                       ", f = " + number(v.modes[static_cast<std::size_t>(r.mode - 1)].frequency) +
                       (hz.empty() ? " per unit of time" : " " + hz);
  }
  drawing.deformation.case_name = drawing.set_name;
  return drawing;
}

}  // namespace frame_model
