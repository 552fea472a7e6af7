// The other two matrices of a member beside its stiffness: the geometric
// stiffness of its axial force and its consistent mass, in member axes, on
// the same twelve end positions (u v w θx θy θz at the start, then at the
// end) and from the same shape functions as the stiffness; and what the
// hinges of a member do to them.
//
// Hinges. The stiffness of a hinged member is condensed statically: the
// freed end rotations take the values that leave no moment there. That is
// a map u_full = H u from the end motion with the freed rotations left out
// to all twelve, and k_condensed = Hᵀ k H. The geometric stiffness and the
// mass are condensed by the same H, the map of the stiffness, not by their
// own pivots (which would be meaningless): Hᵀ kg H and Hᵀ m H are the
// matrices of the hinged member's own shape functions, the shapes it takes
// with no moment at its hinges. The exact modes carry no moment at a hinge
// either, so the member stays a Rayleigh-Ritz element that converges as the
// others do when members are cut shorter; the unknowns stay those of the
// linear analysis. What the map cannot hold: a member hinged at both ends is
// straight between its ends, so it neither buckles nor bends in a mode of
// its own (its axial force still turns with it, N/L on its ends); cut it
// into two or more members, hinged at the outer ends only, for that.
#pragma once
#include <vector>

#include "companion/frame_engine/beam_element.h"
#include "companion/frame_engine/prepared_member.h"

namespace companion::frame_engine {

// kg for a constant axial force N (tension positive) in member axes.
Mat12 local_geometric_stiffness(const BeamConstants& c, double N);

// The consistent mass of density ρ (mass per volume) in member axes.
Mat12 local_mass(const BeamConstants& c, double density);

// H: all twelve end positions from those the released ones leave, so that
// Hᵀ k H is k condensed (beam_element.h) and H u gives the freed rotations
// of a motion u. The identity without releases.
Mat12 hinge_map(const Mat12& k, const std::vector<int>& released);

// Hᵀ kg H and Hᵀ m H of a prepared member.
Mat12 member_geometric_stiffness(const PreparedMember& m, double N);
Mat12 member_mass(const PreparedMember& m, double density);

}  // namespace companion::frame_engine
