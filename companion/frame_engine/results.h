// What the engine answers, per load case and per combination: joint
// displacements, reactions, the equilibrium of loads and reactions, each
// member's end forces, its forces and deflections along its length with
// their extremes; envelopes over the combinations; plausibility warnings.
//
// Member end forces are in member axes, N Vy Vz T My Mz at the start and then
// at the end, as the joints (through the rigid offsets, at the flexible
// ends) act on the member. Forces along the member are those on the cut face
// whose outward normal is +x′ (N > 0 in tension, M by the right-hand rule
// about the member axes): at x = L they are the end forces of the end, at
// x = 0 the start's with the sign turned. Deflections along a member are in
// member axes, measured from the chord through its displaced flexible ends.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "companion/frame_engine/sparse_solver.h"
#include "companion/frame_engine/structure.h"

namespace companion::frame_engine {

// Quantities along a member, in this order.
enum Quantity { N = 0, Vy, Vz, T, My, Mz, dx, dy, dz };
inline constexpr int QUANTITIES = 9;
inline constexpr std::array<const char*, QUANTITIES> QUANTITY_NAMES = {"N",  "Vy", "Vz", "T", "My",
                                                                       "Mz", "ux", "uy", "uz"};

struct EndForces {
  Six start{}, end{};
};

struct Station {
  double x = 0;  // along the flexible length from its start
  std::array<double, QUANTITIES> value{};
};

struct Extreme {
  double value = 0;
  double x = 0;
};

struct MemberResult {
  EndForces ends;
  std::vector<Station> stations;  // ascending x; a point load's place twice (both sides)
  std::array<Extreme, QUANTITIES> least{}, greatest{};
  Extreme chord_deflection;  // the largest sqrt(uy² + uz²) and where
};

struct Reaction {
  int joint = 0;
  Six value{};  // Fx Fy Fz Mx My Mz, global; springs −k u; 0 where the joint is free
};

// Σ loads + Σ reactions, forces and moments about the origin, with the
// measure relative = max(|ΣF|, |ΣM| / size) / reference, where reference is
// the largest load or reaction force (a moment counting as M / size) and
// size the extent of the joints.
struct Equilibrium {
  Vec3 force{}, moment{};
  double reference = 0, size = 1, relative = 0;
};

// How a second-order analysis reached one load set's answer.
struct SecondOrderReport {
  int iterations = 0;  // solutions with the geometric stiffness
  double change = 0;   // the displacements' relative change in the last of them
  // Per member: its largest bending moment (of My and Mz) over the first
  // order's; NaN where the first order has none.
  std::vector<double> moment_amplification;
};

struct LoadSetResult {
  std::string name;
  std::vector<Six> joint_u;         // per joint, global; held components their settlement or 0
  std::vector<Reaction> reactions;  // per supported joint
  std::vector<MemberResult> members;
  Equilibrium equilibrium;
  int largest_chord_member = -1;                  // the member with the largest deflection from its chord
  std::optional<SecondOrderReport> second_order;  // a second-order analysis's only
};

// The least and greatest of one value over the enveloped load sets, with the
// position of the load set that gives each.
struct Range {
  double least = 0, greatest = 0;
  int least_by = 0, greatest_by = 0;
};

struct Envelopes {
  bool over_combinations = false;                  // else over the cases (a structure without combinations)
  std::vector<std::array<Range, 6>> joint_u;       // per joint
  std::vector<std::array<Range, 12>> member_ends;  // per member: start then end
};

struct Warning {
  std::string kind;  // large_displacement, modulus, free_end, strong_axis, nearly_mechanism
  std::string text;
};

struct Solution {
  std::vector<LoadSetResult> cases, combinations;
  Envelopes envelopes;
  std::vector<Warning> warnings;
  SolverKind solver = SolverKind::simplicial_ldlt;
  int unknowns = 0;
  double pivot_ratio = 1;  // smallest pivot over the largest of the scaled stiffness
};

}  // namespace companion::frame_engine
