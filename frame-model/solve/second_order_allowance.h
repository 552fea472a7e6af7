// How far the moments of a second-order solution may miss equilibrium about
// the displaced structure. The geometric stiffness is linear in the
// displacements: each member's axial force N keeps the direction of its
// undeformed axis, and its end shears V act over its undeformed length. The
// forces then balance exactly, but the moments about the displaced joints
// leave out what is of second order in the displacements: the shear's lever
// grown by the member's elongation ΔL, |V| |ΔL|, and the axial force's turn
// with the chord's rotation θ, |N| θ² L / 2.
#pragma once
#include "frame-model/solve/station_source.h"

namespace frame_model {

// Σ over the members of |V| |ΔL| + |N| θ² L / 2, from the set's joint
// displacements and end forces.
double second_order_moment_allowance(const StationSource& stations, const engine::LoadSetResult& set);

}  // namespace frame_model
