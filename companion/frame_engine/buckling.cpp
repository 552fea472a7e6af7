/*
 * Runs a linear solution first, takes one load set's axial forces from it, and turns them into an
 * eigenproblem whose eigenvalues are the load factors. The load set is chosen and tested for
 * compression before the eigen-solver starts, so one without any ends early in a StructureError.
 * Prepared members, axial forces and effective lengths are matched by position and share one
 * member order.
 */
#include "companion/frame_engine/buckling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "companion/frame_engine/engine.h"
#include "companion/frame_engine/structure_error.h"
#include "companion/frame_engine/structure_matrices.h"

namespace companion::frame_engine {
namespace {

// An axial force below this share of the largest is none.
constexpr double NO_AXIAL_FORCE = 1e-9;

// result points into the Solution it was chosen from, which must outlive it; item opens the error
// messages.
struct ChosenSet {
  const LoadSetResult* result;
  std::string item;  // case "dead", combination "ULS1"
};

ChosenSet load_set_of(const Solution& solution, const std::string& name) {
  if (name.empty()) {
    if (solution.cases.empty()) throw StructureError("the structure has no load case to buckle under");
    return {&solution.cases.front(), "case \"" + solution.cases.front().name + "\""};
  }
  // Cases are searched first, so a case hides a combination of the same name.
  for (const LoadSetResult& r : solution.cases)
    if (r.name == name) return {&r, "case \"" + name + "\""};
  for (const LoadSetResult& r : solution.combinations)
    if (r.name == name) return {&r, "combination \"" + name + "\""};
  throw StructureError("no load case or combination is named \"" + name + "\"");
}

// The threshold below which a member's axial force is none.
double axial_floor(const std::string& item, const std::vector<double>& axial) {
  double largest = 0;
  for (double N : axial) largest = std::max(largest, std::abs(N));
  if (!(largest > 0))
    throw StructureError(item + ": no member carries an axial force, so nothing can buckle");
  // Relative to the largest force, so that round-off in an otherwise tensioned frame does not pass
  // for compression: with a largest force of 500 the floor is 5e-7.
  const double floor = NO_AXIAL_FORCE * largest;
  if (std::none_of(axial.begin(), axial.end(), [&](double N) { return N < -floor; }))
    throw StructureError(item + ": no member is in compression, so nothing can buckle");
  return floor;
}

// π sqrt(EI / (λ |N|)) / L in both planes where N < 0.
std::vector<std::array<double, 2>> effective_lengths(const std::vector<PreparedMember>& members,
                                                     const std::vector<double>& axial, double factor,
                                                     double floor) {
  constexpr double NONE = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::array<double, 2>> lengths(members.size(), {NONE, NONE});
  for (std::size_t e = 0; e < members.size(); ++e) {
    if (!(axial[e] < -floor)) continue;
    const BeamConstants& c = members[e].constants;
    const double P = factor * -axial[e];
    // A pin-ended column at P = π²EI/L² gives 1; a quarter of that P gives 2, four times gives
    // 0.5.
    lengths[e] = {std::numbers::pi * std::sqrt(c.E * c.Iy / P) / c.L,
                  std::numbers::pi * std::sqrt(c.E * c.Iz / P) / c.L};
  }
  return lengths;
}

}  // namespace

Buckling critical_loads(const Structure& structure, const BucklingOptions& options) {
  const PreparedStructure model = prepare_structure(structure);
  const int n = model.dofs.count();
  check_mode_count(options.modes, n);
  SolveOptions linear;
  linear.stations = 0;
  linear.solver = options.solver;
  const Solution solution = solve(structure, linear);
  const ChosenSet chosen = load_set_of(solution, options.load_set);
  const LoadSetResult& set = *chosen.result;

  Buckling b;
  b.load_set = set.name;
  b.axial = mean_axial_forces(set);
  const double floor = axial_floor(chosen.item, b.axial);
  SparseSolver solver(options.solver.value_or(preferred_solver(n)));
  const SparseMatrix K = held_stiffness(model, solver);
  // K φ = λ B φ with B = −Kg
  const SparseMatrix B = -assemble_geometric_stiffness(model, b.axial);
  // lowest_eigenpairs applies K⁻¹ through solver, so solver must hold the factor of this same K.
  // It keeps only positive factors, so loads that would buckle the frame only when reversed give
  // no pairs.
  EigenPairs pairs = lowest_eigenpairs({K, solver, B}, options.modes, options.method);
  if (pairs.values.empty())
    throw StructureError(chosen.item + ": no critical load: no growth of these loads buckles the frame");
  b.eigen = eigen_report(pairs, solver, n);
  // More pairs than asked can come back, since those equal to the last one are kept too. Trimming
  // waits until equal modes have been aligned, so that a group is not cut before that.
  align_equal_modes(pairs, translation_directions(model.dofs));
  keep_lowest(pairs, options.modes);
  for (std::size_t j = 0; j < pairs.values.size(); ++j) {
    BucklingMode mode;
    mode.factor = pairs.values[j];
    mode.shape = mode_shape(model, pairs.vectors.col(static_cast<Eigen::Index>(j)), options.stations);
    mode.effective_length = effective_lengths(model.members, b.axial, mode.factor, floor);
    b.modes.push_back(std::move(mode));
  }
  b.warnings = solution.warnings;
  // Too few modes is a warning, not an error; it is appended after the solution's own warnings.
  if (static_cast<int>(b.modes.size()) < options.modes)
    b.warnings.push_back({"few_modes", std::to_string(options.modes) +
                                           " modes asked, but these loads have only " +
                                           std::to_string(b.modes.size()) + " critical load factors"});
  return b;
}

}  // namespace companion::frame_engine
