// The forces and deflections along one member, exactly, as piecewise
// polynomials between the places where a load starts, stops or acts.
//
// Forces on the +x′ face of the cut at x (results.h) follow from the
// equilibrium of the part [0, x] under the start's end forces F_s, M_s and the
// loads on it:  F(x) = −F_s − ∫₀ˣ q − Σ P,  and differentially
//   N′ = −q_x,  Vy′ = −q_y,  Vz′ = −q_z,  T′ = 0,  My′ = Vz,  Mz′ = −Vy,
// with jumps −P and −M at a point load. Deflections from the chord follow
// from the curvatures of Euler-Bernoulli bending and the axial strain,
//   EIz v″ = Mz,   EIy w″ = −My,   EA u′ = N,
// integrated from x = 0 with zero value and slope, continuous across the
// pieces; then the line through the two ends is taken off, so that each is
// 0 at both ends. A linearly varying load makes the moment cubic and the
// deflection quintic on a piece.
#pragma once
#include <vector>

#include "companion/frame_engine/beam_element.h"
#include "companion/frame_engine/member_loads.h"
#include "companion/frame_engine/polynomial.h"
#include "companion/frame_engine/results.h"

namespace companion::frame_engine {

struct MemberDiagram {
  double L = 0;
  std::vector<double> breaks;                        // 0 = t_0 < t_1 < ... < t_m = L
  std::vector<std::array<Poly, QUANTITIES>> pieces;  // piece i in t = x − t_i
  std::vector<double> point_places;                  // where concentrated loads act

  // The piece holding x, from the left of x (left) or from its right.
  std::size_t piece_at(double x, bool left) const;
  double value(int quantity, double x, bool left) const;
};

// end_forces: the member's twelve end forces in member axes.
MemberDiagram member_diagram(const BeamConstants& c, const Vec12& end_forces, const MemberLoads& loads);

// What a second-order diagram adds: the member's (mean) axial force N and
// its flexible ends' translations across it, in member axes.
struct AxialTurn {
  double N = 0;
  double v_start = 0, v_end = 0;  // along y′
  double w_start = 0, w_end = 0;  // along z′
};

// The diagram of a member whose axial force turns with it (second order).
// On the deflected member the axial force N at the start acts on the cut at
// x with the lever of the cut's displacement from the start,
//   Mz′ = −Vy + N v′,  My′ = Vz − N w′,
// v and w the total displacements across the member. The end forces of the
// stiffness and geometric stiffness together satisfy exactly this between
// the ends (their moments about the start add up to N (v_end − v_start)),
// so the diagram ends where the end forces say. v − v(0) is the chord's turn
// (v_end − v_start) x/L and the bow, the deflection from the chord; the bow
// is taken from the diagram with the chord's turn in it, and the deflections
// then again from the moments with both: one step of the fixed point of
// EI v″ = M(v), whose error is of the order (N L²/EI)² of the bow's share,
// small once members are short beside their buckling length.
MemberDiagram second_order_diagram(const BeamConstants& c, const Vec12& end_forces, const MemberLoads& loads,
                                   const AxialTurn& turn);

// End forces, extremes, the largest deflection from the chord and the values
// at `stations` equal spaces (none when 0) plus the places of the point loads
// (both sides) and of the extremes.
MemberResult member_result(const MemberDiagram& diagram, const Vec12& end_forces, int stations);

}  // namespace companion::frame_engine
