/*
 * Solves a structure for its load cases and combinations with one stiffness factorisation.
 * Preparation and the check of the combinations come first, then assembly and factorisation, then
 * one solve with a column per case; load sets are weighted sums of those case solutions. On
 * request second order takes the first-order results as input and replaces them. Envelopes and
 * displacement warnings come last, because they read whichever results stand in the solution by
 * then.
 */
#include "companion/frame_engine/engine.h"

#include <sstream>

#include "companion/frame_engine/assembly.h"
#include "companion/frame_engine/envelopes.h"
#include "companion/frame_engine/load_sets.h"
#include "companion/frame_engine/mechanism.h"
#include "companion/frame_engine/second_order.h"
#include "companion/frame_engine/structure_error.h"
#include "companion/frame_engine/warnings.h"

namespace companion::frame_engine {
namespace {

// Three significant digits, for the warning text: 0.0000000034567 becomes 3.46e-09.
std::string number(double value) {
  std::ostringstream out;
  out.precision(3);
  out << value;
  return out.str();
}

// Turns each case into a load set of itself with weight 1, so that cases and combinations share
// the same path through solve_load_sets.
std::vector<LoadSet> case_sets(const Structure& s) {
  std::vector<LoadSet> sets;
  for (std::size_t c = 0; c < s.cases.size(); ++c)
    sets.push_back({s.cases[c].name, {{static_cast<int>(c), 1.0}}});
  return sets;
}

// The superposition in load_sets.cpp indexes the cases without a check, so the range is tested
// here: with three cases only 0, 1 and 2 pass.
std::vector<LoadSet> combination_sets(const Structure& s) {
  std::vector<LoadSet> sets;
  for (const Combination& combination : s.combinations) {
    for (const auto& [c, factor] : combination.factors)
      if (c < 0 || c >= static_cast<int>(s.cases.size()))
        throw StructureError("combination \"" + combination.name + "\": a case that is not defined");
    sets.push_back({combination.name, combination.factors});
  }
  return sets;
}

// Each case's joint displacements (6 per joint, settlements at the held
// components) and member loads, from one factorisation.
CaseSolutions solve_cases(const PreparedStructure& model, const SparseSolver* solver) {
  const Structure& s = model.structure;
  CaseSolutions cases;
  Eigen::MatrixXd B(model.dofs.count(), s.cases.size());
  std::vector<std::vector<double>> prescribed;
  for (std::size_t c = 0; c < s.cases.size(); ++c) {
    cases.member_loads.push_back(case_member_loads(s, model.members, s.cases[c]));
    prescribed.push_back(prescribed_displacements(s, model.dofs, s.cases[c]));
    B.col(c) =
        case_right_hand_side(s, model.members, model.dofs, s.cases[c], cases.member_loads[c], prescribed[c]);
  }
  // Without a solver there are no unknowns, so B has no rows and stands in for its own solution.
  const Eigen::MatrixXd X = solver ? solver->solve(B) : B;
  cases.rhs = std::move(B);
  for (std::size_t c = 0; c < s.cases.size(); ++c) {
    // An empty list means no settlements, hence zeros. The loop below overwrites just the
    // components that have an equation; held ones keep the prescribed value.
    std::vector<double> u = prescribed[c].empty() ? std::vector<double>(model.dofs.equation.size(), 0.0)
                                                  : std::move(prescribed[c]);
    for (std::size_t a = 0; a < u.size(); ++a)
      if (const int e = model.dofs.equation[a]; e >= 0) u[a] = X(e, static_cast<Eigen::Index>(c));
    cases.joint_u.push_back(std::move(u));
  }
  return cases;
}

}  // namespace

Solution solve(const Structure& structure, const SolveOptions& options) {
  const PreparedStructure model = prepare_structure(structure);
  // Done before any assembly, so that a combination of an undefined case is refused early.
  const std::vector<LoadSet> combinations = combination_sets(structure);
  Solution solution;
  solution.unknowns = model.dofs.count();
  solution.solver = options.solver.value_or(preferred_solver(solution.unknowns));
  solution.warnings = structure_warnings(structure);

  const SparseMatrix K = assemble_stiffness(model.members, model.dofs, model.supports);
  SparseSolver solver(solution.solver);
  if (solution.unknowns > 0) {
    const Factorisation f = factorise_held(model, K, solver);
    solution.pivot_ratio = f.pivot_ratio;
    // A ratio of 1e-9, for instance, warns that about nine of sixteen digits may be lost.
    if (f.pivot_ratio < NEARLY_MECHANISM_PIVOT)
      solution.warnings.push_back(
          {"nearly_mechanism",
           "the structure is nearly a mechanism: " + unknown_name(model, weakest_motion(K)) +
               " is held very weakly (smallest pivot " + number(f.pivot_ratio) +
               " of the largest); the results may have few digits"});
  }
  const CaseSolutions cases = solve_cases(model, solution.unknowns > 0 ? &solver : nullptr);
  solution.cases = solve_load_sets(model, cases, case_sets(structure), options.stations);
  solution.combinations = solve_load_sets(model, cases, combinations, options.stations);
  if (options.second_order) {
    const SecondOrderInput input{model, K, solution.solver, cases, options.stations};
    solution.cases = second_order_sets(input, case_sets(structure), solution.cases, "case");
    solution.combinations = second_order_sets(input, combinations, solution.combinations, "combination");
  }
  // The plain cases are enveloped only when there is no combination; the flag records which list
  // the set indices refer to.
  const bool over_combinations = !solution.combinations.empty();
  solution.envelopes =
      envelopes_of(over_combinations ? solution.combinations : solution.cases, over_combinations);
  for (const Warning& w : displacement_warnings(structure, solution.cases)) solution.warnings.push_back(w);
  for (const Warning& w : displacement_warnings(structure, solution.combinations))
    solution.warnings.push_back(w);
  return solution;
}

}  // namespace companion::frame_engine
