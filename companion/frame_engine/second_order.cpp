/*
 * Finds displacements that agree with the axial forces they cause. Starting from the first-order
 * answer, each step adds the geometric stiffness of the current axial forces to the elastic
 * stiffness, solves for the displacements and takes new axial forces from them, until the
 * displacements settle. The load sets and their first-order results must be in the same order, as
 * they are paired by position. The converged displacements and the axial forces of their last
 * solution go on together to the final results, where the moments are compared with the first
 * order's.
 */
#include "companion/frame_engine/second_order.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "companion/frame_engine/assembly.h"
#include "companion/frame_engine/engine.h"
#include "companion/frame_engine/member_matrices.h"
#include "companion/frame_engine/structure_error.h"
#include "companion/frame_engine/structure_matrices.h"

namespace companion::frame_engine {
namespace {

// A first-order moment below this share of the structure's largest is none.
constexpr double NO_MOMENT = 1e-12;

std::string number(double value) {
  std::ostringstream out;
  out.precision(3);
  out << value;
  return out.str();
}

// b = Σ w_c b_c
Eigen::VectorXd combined_rhs(const CaseSolutions& cases, const LoadSet& set, int n) {
  // Each weight pairs a case's column in rhs with its factor: weights 1.35 on case 0 and 1.5 on
  // case 1 give 1.35 b_0 + 1.5 b_1.
  Eigen::VectorXd b = Eigen::VectorXd::Zero(n);
  for (const auto& [c, w] : set.weights) b += w * cases.rhs.col(c);
  return b;
}

// The settled components' share of Kg moved to the right: −Σ Gᵀ kg G u_s
// over the members at a settled support (the first-order share, with k, is
// in b already).
Eigen::VectorXd settlement_share(const PreparedStructure& model, const std::vector<double>& axial,
                                 const std::vector<Six>& u) {
  Eigen::VectorXd share = Eigen::VectorXd::Zero(model.dofs.count());
  for (std::size_t i = 0; i < model.members.size(); ++i) {
    const PreparedMember& m = model.members[i];
    const std::array<int, 12> at = member_components(m);
    Vec12 u_s = Vec12::Zero();
    // Held components are known displacements, so their product with the geometric stiffness is a
    // force for the right-hand side; the unknown ones stay 0 here because the matrix already
    // covers them.
    for (int a = 0; a < 12; ++a)
      if (model.dofs.equation[at[a]] == HELD) u_s(a) = u[at[a] / 6][at[a] % 6];
    // Supports that hold without settling give only zeros, so their members need no matrices.
    if (u_s.isZero(0.0)) continue;
    const Mat12 G = member_transform(m);
    // G takes the settlement into member axes, where the geometric stiffness applies, and its
    // transpose brings the forces back to the joints in global axes. The minus comes from moving
    // the term across the equation.
    const Vec12 f = -G.transpose() * (member_geometric_stiffness(m, axial[i]) * (G * u_s));
    for (int a = 0; a < 12; ++a)
      if (const int e = model.dofs.equation[at[a]]; e >= 0) share(e) += f(a);
  }
  return share;
}

// The joints' displacements with the unknowns x; held ones as they were.
std::vector<Six> with_unknowns(const DofMap& dofs, std::vector<Six> u, const Eigen::VectorXd& x) {
  for (std::size_t a = 0; a < dofs.equation.size(); ++a)
    if (const int e = dofs.equation[a]; e >= 0) u[a / 6][a % 6] = x(e);
  return u;
}

// The reverse of with_unknowns: gathers the free components into a vector in the order of the
// equations.
Eigen::VectorXd unknowns_of(const DofMap& dofs, const std::vector<Six>& u) {
  Eigen::VectorXd x(dofs.count());
  for (std::size_t a = 0; a < dofs.equation.size(); ++a)
    if (const int e = dofs.equation[a]; e >= 0) x(e) = u[a / 6][a % 6];
  return x;
}

// The extremes are signed, so a moment that is largest in size may be either the least or the
// greatest: −30 and 12 give 30.
double largest_moment(const MemberResult& m) {
  double largest = 0;
  for (int q : {My, Mz})
    largest = std::max({largest, std::abs(m.least[q].value), std::abs(m.greatest[q].value)});
  return largest;
}

std::vector<double> amplification(const LoadSetResult& first, const LoadSetResult& second) {
  double reference = 0;
  for (const MemberResult& m : first.members) reference = std::max(reference, largest_moment(m));
  std::vector<double> ratio;
  for (std::size_t i = 0; i < first.members.size(); ++i) {
    const double before = largest_moment(first.members[i]);
    // A moment of 20 that grows to 23 gives 1.15. With 50 as the structure's largest, moments up
    // to 5e-11 count as none, since dividing by rounding noise would give a meaningless ratio.
    // Where no member bends, the reference is 0 and every ratio is NaN.
    ratio.push_back(before > NO_MOMENT * reference ? largest_moment(second.members[i]) / before
                                                   : std::numeric_limits<double>::quiet_NaN());
  }
  return ratio;
}

struct Iterated {
  std::vector<Six> joint_u;
  std::vector<double> axial;  // the one the last solution was made with
  SecondOrderReport report;
};

Iterated iterate(const SecondOrderInput& in, const LoadSet& set, const LoadSetResult& first,
                 const std::string& item) {
  const DofMap& dofs = in.model.dofs;
  const Eigen::VectorXd b = combined_rhs(in.cases, set, dofs.count());
  // Translations and rotations have different units; weighting each by the root of its own
  // stiffness lets them be added in one norm.
  const Eigen::VectorXd weight = in.K.diagonal().cwiseSqrt();
  Iterated it{first.joint_u, mean_axial_forces(first), {}};
  // The first step is measured against the first-order answer, so a structure whose axial forces
  // hardly matter can finish after one iteration.
  Eigen::VectorXd previous = unknowns_of(dofs, first.joint_u);
  for (int iteration = 1; iteration <= SECOND_ORDER_ITERATIONS; ++iteration) {
    // Built anew from the elastic K each time; adding to the previous KT would count the axial
    // forces repeatedly.
    const SparseMatrix KT = in.K + assemble_geometric_stiffness(in.model, it.axial);
    SparseSolver solver(in.solver);
    const Factorisation f = solver.factorise(KT);
    // Checked before solving, because a matrix that is not positive definite can still yield
    // numbers, though they would describe no stable equilibrium.
    if (!f.positive_definite || f.pivot_ratio < MECHANISM_PIVOT)
      throw StructureError(item +
                           ": the second-order analysis finds no equilibrium: with its axial forces the "
                           "structure has no stiffness left (the loads reach its elastic critical load)");
    // b holds only the elastic share of the settlements, and the geometric share changes with the
    // axial forces, so it is computed again in each iteration.
    const Eigen::VectorXd x = solver.solve(b + settlement_share(in.model, it.axial, it.joint_u));
    // ‖W (x − x_previous)‖ / ‖W x‖, W = sqrt(diag K)
    const double size = weight.cwiseProduct(x).norm();
    // Without any displacement there is nothing to divide by; the change counts as 0 and the
    // iteration ends.
    const double change = size > 0 ? weight.cwiseProduct(x - previous).norm() / size : 0.0;
    // Only the unknowns are replaced, so the settlements stay in joint_u for the next
    // settlement_share.
    it.joint_u = with_unknowns(dofs, std::move(it.joint_u), x);
    it.report.iterations = iteration;
    it.report.change = change;
    // Returning before the axial forces are updated keeps it.axial as the forces that this x was
    // solved with. Updating first would pair the displacements with a different stiffness.
    if (change < SECOND_ORDER_TOLERANCE) return it;
    it.axial = mean_axial_of(in.model, in.cases, set, it.joint_u);
    previous = x;
  }
  throw StructureError(item + ": the second-order analysis did not converge in " +
                       std::to_string(SECOND_ORDER_ITERATIONS) +
                       " iterations: the displacements still change by " + number(it.report.change) +
                       " of themselves (at most " + number(SECOND_ORDER_TOLERANCE) + " wanted)");
}

}  // namespace

std::vector<LoadSetResult> second_order_sets(const SecondOrderInput& input, const std::vector<LoadSet>& sets,
                                             const std::vector<LoadSetResult>& first_order,
                                             const char* kind) {
  std::vector<LoadSetResult> results;
  results.reserve(sets.size());
  for (std::size_t k = 0; k < sets.size(); ++k) {
    const std::string item = std::string(kind) + " \"" + sets[k].name + "\"";
    // With every component held there is no system to solve, so the first-order displacements and
    // axial forces are taken over and the report shows 0 iterations.
    Iterated it = input.model.dofs.count() > 0
                      ? iterate(input, sets[k], first_order[k], item)
                      : Iterated{first_order[k].joint_u, mean_axial_forces(first_order[k]), {}};
    LoadSetResult r = second_order_result(input.model, input.cases, sets[k], std::move(it.joint_u), it.axial,
                                          input.stations);
    // Needs the finished member results of r, whose extremes along the length supply the
    // second-order moments, so it comes after they are built and before r is moved away.
    it.report.moment_amplification = amplification(first_order[k], r);
    r.second_order = std::move(it.report);
    results.push_back(std::move(r));
  }
  return results;
}

}  // namespace companion::frame_engine
