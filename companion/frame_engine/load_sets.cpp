/*
 * Builds the results of load sets from the solved cases. In first order the case displacements and
 * member loads are summed with the set's weights; each member's end forces then follow from its
 * stiffness and fixed-end forces, and their sums at the joints give the reactions, which the
 * equilibrium check sets against the loads. Second order takes the displacements and axial forces
 * from its caller, adds the geometric stiffness and checks equilibrium on the displaced structure.
 */
#include "companion/frame_engine/load_sets.h"

#include "companion/frame_engine/assembly.h"
#include "companion/frame_engine/equilibrium.h"
#include "companion/frame_engine/fixed_end.h"
#include "companion/frame_engine/member_diagram.h"
#include "companion/frame_engine/member_matrices.h"

namespace companion::frame_engine {
namespace {

// The case index is used unchecked here and in the functions below, so the weights must name
// existing cases.
std::vector<AppliedJointLoad> combined_joint_loads(const Structure& s, const LoadSet& set) {
  std::vector<AppliedJointLoad> loads;
  for (const auto& [c, w] : set.weights)
    for (const JointLoad& p : s.cases[c].joint_loads)
      loads.push_back({p.joint, w * Eigen::Vector3d(p.F[0], p.F[1], p.F[2]),
                       w * Eigen::Vector3d(p.M[0], p.M[1], p.M[2])});
  return loads;
}

// Sums the loads of one member over the set's cases. The first pass only counts them, so that
// storage is reserved once before the second adds the weighted loads.
MemberLoads combined_member_loads(const CaseSolutions& cases, const LoadSet& set, std::size_t member) {
  MemberLoads loads;
  std::size_t stretches = 0, points = 0;
  for (const auto& [c, w] : set.weights) {
    stretches += cases.member_loads[c][member].stretches.size();
    points += cases.member_loads[c][member].points.size();
  }
  loads.stretches.reserve(stretches);
  loads.points.reserve(points);
  for (const auto& [c, w] : set.weights) loads.add(cases.member_loads[c][member], w);
  return loads;
}

// Fixed-end forces of the member with its hinges.
Vec12 hinged_fixed_end(const PreparedMember& m, const MemberLoads& loads) {
  if (loads.empty()) return Vec12::Zero();
  Vec12 f = fixed_end_forces(loads, m.constants.L);
  // Built-in end forces do not hold at a released end, so f goes through member_stiffness, which
  // carries the releases into it; the stiffness itself is not needed here.
  if (!m.released.empty()) member_stiffness(m, f);
  return f;
}

// A support's reaction: R = Σ Gᵀ f − P at the fixed components (the joint's
// equilibrium P + R − Σ Gᵀ f = 0), the spring force −k u at the sprung ones.
std::vector<Reaction> reactions_of(const PreparedStructure& model, const std::vector<Six>& member_sum,
                                   const std::vector<AppliedJointLoad>& loads, const std::vector<Six>& u) {
  // Several loads on one joint add up here before they are taken off the member sum.
  std::vector<Six> applied(model.supports.size(), Six{});
  for (const AppliedJointLoad& p : loads)
    for (int k = 0; k < 3; ++k) {
      applied[p.joint][k] += p.F(k);
      applied[p.joint][3 + k] += p.M(k);
    }
  std::vector<Reaction> reactions;
  for (std::size_t j = 0; j < model.supports.size(); ++j) {
    const Support* support = model.supports[j];
    if (!support) continue;
    Reaction r{static_cast<int>(j), {}};
    for (int k = 0; k < 6; ++k) {
      // A fixed component takes precedence over a spring, and one with neither keeps a reaction of
      // 0. With a load of −5 straight on a fixed component and nothing from the members, R = 0 −
      // (−5) = 5; a spring of 1000 displaced by −0.002 gives 2.
      if (support->fixed[k])
        r.value[k] = member_sum[j][k] - applied[j][k];
      else if (support->spring[k] > 0)
        r.value[k] = -support->spring[k] * u[j][k];
    }
    reactions.push_back(r);
  }
  return reactions;
}

// Takes end forces already turned to joint components by Gᵀ: the first six go to the start joint,
// the last six to the end joint.
void add_member_to_joints(const Vec12& at_joints, const PreparedMember& m, std::vector<Six>& sum) {
  for (int k = 0; k < 6; ++k) {
    sum[m.from][k] += at_joints(k);
    sum[m.to][k] += at_joints(6 + k);
  }
}

// The structure and its members moved by the displacements u: joints by
// their translations, flexible ends by u_joint + θ_joint × r.
struct Displaced {
  Structure structure;
  std::vector<PreparedMember> members;
};

// Works on copies, so the model keeps its undisplaced geometry. Only the joint coordinates and the
// members' start and end points move; axes and constants stay as prepared.
Displaced displaced(const PreparedStructure& model, const std::vector<Six>& u) {
  Displaced d{model.structure, model.members};
  for (std::size_t j = 0; j < u.size(); ++j)
    for (int k = 0; k < 3; ++k) d.structure.joints[j].xyz[k] += u[j][k];
  // The flexible end sits at an offset r from its joint, so a joint rotation shifts it too: θ =
  // 0.01 about z with r = (2, 0, 0) adds 0.02 along y.
  const auto moved = [&u](int joint, const Eigen::Vector3d& r) -> Eigen::Vector3d {
    const Eigen::Map<const Eigen::Vector3d> t(u[joint].data()), theta(u[joint].data() + 3);
    return t + theta.cross(r);
  };
  for (PreparedMember& m : d.members) {
    m.start += moved(m.from, m.r_start);
    m.end += moved(m.to, m.r_end);
  }
  return d;
}

}  // namespace

// Case displacements are a flat list with six entries per joint, so component 4 of joint 2 is
// entry 16.
std::vector<Six> combined_displacements(const CaseSolutions& cases, const LoadSet& set, std::size_t joints) {
  std::vector<Six> u(joints, Six{});
  for (const auto& [c, w] : set.weights)
    for (std::size_t j = 0; j < joints; ++j)
      for (int k = 0; k < 6; ++k) u[j][k] += w * cases.joint_u[c][6 * j + k];
  return u;
}

// The unknowns are numbered last because the numbering reads both the prepared members and the
// supports.
PreparedStructure prepare_structure(const Structure& structure) {
  PreparedStructure model{structure, prepare_members(structure), supports_by_joint(structure), {}};
  model.dofs = number_dofs(structure, model.members, model.supports);
  return model;
}

// Members form the outer loop and sets the inner one, so that each member's transform and
// stiffness are built once for all sets. Reactions wait for a second loop, since a joint's sum is
// complete only after every member has been added.
std::vector<LoadSetResult> solve_load_sets(const PreparedStructure& model, const CaseSolutions& cases,
                                           const std::vector<LoadSet>& sets, int stations) {
  const Structure& s = model.structure;
  std::vector<LoadSetResult> results(sets.size());
  std::vector<std::vector<Six>> member_sums(sets.size(), std::vector<Six>(s.joints.size(), Six{}));
  for (std::size_t k = 0; k < sets.size(); ++k) {
    results[k].name = sets[k].name;
    results[k].joint_u = combined_displacements(cases, sets[k], s.joints.size());
    results[k].members.resize(model.members.size());
  }
  std::vector<std::vector<MemberLoads>> set_loads(sets.size(),
                                                  std::vector<MemberLoads>(model.members.size()));
  for (std::size_t i = 0; i < model.members.size(); ++i) {
    const PreparedMember& m = model.members[i];
    const Mat12 G = member_transform(m);
    const Mat12 k = member_stiffness(m);
    const std::array<int, 12> at = member_components(m);
    for (std::size_t set = 0; set < sets.size(); ++set) {
      MemberLoads loads = combined_member_loads(cases, sets[set], i);
      Vec12 u = Vec12::Zero();
      // Each entry of at is 6 × joint + component: 20 means component 2 of joint 3.
      for (int a = 0; a < 12; ++a) u(a) = results[set].joint_u[at[a] / 6][at[a] % 6];
      // f = k G u + f_fixed-end
      const Vec12 f = k * (G * u) + hinged_fixed_end(m, loads);
      add_member_to_joints(G.transpose() * f, m, member_sums[set]);
      results[set].members[i] = member_result(member_diagram(m.constants, f, loads), f, stations);
      // Moved only after the diagram has read the loads; the equilibrium check needs them later.
      set_loads[set][i] = std::move(loads);
    }
  }
  for (std::size_t set = 0; set < sets.size(); ++set) {
    LoadSetResult& r = results[set];
    const std::vector<AppliedJointLoad> joint_loads = combined_joint_loads(s, sets[set]);
    r.reactions = reactions_of(model, member_sums[set], joint_loads, r.joint_u);
    r.equilibrium = equilibrium_of(s, model.members, joint_loads, set_loads[set], r.reactions);
    // A negative index means no member chosen yet and must be tested first, as it cannot be used
    // to index. On equal deflections the earlier member stays.
    for (std::size_t i = 0; i < r.members.size(); ++i)
      if (r.largest_chord_member < 0 ||
          r.members[i].chord_deflection.value > r.members[r.largest_chord_member].chord_deflection.value)
        r.largest_chord_member = static_cast<int>(i);
  }
  return results;
}

// One axial force per member, in member order, from the first-order stiffness at the given
// displacements.
std::vector<double> mean_axial_of(const PreparedStructure& model, const CaseSolutions& cases,
                                  const LoadSet& set, const std::vector<Six>& joint_u) {
  std::vector<double> axial(model.members.size());
  for (std::size_t i = 0; i < model.members.size(); ++i) {
    const PreparedMember& m = model.members[i];
    const std::array<int, 12> at = member_components(m);
    Vec12 u;
    for (int a = 0; a < 12; ++a) u(a) = joint_u[at[a] / 6][at[a] % 6];
    const Vec12 f = member_stiffness(m) * (member_transform(m) * u) +
                    hinged_fixed_end(m, combined_member_loads(cases, set, i));
    // The end forces act on the member, so tension is negative at the start and positive at the
    // end: −10 and 14 give a mean of 12.
    axial[i] = (f(6) - f(0)) / 2;
  }
  return axial;
}

// The displacements are not superposed here but taken as given; only the loads are combined. The
// axial list must hold one force per member, in the model's order, and should belong to the same
// displacements.
LoadSetResult second_order_result(const PreparedStructure& model, const CaseSolutions& cases,
                                  const LoadSet& set, std::vector<Six> joint_u,
                                  const std::vector<double>& axial, int stations) {
  const Structure& s = model.structure;
  LoadSetResult r;
  r.name = set.name;
  r.joint_u = std::move(joint_u);
  r.members.resize(model.members.size());
  std::vector<Six> member_sum(s.joints.size(), Six{});
  std::vector<MemberLoads> loads(model.members.size());
  for (std::size_t i = 0; i < model.members.size(); ++i) {
    const PreparedMember& m = model.members[i];
    const Mat12 G = member_transform(m);
    const std::array<int, 12> at = member_components(m);
    loads[i] = combined_member_loads(cases, set, i);
    Vec12 u;
    for (int a = 0; a < 12; ++a) u(a) = r.joint_u[at[a] / 6][at[a] % 6];
    const Vec12 local = G * u;
    // f = (k + kg(N)) G u + f_fixed-end
    const Vec12 f = (member_stiffness(m) + member_geometric_stiffness(m, axial[i])) * local +
                    hinged_fixed_end(m, loads[i]);
    add_member_to_joints(G.transpose() * f, m, member_sum);
    // Passes the axial force with the transverse displacements of both ends in member axes:
    // components 1 and 7 along y, 2 and 8 along z.
    const AxialTurn turn{axial[i], local(1), local(7), local(2), local(8)};
    r.members[i] = member_result(second_order_diagram(m.constants, f, loads[i], turn), f, stations);
    if (r.largest_chord_member < 0 ||
        r.members[i].chord_deflection.value > r.members[r.largest_chord_member].chord_deflection.value)
      r.largest_chord_member = static_cast<int>(i);
  }
  const std::vector<AppliedJointLoad> joint_loads = combined_joint_loads(s, set);
  r.reactions = reactions_of(model, member_sum, joint_loads, r.joint_u);
  // With the geometric stiffness in the end forces, moments balance about the displaced position:
  // a load of 100 that has swayed by 0.02 adds a moment of 2, which the undisplaced geometry would
  // leave out.
  const Displaced moved = displaced(model, r.joint_u);
  r.equilibrium = equilibrium_of(moved.structure, moved.members, joint_loads, loads, r.reactions);
  return r;
}

}  // namespace companion::frame_engine
