/*
 * Sums the members' matrices into the structure's geometric stiffness and mass, and forms the mass
 * that a rigid translation of all joints sets moving. Members are matched by position: index e
 * must mean the same member in the axial forces, the structure's members and the prepared ones.
 * Joint masses are checked in assemble_mass alone, so it has to run before rigid_inertia and
 * total_mass use them.
 */
#include "companion/frame_engine/structure_matrices.h"

#include <cmath>

#include "companion/frame_engine/assembly.h"
#include "companion/frame_engine/member_matrices.h"
#include "companion/frame_engine/structure_error.h"

namespace companion::frame_engine {

// A member pressed together by 10 has end[0] = 10 at its start and −10 at its end: (−10 − 10) / 2
// = −10, compression.
std::vector<double> mean_axial_forces(const LoadSetResult& result) {
  std::vector<double> axial;
  axial.reserve(result.members.size());
  // the start's end force acts on the member: N(0) = −N_start, N(L) = N_end
  for (const MemberResult& m : result.members) axial.push_back((m.ends.end[0] - m.ends.start[0]) / 2);
  return axial;
}

SparseMatrix assemble_geometric_stiffness(const PreparedStructure& model, const std::vector<double>& axial) {
  return assemble_members(model.members, model.dofs, [&](std::size_t e) {
    return member_geometric_stiffness(model.members[e], axial[e]);
  });
}

SparseMatrix assemble_mass(const PreparedStructure& model) {
  const Structure& s = model.structure;
  SparseMatrix M = assemble_members(model.members, model.dofs, [&](std::size_t e) {
    return member_mass(model.members[e], s.members[e].density);
  });
  for (const JointMass& mass : s.masses) {
    if (mass.joint < 0 || mass.joint >= static_cast<int>(s.joints.size()))
      throw StructureError("a mass at a joint that is not defined");
    // The negated comparison refuses a NaN as well as a negative mass.
    if (!(mass.m >= 0) || !std::isfinite(mass.m))
      throw StructureError("the mass at joint \"" + s.joints[mass.joint].name + "\" must not be negative");
    // A held component has a negative equation number and is left out of M.
    for (int c = ux; c <= uz; ++c)
      if (const int i = model.dofs.at(mass.joint, c); i >= 0) M.coeffRef(i, i) += mass.m;
  }
  return M;
}

Eigen::MatrixXd rigid_inertia(const PreparedStructure& model) {
  const Structure& s = model.structure;
  Eigen::MatrixXd Mr = Eigen::MatrixXd::Zero(model.dofs.count(), 3);
  for (std::size_t e = 0; e < model.members.size(); ++e) {
    if (s.members[e].density == 0) continue;
    const PreparedMember& m = model.members[e];
    const Mat12 G = member_transform(m);
    const Mat12 mass = G.transpose() * member_mass(m, s.members[e].density) * G;
    const std::array<int, 12> at = member_components(m);
    // Rows of held components are dropped below, but their columns have already gone into f: a
    // member with one end held still brings the coupling of that end to its free one.
    for (int d = 0; d < 3; ++d) {
      // both ends translate by 1 along d
      const Vec12 f = mass.col(d) + mass.col(6 + d);
      for (int a = 0; a < 12; ++a)
        if (const int i = model.dofs.equation[at[a]]; i >= 0) Mr(i, d) += f(a);
    }
  }
  for (const JointMass& mass : s.masses)
    for (int d = 0; d < 3; ++d)
      if (const int i = model.dofs.at(mass.joint, d); i >= 0) Mr(i, d) += mass.m;
  return Mr;
}

// Held joints count here in full, though M leaves their components out; ratios over this total can
// therefore add up to less than 1.
double total_mass(const Structure& structure, const std::vector<PreparedMember>& members) {
  double total = 0;
  for (std::size_t e = 0; e < members.size(); ++e)
    total += structure.members[e].density * members[e].constants.A * members[e].constants.L;
  for (const JointMass& mass : structure.masses) total += mass.m;
  return total;
}

}  // namespace companion::frame_engine
