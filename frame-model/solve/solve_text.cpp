// The console text of a solved model: the tables of `results` for each load
// set, its solution along the members, the envelopes and the legacy check.
#include <cctype>
#include <cmath>
#include <cstdio>

#include "frame-model/results/results_text.h"
#include "frame-model/solve/results_view.h"
#include "frame-model/solve/solve_output.h"
#include "frame-model/solve/solve_tables.h"

namespace frame_model {
namespace {

// The engine's values in double precision: six significant digits shown.
constexpr companion::Digits DIGITS = companion::significant(6);

// Takes the table by value, so the rounding for the console stays in this copy and the builders'
// exact setting still holds for other users of the same tables.
void write_shown(std::ostream& out, Table t) {
  t.digits = DIGITS;
  write_table(out, t);
}

std::string number(double v, const char* format = "%.6g") {
  // Forty characters hold any double in the formats used here: the longest %.6g text, such as
  // -1.23457e-308, has 13.
  char text[40];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// Brings its own leading space, so a model without units gives "0.5" and not "0.5 " with a
// trailing blank.
std::string unit(const std::string& u) { return u.empty() ? "" : " " + u; }

std::string triple(const Vec3& v) {
  return "(" + number(v[0], "%.4g") + ", " + number(v[1], "%.4g") + ", " + number(v[2], "%.4g") + ")";
}

// Filters the same list that the writers loop over, so names appear in the order of the results;
// cases A and B give "A", "B" in quotes.
std::string names(const SolvedModel& s, bool combinations) {
  std::string text;
  for (const LoadSetRef ref : s.load_sets())
    if (ref.combination == combinations) text += (text.empty() ? "\"" : ", \"") + s.result(ref).name + "\"";
  return text.empty() ? "none" : text;
}

void write_heading(std::ostream& out, const SolveOutput& o) {
  const engine::Solution& s = o.solved.solution;
  out << (o.map.title.empty() ? std::string("Frame") : o.map.title) << "\n";
  // One missing unit is enough for the general wording, since naming only the other would leave
  // half a statement.
  if (o.map.force_unit.empty() || o.map.length_unit.empty())
    out << "Units: as in the model (it names none); rotations in rad\n";
  else
    out << "Units: force " << o.map.force_unit << ", length " << o.map.length_unit << ", rotations in rad\n";
  out << "Engine: double precision, " << s.unknowns << " unknowns, " << engine::solver_name(s.solver)
      << "; smallest pivot " << number(s.pivot_ratio, "%.2g") << " of the largest\n";
  out << "Load cases: " << names(o.solved, false) << "; combinations: " << names(o.solved, true) << "\n\n";
}

std::string equilibrium_line(const FrameResults& r) {
  const Equilibrium& eq = r.equilibrium;
  // Without loads there is nothing to measure the residual against, so this is settled before the
  // relative value is quoted.
  if (eq.largest_load == 0) return "no loads: nothing to balance.";
  return "relative to the largest load " + number(eq.relative, "%.2g") +
         (eq.holds() ? ": in equilibrium." : ": NOT in equilibrium; do not trust these results.");
}

void write_equilibrium(std::ostream& out, const ResultMap& map, const FrameResults& r) {
  const std::string mu = moment_unit(map);
  out << "Equilibrium (sum of reactions and loads; moments about the origin)\n"
      << "  force" << (map.force_unit.empty() ? "" : " [" + map.force_unit + "]") << ": "
      << triple(r.equilibrium.force) << "\n"
      << "  moment" << (mu.empty() ? "" : " [" + mu + "]") << ": " << triple(r.equilibrium.moment) << "\n"
      << "  " << equilibrium_line(r) << "\n\n";
}

// Reads the member the solution has already singled out in largest_chord_member rather than
// searching again; x is the place of that extreme along the member.
std::string chord_line(const SolveOutput& o, const engine::LoadSetResult& set) {
  if (set.largest_chord_member < 0) return "";
  const engine::Extreme& e = set.members[set.largest_chord_member].chord_deflection;
  return "largest deflection from a member's chord " + number(e.value) + unit(o.map.length_unit) +
         ", member \"" + o.map.members[set.largest_chord_member].name + "\" at x = " + number(e.x) +
         unit(o.map.length_unit);
}

// The joint that moves most (translation), and how far.
std::string displacement_line(const SolveOutput& o, const engine::LoadSetResult& set) {
  double largest = 0;
  std::size_t at = 0;
  for (std::size_t j = 0; j < set.joint_u.size(); ++j) {
    // Uses the three translations only: components 3 to 5 are rotations in radians and cannot be
    // added to lengths. For translations 3, 4 and 12 the joint moves 13.
    const double u = std::hypot(set.joint_u[j][0], set.joint_u[j][1], set.joint_u[j][2]);
    // The strict comparison keeps the first of several joints that move equally far.
    if (u > largest) largest = u, at = j;
  }
  // `at` still points to joint 0 here, so without this return a joint that does not move would be
  // named, or one looked up in an empty list.
  if (largest == 0) return "no joint moves";
  return "largest joint displacement " + number(largest) + unit(o.map.length_unit) + " (joint \"" +
         o.map.joints[at].name + "\")";
}

void write_load_set(std::ostream& out, const SolveOutput& o, LoadSetRef ref) {
  const engine::LoadSetResult& set = o.solved.result(ref);
  // The results tables work on this shape, while extremes_table and chord_line need the engine's
  // own set, so both are kept at hand.
  const FrameResults r = o.frame_results(set);
  std::string title = o.solved.describe(ref);
  // describe starts in lower case to fit inside a sentence; as a heading, "load case" becomes
  // "Load case". The cast is needed because toupper is undefined for negative char values.
  title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
  out << title << "\n\n";
  write_shown(out, joint_table(o.map, r));
  write_shown(out, reaction_table(o.map, r));
  write_equilibrium(out, o.map, r);
  write_shown(out, member_table(o.map, r));
  write_shown(out, extremes_table(o.map, set));
  out << "The " << chord_line(o, set) << ".\n\n";
}

void write_summary(std::ostream& out, const SolveOutput& o, LoadSetRef ref) {
  const engine::LoadSetResult& set = o.solved.result(ref);
  out << o.solved.describe(ref) << ": " << displacement_line(o, set) << "; " << chord_line(o, set)
      << "; equilibrium " << equilibrium_line(o.frame_results(set)) << "\n";
}

}  // namespace

void write_solve_text(std::ostream& out, const SolveOutput& o, bool summary) {
  write_heading(out, o);
  // all_in_equilibrium makes the same selection, so the exit status speaks for exactly the sets
  // printed here; change both together.
  const std::vector<LoadSetRef> sets = o.chosen ? std::vector<LoadSetRef>{*o.chosen} : o.solved.load_sets();
  for (const LoadSetRef ref : sets) summary ? write_summary(out, o, ref) : write_load_set(out, o, ref);
  // An envelope over a single set would only repeat that set's numbers, so the text leaves it out.
  const bool several = (o.solved.solution.envelopes.over_combinations ? o.solved.solution.combinations.size()
                                                                      : o.solved.solution.cases.size()) > 1;
  if (!o.chosen && several && !summary) {
    out << "Envelopes over the " << enveloped_sets(o.solved) << "\n\n";
    write_shown(out, joint_envelope_table(o.map, o.solved));
    write_shown(out, member_envelope_table(o.map, o.solved));
  }
  if (summary) out << "\n";
  if (o.legacy)
    for (const LegacyCase& c : o.legacy->cases) out << legacy_line(c) << "\n";
}

// The text, the JSON and the exit status all get their equilibrium verdict through here, with one
// tolerance and one stiffness, so they cannot disagree about a set.
FrameResults SolveOutput::frame_results(const engine::LoadSetResult& set) const {
  return frame_results_of(set, equilibrium_tolerance(solved.model), stiffest);
}

bool all_in_equilibrium(const SolveOutput& o) {
  const std::vector<LoadSetRef> sets = o.chosen ? std::vector<LoadSetRef>{*o.chosen} : o.solved.load_sets();
  for (const LoadSetRef ref : sets)
    if (!o.frame_results(o.solved.result(ref)).equilibrium.holds()) return false;
  return true;
}

}  // namespace frame_model
