/*
 * Computes the lowest natural modes of a structure and derives each one's frequency, shape and
 * participating mass. The stiffness and the mass are assembled on the same unknowns, the
 * eigenvalue search works on both, and its pairs are aligned and cut to the number asked before
 * the modes are read from them. A structure without moving mass is refused before the search.
 */
#include "companion/frame_engine/vibration.h"

#include <cmath>
#include <numbers>

#include "companion/frame_engine/structure_error.h"
#include "companion/frame_engine/structure_matrices.h"

namespace companion::frame_engine {
namespace {

void refuse_massless(const SparseMatrix& M) {
  // The negated comparison also refuses a NaN.
  if (!(M.diagonal().maxCoeff() > 0))
    throw StructureError(
        "the structure has no mass that moves: give the members' materials a density (mass per volume) "
        "or the joints masses");
}

std::vector<Warning> mass_warnings(const Structure& s, int found, int asked) {
  std::vector<Warning> warnings;
  for (const Member& m : s.members)
    if (m.density == 0)
      warnings.push_back({"massless_member", "member \"" + m.name + "\" has no density: it adds no mass"});
  if (found < asked)
    warnings.push_back({"few_modes", std::to_string(asked) + " modes asked, but only " +
                                         std::to_string(found) +
                                         " have a finite frequency (the other unknowns carry no mass)"});
  return warnings;
}

}  // namespace

Vibration natural_modes(const Structure& structure, const ModeOptions& options) {
  const PreparedStructure model = prepare_structure(structure);
  const int n = model.dofs.count();
  check_mode_count(options.modes, n);
  SparseSolver solver(options.solver.value_or(preferred_solver(n)));
  const SparseMatrix K = held_stiffness(model, solver);
  const SparseMatrix M = assemble_mass(model);
  refuse_massless(M);
  EigenPairs pairs = lowest_eigenpairs({K, solver, M}, options.modes, options.method);

  Vibration v;
  v.eigen = eigen_report(pairs, solver, n);
  v.total_mass = total_mass(structure, model.members);
  const Eigen::MatrixXd Mr = rigid_inertia(model);
  // Equal modes are aligned before the cut to the number asked, because the cut may fall inside a
  // group of equal frequencies.
  align_equal_modes(pairs, Mr);
  keep_lowest(pairs, options.modes);
  for (std::size_t j = 0; j < pairs.values.size(); ++j) {
    const Eigen::VectorXd phi = pairs.vectors.col(static_cast<Eigen::Index>(j));
    VibrationMode mode;
    // The eigenvalue is ω²: 3947.84 gives ω = 62.83 and a frequency of 10.
    mode.omega = std::sqrt(pairs.values[j]);
    mode.frequency = mode.omega / (2 * std::numbers::pi);
    // M stores its lower triangle only, hence the symmetric view. Dividing by this mass makes the
    // ratios independent of the length of φ: doubling φ multiplies both gamma² and modal_mass by
    // 4.
    const double modal_mass = phi.dot(M.selfadjointView<Eigen::Lower>() * phi);
    // (φᵀ M r_d)² / (φᵀ M φ) over the total mass
    for (int d = 0; d < 3; ++d) {
      const double gamma = phi.dot(Mr.col(d));
      mode.participation[d] = gamma * gamma / (modal_mass * v.total_mass);
    }
    mode.shape = mode_shape(model, phi, options.stations);
    v.modes.push_back(std::move(mode));
  }
  // Counted after the cut, so the warning about few modes compares what is returned with what was
  // asked.
  v.warnings = mass_warnings(structure, static_cast<int>(v.modes.size()), options.modes);
  return v;
}

}  // namespace companion::frame_engine
