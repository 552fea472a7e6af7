// The linear static analysis of a space frame in double precision: members
// prepared and checked, unknowns numbered, the sparse stiffness assembled and
// factorised once, every load case solved against it, and the cases combined;
// results, envelopes and plausibility warnings. On request each load set
// then goes on to second order (second_order.h). Critical loads are in
// buckling.h, vibration in vibration.h.
#pragma once
#include <optional>

#include "companion/frame_engine/results.h"
#include "companion/frame_engine/structure.h"

namespace companion::frame_engine {

// A scaled pivot below MECHANISM_PIVOT of the largest is a free motion (a
// refusal); below NEARLY_MECHANISM_PIVOT the structure is held, but so weakly
// against some motion that the solution loses about as many of its sixteen
// digits as the ratio has (a warning).
inline constexpr double MECHANISM_PIVOT = 1e-12;
inline constexpr double NEARLY_MECHANISM_PIVOT = 1e-8;

struct SolveOptions {
  int stations = 11;                 // equally spaced values along each member; 0: none
  std::optional<SolverKind> solver;  // default: the one that measured faster for the size
  bool second_order = false;         // P-Δ and P-δ, each load set on its own (second_order.h)
};

// Throws StructureError for a structure that cannot be solved: a member or
// load that is not well defined, a combination of an undefined case, or a
// mechanism (naming the joint component that moves most in it); and in
// second order, a load set that reaches the critical load or whose
// iteration does not converge.
Solution solve(const Structure& structure, const SolveOptions& options = {});

}  // namespace companion::frame_engine
