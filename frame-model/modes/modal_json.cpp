// The JSON document of a buckling or vibration analysis (its keys in
// modal_output.h are a contract).
#include <cmath>

#include "frame-model/modes/modal_output.h"
#include "frame-model/solve/json_stream.h"

namespace frame_model {
namespace {

// Pairs names and displacements by position: joint_u must hold one entry per model joint, in the
// model's order.
void joints_json(JsonStream& j, const Model& model, const engine::ModeShape& shape) {
  j.key("joints").begin_object();
  for (std::size_t k = 0; k < model.joints.size(); ++k) j.key(model.joints[k].name).numbers(shape.joint_u[k]);
  j.end_object();
}

// Every member gets a key, so a reader can look up any name; the effective length table leaves out
// the members that are null here.
void effective_length_json(JsonStream& j, const Model& model, const engine::BucklingMode& mode) {
  j.key("effective_length").begin_object();
  for (std::size_t e = 0; e < model.members.size(); ++e) {
    j.key(model.members[e].name);
    // The first of the two factors decides for the pair. NaN marks a member without an effective
    // length, and JSON has no way to write NaN.
    if (std::isnan(mode.effective_length[e][0]))
      j.null();
    else
      j.numbers(mode.effective_length[e]);
  }
  j.end_object();
}

// The count can exceed the number of modes listed, when more eigenvalues equal the last one
// reported.
void eigen_json(JsonStream& j, const engine::EigenReport& e) {
  j.key("sturm_count").value(e.sturm_count);
  j.key("sturm_shift").value(e.sturm_shift);
  j.key("unknowns").value(e.unknowns);
}

void warnings_json(JsonStream& j, const std::vector<engine::Warning>& warnings) {
  j.key("warnings").begin_array();
  for (const engine::Warning& w : warnings) {
    j.begin_object(true);
    j.key("kind").value(w.kind);
    j.key("text").value(w.text);
    j.end_object();
  }
  j.end_array();
}

// Needs o.buckling set. The factors and the mode objects come from the same list in the same
// order, so factors[0] belongs to modes[0].
void buckling_json(JsonStream& j, const ModalOutput& o) {
  const engine::Buckling& b = *o.buckling;
  j.key("case").value(b.load_set);
  j.key("factors").begin_array(true);
  for (const engine::BucklingMode& m : b.modes) j.value(m.factor);
  j.end_array();
  j.key("modes").begin_array();
  for (const engine::BucklingMode& m : b.modes) {
    j.begin_object();
    joints_json(j, o.model, m.shape);
    effective_length_json(j, o.model, m);
    j.end_object();
  }
  j.end_array();
  eigen_json(j, b.eigen);
  // These are the forces under the load set itself, not yet multiplied by a factor. With an axial
  // force of -50 and a factor of 4 this writes -50, while the effective length table shows N as
  // -200.
  j.key("axial").begin_object();
  for (std::size_t e = 0; e < o.model.members.size(); ++e) j.key(o.model.members[e].name).value(b.axial[e]);
  j.end_object();
}

// Needs o.vibration set. The arrays frequencies_Hz, omega, participation and modes all run over
// v.modes, so one index names the same mode in each.
void vibration_json(JsonStream& j, const ModalOutput& o) {
  const engine::Vibration& v = *o.vibration;
  j.key("frequencies_Hz").begin_array(true);
  for (const engine::VibrationMode& m : v.modes) j.value(m.frequency);
  j.end_array();
  j.key("omega").begin_array(true);
  for (const engine::VibrationMode& m : v.modes) j.value(m.omega);
  j.end_array();
  j.key("participation").begin_array();
  for (const engine::VibrationMode& m : v.modes) {
    j.begin_object(true);
    j.key("X").value(m.participation[0]);
    j.key("Y").value(m.participation[1]);
    j.key("Z").value(m.participation[2]);
    j.end_object();
  }
  j.end_array();
  j.key("modes").begin_array();
  for (const engine::VibrationMode& m : v.modes) {
    j.begin_object();
    joints_json(j, o.model, m.shape);
    j.end_object();
  }
  j.end_array();
  eigen_json(j, v.eigen);
  j.key("total_mass").value(v.total_mass);
}

}  // namespace

// The buckling pointer alone picks the document's kind; with it null, vibration must be set. The
// helpers add keys to the object opened here, so they must run before end_object.
void write_modal_json(const ModalOutput& o, const std::function<void(std::string_view)>& sink) {
  JsonStream j(sink);
  j.begin_object();
  o.buckling ? buckling_json(j, o) : vibration_json(j, o);
  warnings_json(j, o.warnings());
  j.end_object();
  j.finish();
}

}  // namespace frame_model
