/*
 * Builds the linear system in the unknowns that a DofMap numbers: sparse lower triangles on the
 * left, one dense vector per load case on the right. Both matrices take the same path, from each
 * member's 12×12 matrix to (row, column, value) triplets and then to a summed sparse matrix. The
 * right-hand side needs prescribed_displacements to run first for the same case, since it takes
 * that vector as input. Negative equation numbers mark components that are not unknowns, and they
 * drop out on both sides.
 */
#include "companion/frame_engine/assembly.h"

#include "companion/frame_engine/fixed_end.h"
#include "companion/frame_engine/structure_error.h"

namespace companion::frame_engine {

// A member from joint 2 to joint 5 gets 12 to 17 and then 30 to 35, in the start-then-end order of
// the rows of Mat12.
std::array<int, 12> member_components(const PreparedMember& m) {
  std::array<int, 12> at{};
  for (int c = 0; c < 6; ++c) {
    at[c] = 6 * m.from + c;
    at[6 + c] = 6 * m.to + c;
  }
  return at;
}

namespace {

// K(i, j) += K_e(a, b) for the unknowns i = eq(a) ≥ j = eq(b)
void add_member(const Mat12& K, const std::array<int, 12>& at, const DofMap& dofs,
                std::vector<Eigen::Triplet<double>>& entries) {
  for (int a = 0; a < 12; ++a) {
    const int i = dofs.equation[at[a]];
    if (i < 0) continue;
    // All 144 pairs are visited because the triangle is chosen by equation numbers: a member whose
    // start joint is numbered after its end joint has i < j for some a > b.
    for (int b = 0; b < 12; ++b) {
      const int j = dofs.equation[at[b]];
      if (j >= 0 && i >= j && K(a, b) != 0.0) entries.emplace_back(i, j, K(a, b));
    }
  }
}

std::vector<Eigen::Triplet<double>> member_entries(const std::vector<PreparedMember>& members,
                                                   const DofMap& dofs,
                                                   const std::function<Mat12(std::size_t)>& member_matrix) {
  std::vector<Eigen::Triplet<double>> entries;
  // 78 = 12·13/2, the lower triangle with its diagonal of one member's matrix.
  entries.reserve(members.size() * 78);
  for (std::size_t e = 0; e < members.size(); ++e) {
    const Mat12 G = member_transform(members[e]);
    add_member(G.transpose() * member_matrix(e) * G, member_components(members[e]), dofs, entries);
  }
  return entries;
}

SparseMatrix from_entries(const std::vector<Eigen::Triplet<double>>& entries, int n) {
  SparseMatrix K(n, n);
  // Members that meet at a joint give entries for the same (i, j); setFromTriplets adds such
  // duplicates, and that performs the sum over members.
  K.setFromTriplets(entries.begin(), entries.end());
  return K;
}

}  // namespace

SparseMatrix assemble_members(const std::vector<PreparedMember>& members, const DofMap& dofs,
                              const std::function<Mat12(std::size_t)>& member_matrix) {
  return from_entries(member_entries(members, dofs, member_matrix), dofs.count());
}

SparseMatrix assemble_stiffness(const std::vector<PreparedMember>& members, const DofMap& dofs,
                                const std::vector<const Support*>& supports) {
  std::vector<Eigen::Triplet<double>> entries =
      member_entries(members, dofs, [&members](std::size_t e) { return member_stiffness(members[e]); });
  for (std::size_t joint = 0; joint < supports.size(); ++joint)
    if (const Support* s = supports[joint])
      for (int c = 0; c < 6; ++c) {
        const int i = dofs.at(static_cast<int>(joint), c);
        // A spring on a fixed component has no equation and adds nothing.
        if (i >= 0 && s->spring[c] > 0) entries.emplace_back(i, i, s->spring[c]);
      }
  return from_entries(entries, dofs.count());
}

std::vector<double> prescribed_displacements(const Structure& structure, const DofMap& dofs,
                                             const LoadCase& load_case) {
  std::vector<double> u;
  for (const Settlement& s : load_case.settlements) {
    if (s.joint < 0 || s.joint >= static_cast<int>(structure.joints.size()) || s.component < 0 ||
        s.component > 5)
      throw StructureError("case \"" + load_case.name + "\": a settlement of a joint that is not defined");
    if (dofs.at(s.joint, s.component) != HELD)
      throw StructureError("case \"" + load_case.name + "\": a settlement of " +
                           describe_component(structure, s.joint, s.component) + ", which no support fixes");
    // The vector stays empty for a case without settlements, and case_right_hand_side reads empty
    // as nothing to move. Repeated settlements of one component add up: 0.01 and 0.005 give 0.015.
    if (u.empty()) u.assign(dofs.equation.size(), 0.0);
    u[6 * s.joint + s.component] += s.value;
  }
  return u;
}

Eigen::VectorXd case_right_hand_side(const Structure& structure, const std::vector<PreparedMember>& members,
                                     const DofMap& dofs, const LoadCase& load_case,
                                     const std::vector<MemberLoads>& member_loads,
                                     const std::vector<double>& prescribed) {
  Eigen::VectorXd b = Eigen::VectorXd::Zero(dofs.count());
  for (const JointLoad& load : load_case.joint_loads) {
    if (load.joint < 0 || load.joint >= static_cast<int>(structure.joints.size()))
      throw StructureError("case \"" + load_case.name + "\": a joint load on a joint that is not defined");
    for (int c = 0; c < 6; ++c) {
      const double value = c < 3 ? load.F[c] : load.M[c - 3];
      const int i = dofs.at(load.joint, c);
      // A load on a held component leaves b unchanged, as that equation is not in the system.
      if (i >= 0) b(i) += value;
      if (i == IDLE && value != 0.0)
        throw StructureError("case \"" + load_case.name +
                             "\": " + describe_component(structure, load.joint, c) +
                             ": a moment where every member is hinged: nothing holds it");
    }
  }
  for (std::size_t i = 0; i < members.size(); ++i) {
    const bool loaded = !member_loads[i].empty();
    const std::array<int, 12> at = member_components(members[i]);
    bool settled = false;
    if (!prescribed.empty())
      for (int a : at) settled = settled || prescribed[a] != 0.0;
    if (!loaded && !settled) continue;
    const Mat12 G = member_transform(members[i]);
    Vec12 fixed_end = loaded ? fixed_end_forces(member_loads[i], members[i].constants.L) : Vec12::Zero();
    const Mat12 k = member_stiffness(members[i], fixed_end);
    // the member's share: −Gᵀ (f_fixed-end + k G u_s)
    Vec12 u_s = Vec12::Zero();
    // Only held components can be nonzero in prescribed, so k G u_s is the end force from the
    // support movements alone, with the unknowns at zero.
    if (settled)
      for (int a = 0; a < 12; ++a) u_s(a) = prescribed[at[a]];
    const Vec12 share = -G.transpose() * (fixed_end + k * (G * u_s));
    for (int a = 0; a < 12; ++a)
      if (const int e = dofs.equation[at[a]]; e >= 0) b(e) += share(a);
  }
  return b;
}

}  // namespace companion::frame_engine
