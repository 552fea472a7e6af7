/*
 * Recasts a solved load set into the map and results structures that the report tables take.
 * result_map_of() depends on the model alone, so one map serves every set, while
 * frame_results_of() is called per set with the tolerance and stiffness computed from the same
 * model.
 */
#include "frame-model/solve/results_view.h"

#include <algorithm>
#include <cmath>

#include "frame-model/model/axes.h"

namespace frame_model {

ResultMap result_map_of(const Model& model, const std::string& model_path) {
  ResultMap map;
  map.model = model_path;
  map.title = model.title;
  map.force_unit = model.units.force;
  map.length_unit = model.units.length;
  map.joints.reserve(model.joints.size());
  for (const Joint& j : model.joints) map.joints.push_back({j.name, j.xyz, {1, 1, 1, 1, 1, 1}});
  // A spring clears the mark just as a fixed component does; several supports on one joint add up,
  // because marks are only ever cleared.
  for (const Support& s : model.supports)
    for (int k = 0; k < 6; ++k)
      if (s.fixed[k] || s.spring[k] != 0.0) map.joints[s.joint].dof[k] = 0;
  map.members.reserve(model.members.size());
  for (std::size_t m = 0; m < model.members.size(); ++m) {
    const Member& member = model.members[m];
    MapMember mm;
    mm.name = member.name;
    // Rods are numbered from 1 in model order.
    mm.rod = static_cast<int>(m + 1);
    mm.from = member.from;
    mm.to = member.to;
    mm.length = member_length(model, member);
    mm.release = release_name(member.release);
    map.members.push_back(std::move(mm));
  }
  return map;
}

double equilibrium_tolerance(const Model& model) {
  // With 1000 joints and 2000 members this is 1e-10 + 3e-9 = 3.1e-9.
  return 1e-10 + 1e-12 * static_cast<double>(model.joints.size() + model.members.size());
}

double stiffest_member(const Model& model) {
  double k = 0;
  for (const Member& m : model.members)
    k = std::max(k, model.materials[m.material].E * model.sections[m.section].A / member_length(model, m));
  return k;
}

FrameResults frame_results_of(const engine::LoadSetResult& set, double tolerance, double stiffest) {
  FrameResults r;
  r.IER = 0;
  r.joint_u = set.joint_u;
  r.members.reserve(set.members.size());
  for (const engine::MemberResult& m : set.members) r.members.push_back({m.ends.start, m.ends.end});
  for (const engine::Reaction& x : set.reactions) r.reactions.push_back({x.joint, x.value});
  const engine::Equilibrium& eq = set.equilibrium;
  r.equilibrium.force = eq.force;
  r.equilibrium.moment = eq.moment;
  r.equilibrium.largest_load = eq.reference;
  r.equilibrium.size = eq.size;
  r.equilibrium.relative = eq.relative;
  double moved = 0;
  for (const engine::Six& u : set.joint_u) moved = std::max(moved, std::hypot(u[0], u[1], u[2]));
  // The second term carries sets without loads, where the first is 0. With tolerance 3.1e-9,
  // reference 1000, stiffest 1e8 and a translation of 0.01, the bound is 3.1e-6 + 1e-7 = 3.2e-6;
  // at size 10 the moment bound is 3.2e-5.
  const double bound = tolerance * eq.reference + 1e-13 * stiffest * moved;
  r.equilibrium.force_bound = bound;
  r.equilibrium.moment_bound = bound * eq.size;
  return r;
}

}  // namespace frame_model
