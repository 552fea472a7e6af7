// The writers of a buckling or vibration analysis: text for the console,
// one JSON document, CSV files. Both kinds share the mode shapes (the
// joints' displacements, and along each member its deflection from the
// chord and the forces its motion takes) and the Sturm count.
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "companion/io/staged_outputs.h"
#include "frame-model/modes/modal_model.h"
#include "frame-model/results/results_tables.h"

namespace frame_model {

// One of buckling and vibration, with the model whose names it takes.
struct ModalOutput {
  const Model& model;
  const engine::Buckling* buckling = nullptr;
  const engine::Vibration* vibration = nullptr;

  std::vector<const engine::ModeShape*> shapes() const;
  const engine::EigenReport& eigen() const;
  const std::vector<engine::Warning>& warnings() const;
};

// Mode, factor; with the Sturm count's shift.
Table factor_table(const ModalOutput& o);
// Mode, member: its axial force at the critical load and its effective
// length factors about y′ and z′, for the members in compression.
Table effective_length_table(const ModalOutput& o, std::size_t mode);
// Mode: ω, f, the period and the participating mass ratios along X, Y, Z.
Table frequency_table(const ModalOutput& o);
// Mode, joint: the six components of the mode shape.
Table mode_joint_table(const ModalOutput& o);

// "Hz" where the model's units make the time unit a second (N or kN or MN
// with m), else "" (cycles per the units' time).
std::string frequency_unit(const Model& model);

void write_modal_text(std::ostream& out, const ModalOutput& o);

// Buckling: {"case", "factors", "modes": [{"joints": {NAME: [6]},
// "effective_length": {MEMBER: [about y′, about z′] or null}}],
// "sturm_count", "sturm_shift", "unknowns", "axial": {MEMBER: N},
// "warnings"}. Vibration: {"frequencies_Hz", "omega", "participation":
// [{"X", "Y", "Z"}], "modes": [{"joints"}], "sturm_count", "sturm_shift",
// "unknowns", "total_mass", "warnings"}.
void write_modal_json(const ModalOutput& o, const std::function<void(std::string_view)>& sink);

// (name, writer) of each CSV file: factors.csv and effective_lengths.csv
// (buckling) or frequencies.csv (vibration), mode_joints.csv and
// mode_stations.csv at `stations` places along each member.
std::vector<std::pair<std::string, std::function<void(companion::OutputStream&)>>> modal_csv_files(
    const ModalOutput& o);

}  // namespace frame_model
