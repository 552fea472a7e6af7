// Fixed-end forces: what the two built-in ends of a member apply to it under
// its loads, in member axes, in the order and sign of the member end forces
// (N Vy Vz T My Mz at the start, then at the end).
//
// Derivation. Let N_i(x) be the deflected shape of the unloaded member when
// end position i moves by one unit and every other end position is held.
// Betti's reciprocal theorem between that state and the loaded built-in
// member gives the end force R_i = −∫ q(x)·N_i(x) dx − Σ P·N_i(d) − Σ M·N_i′(d).
// For a prismatic Euler-Bernoulli member, N_i are exact solutions of
// EI v'''' = 0, i.e. the linear functions (axial, twist) and the Hermite
// cubics (bending), with s = x/L:
//   L1 = 1 − s,            L2 = s,
//   H1 = 1 − 3s² + 2s³,    H2 = L(s − 2s² + s³),
//   H3 = 3s² − 2s³,        H4 = L(s³ − s²),
// v = H1 v1 + H2 θz1 + H3 v2 + H4 θz2 and w = H1 w1 − H2 θy1 + H3 w2 − H4 θy2
// (θy = −w′). So the consistent loads of those shape functions are the exact
// fixed-end forces with the sign turned. A linearly varying load over
// [a, b] times a cubic is a quartic: three-point Gauss-Legendre on [a, b]
// integrates it exactly.
#pragma once
#include "companion/frame_engine/beam_element.h"
#include "companion/frame_engine/member_loads.h"

namespace companion::frame_engine {

// The built-in member's end forces under all its loads, length L.
Vec12 fixed_end_forces(const MemberLoads& loads, double L);

}  // namespace companion::frame_engine
