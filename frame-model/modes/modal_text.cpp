// The console text of a buckling or vibration analysis: what was solved,
// the factors or frequencies, the Sturm count, and for buckling the first
// mode's effective length factors.
#include <cstdio>

#include "frame-model/modes/modal_output.h"
#include "frame-model/results/results_text.h"

namespace frame_model {
namespace {

std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

const char* method_name(engine::EigenMethod method) {
  return method == engine::EigenMethod::dense ? "dense eigen-solver" : "Lanczos, shift-invert";
}

void write_heading(std::ostream& out, const ModalOutput& o) {
  const engine::EigenReport& e = o.eigen();
  out << (o.model.title.empty() ? std::string("Frame") : o.model.title) << "\n";
  if (o.model.units.force.empty() || o.model.units.length.empty())
    out << "Units: as in the model (it names none)\n";
  else
    out << "Units: force " << o.model.units.force << ", length " << o.model.units.length << "\n";
  out << "Engine: double precision, " << e.unknowns << " unknowns, " << engine::solver_name(e.solver) << ", "
      << method_name(e.method) << "\n";
}

// Every eigenvalue below the shift is counted by the inertia of K − σB;
// the engine refuses when it finds fewer, so none below the last is missed.
// Beyond the modes asked, the count holds those equal to the last.
void write_sturm(std::ostream& out, const ModalOutput& o, const char* what) {
  const engine::EigenReport& e = o.eigen();
  const int reported = static_cast<int>(o.shapes().size());
  out << "Sturm count: " << e.sturm_count << " eigenvalue" << (e.sturm_count == 1 ? "" : "s") << " below "
      << number(e.sturm_shift) << " (" << what << " just above the last reported)";
  if (e.sturm_count > reported)
    out << ", the " << reported << " reported and " << e.sturm_count - reported << " equal to the last";
  out << ": no mode below the last reported is missed.\n\n";
}

void write_buckling(std::ostream& out, const ModalOutput& o) {
  out << "Buckling under \"" << o.buckling->load_set
      << "\": K phi = -lambda Kg phi, Kg the geometric stiffness of the members' axial forces under it\n\n";
  write_engine_table(out, factor_table(o));
  write_sturm(out, o, "a factor");
  write_engine_table(out, effective_length_table(o, 0));
  if (o.buckling->modes.size() > 1) out << "(every mode's in the JSON and CSV files)\n\n";
}

void write_vibration(std::ostream& out, const ModalOutput& o) {
  out << "Natural vibration: K phi = omega^2 M phi, M the members' consistent mass and the joints' masses; "
         "total mass "
      << number(o.vibration->total_mass) << "\n\n";
  write_engine_table(out, frequency_table(o));
  engine::Vec3 sum{};
  for (const engine::VibrationMode& m : o.vibration->modes)
    for (int d = 0; d < 3; ++d) sum[d] += m.participation[d];
  out << "Participating mass of these modes: X " << number(sum[0]) << ", Y " << number(sum[1]) << ", Z "
      << number(sum[2]) << " of the total\n";
  write_sturm(out, o, "omega^2");
}

}  // namespace

void write_modal_text(std::ostream& out, const ModalOutput& o) {
  write_heading(out, o);
  out << "\n";
  o.buckling ? write_buckling(out, o) : write_vibration(out, o);
}

}  // namespace frame_model
