/*
 * Turns the results of a buckling or vibration analysis into tables that the console text and the
 * CSV files share. The ModalOutput accessors pick whichever result is set, so code common to both
 * kinds need not ask which it has. Modes are indexed from 0 inside and numbered from 1 in the
 * rows, and names are matched to engine values by their position in the model.
 */
#include <cmath>
#include <numbers>

#include "frame-model/modes/modal_output.h"

namespace frame_model {

// The pointers lead into the result's own modes, so they hold only while that result lives and its
// mode list is unchanged.
std::vector<const engine::ModeShape*> ModalOutput::shapes() const {
  std::vector<const engine::ModeShape*> list;
  if (buckling)
    for (const engine::BucklingMode& m : buckling->modes) list.push_back(&m.shape);
  if (vibration)
    for (const engine::VibrationMode& m : vibration->modes) list.push_back(&m.shape);
  return list;
}

// Buckling is looked at first; when it is null, vibration must be set, since it is dereferenced
// without a test.
const engine::EigenReport& ModalOutput::eigen() const {
  return buckling ? buckling->eigen : vibration->eigen;
}

const std::vector<engine::Warning>& ModalOutput::warnings() const {
  return buckling ? buckling->warnings : vibration->warnings;
}

std::string frequency_unit(const Model& model) {
  const std::string& f = model.units.force;
  // Both units must fit: kN with m gives "Hz", while kN with mm, or a model that names no units,
  // gives an empty string.
  return model.units.length == "m" && (f == "N" || f == "kN" || f == "MN") ? "Hz" : "";
}

Table factor_table(const ModalOutput& o) {
  Table t{"factors",
          "Elastic critical load factors: the loads times the factor buckle the frame",
          "",
          {"mode"},
          {{"factor", ""}},
          {},
          companion::exact(),
          {}};
  for (std::size_t k = 0; k < o.buckling->modes.size(); ++k)
    t.rows.push_back({{std::to_string(k + 1)}, {o.buckling->modes[k].factor}, {true}, {}});
  return t;
}

// The mode is an index from 0 and must be below the number of modes; index 0 is titled "Mode 1".
Table effective_length_table(const ModalOutput& o, std::size_t mode) {
  const engine::BucklingMode& m = o.buckling->modes[mode];
  Table t{"effective_lengths",
          "Mode " + std::to_string(mode + 1) +
              ": effective length factors of the members in compression, N their axial force at the critical "
              "load",
          "K = pi sqrt(EI / (factor |N|)) / L: the pin-ended column of length K L buckles under the member's "
          "force",
          {"mode", "member"},
          {{"N", o.model.units.force}, {"K about y'", ""}, {"K about z'", ""}},
          {},
          companion::exact(),
          {}};
  for (std::size_t e = 0; e < o.model.members.size(); ++e) {
    const auto& [ky, kz] = m.effective_length[e];
    // Members marked NaN get no row, so the table can be shorter than the member list.
    if (std::isnan(ky)) continue;
    // The axial force under the load set is scaled to the critical load: -50 at a factor of 4 is
    // shown as -200.
    t.rows.push_back({{std::to_string(mode + 1), o.model.members[e].name},
                      {m.factor * o.buckling->axial[e], ky, kz},
                      {true, true, true},
                      {}});
  }
  return t;
}

Table frequency_table(const ModalOutput& o) {
  // An empty unit also blanks the units of omega and period and adds the note on cycles, so the
  // three columns stay consistent.
  const std::string hz = frequency_unit(o.model);
  Table t{"frequencies",
          "Natural frequencies and the share of the mass each mode moves along X, Y and Z",
          hz.empty() ? "frequencies in cycles per the time unit of the model's units" : "",
          {"mode"},
          {{"omega", hz.empty() ? "" : "rad/s"},
           {"f", hz},
           {"period", hz.empty() ? "" : "s"},
           {"X", ""},
           {"Y", ""},
           {"Z", ""}},
          {},
          companion::exact(),
          {}};
  for (std::size_t k = 0; k < o.vibration->modes.size(); ++k) {
    const engine::VibrationMode& m = o.vibration->modes[k];
    // The period is derived here from the frequency: 4 Hz gives 0.25 s.
    t.rows.push_back(
        {{std::to_string(k + 1)},
         {m.omega, m.frequency, 1 / m.frequency, m.participation[0], m.participation[1], m.participation[2]},
         std::vector<bool>(6, true),
         {}});
  }
  return t;
}

Table mode_joint_table(const ModalOutput& o) {
  Table t{"mode_joints",
          "Mode shapes at the joints (global axes), the largest translation 1",
          "",
          {"mode", "joint"},
          {},
          {},
          companion::exact(),
          {}};
  // The six columns take their order from COMPONENT_NAMES, which must match the order of the
  // values in joint_u.
  for (const char* c : COMPONENT_NAMES) t.columns.push_back({c, ""});
  const std::vector<const engine::ModeShape*> shapes = o.shapes();
  // Rows are grouped by mode: 2 modes of a frame with 3 joints give 6 rows, the first 3 for mode
  // 1.
  for (std::size_t k = 0; k < shapes.size(); ++k)
    for (std::size_t j = 0; j < o.model.joints.size(); ++j) {
      const engine::Six& u = shapes[k]->joint_u[j];
      t.rows.push_back({{std::to_string(k + 1), o.model.joints[j].name},
                        std::vector<double>(u.begin(), u.end()),
                        std::vector<bool>(6, true),
                        {}});
    }
  return t;
}

}  // namespace frame_model
