// What an engineer reads first, from a solved report and its map: how far
// each joint moved, the end forces of each member with its member loads'
// fixed-end forces added back, what the supports carry, and whether loads
// and reactions are in equilibrium.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "companion/frame_engine/results.h"
#include "frame-model/model/vec3.h"
#include "frame-model/results/result_map.h"
#include "frame-model/results/solved_report.h"

namespace frame_model {

using Six = std::array<double, 6>;

struct MemberEndForces {
  Six start{}, end{};  // N Vy Vz T My Mz in member axes, as the joints act on the member
};

struct Reaction {
  int joint = 0;  // index into ResultMap::joints
  Six value{};    // Fx Fy Fz Mx My Mz global; zero for the free components
};

struct Equilibrium {
  Vec3 force{}, moment{};   // Σ reactions + loads; moments about the origin
  double largest_load = 0;  // Fref: the largest load's force (a moment counts as M / size)
  double size = 1;          // the frame's extent, the lever of the moment measure
  double relative = 0;      // the larger of |force| / Fref and |moment| / (Fref·size)
  // The residuals that the report's five printed digits (and its single
  // precision) explain: the sum of |term| x 1E-4 over the terms summed.
  double force_bound = 0, moment_bound = 0;
  bool holds() const { return v3::norm(force) <= force_bound && v3::norm(moment) <= moment_bound; }
};

struct FrameResults {
  int IER = 0;
  std::vector<Six> joint_u;              // per joint, global; held components 0
  std::vector<MemberEndForces> members;  // per member, in map order
  std::vector<Reaction> reactions;       // per supported joint, in map order
  Equilibrium equilibrium;
  // What suggests a mistake in the model (frame-model/check/plausibility.h);
  // filled in once the model is known.
  std::vector<companion::frame_engine::Warning> warnings;
};

// Joint displacements from the unknowns that the map names.
std::vector<Six> joint_displacements(const ResultMap& map, const SolvedReport& report);
// FLOC of each rod plus the fixed-end forces of its member loads.
std::vector<MemberEndForces> member_end_forces(const ResultMap& map, const SolvedReport& report);
// Σ over the members at each supported joint of the end forces turned to
// global axes, less the applied joint load, for the held components.
std::vector<Reaction> support_reactions(const ResultMap& map, const std::vector<MemberEndForces>& forces);
// Σ reactions + joint loads + member loads, forces and moments about the origin.
Equilibrium equilibrium_check(const ResultMap& map, const std::vector<MemberEndForces>& forces,
                              const std::vector<Reaction>& reactions);

// Refuses (std::runtime_error) a report whose counts or band differ from the
// map's; then computes everything above.
FrameResults compute_frame_results(const ResultMap& map, const SolvedReport& report);

}  // namespace frame_model
