// Elastic critical loads of a space frame: the lowest factors λ by which a
// load case (or combination) must grow for the frame to buckle, from
//   K φ = −λ Kg(N) φ,
// Kg the geometric stiffness of the members' axial forces N in the linear
// solution of that load set (each member's mean N, member_matrices.h), and
// their mode shapes. Each member's effective length factor at a critical
// load is the length of the pin-ended column that would buckle under the
// member's axial force there, over its length:
//   L_eff / L = π sqrt(EI / (λ |N|)) / L,
// for bending in x′z′ (EIy) and in x′y′ (EIz), where the member is in
// compression. The factors are those of the frame as modelled: a member
// buckles between its ends only as far as it is cut into shorter members.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "companion/frame_engine/modal_analysis.h"
#include "companion/frame_engine/results.h"
#include "companion/frame_engine/structure.h"

namespace companion::frame_engine {

struct BucklingOptions : ModeOptions {
  std::string load_set;  // a case's or a combination's name; empty: the first case
};

struct BucklingMode {
  double factor = 0;
  ModeShape shape;
  // per member: L_eff / L about y′ and about z′; NaN where not in compression
  std::vector<std::array<double, 2>> effective_length;
};

struct Buckling {
  std::string load_set;
  std::vector<double> axial;        // per member: its mean axial force in the load set, tension positive
  std::vector<BucklingMode> modes;  // lowest factor first
  EigenReport eigen;
  std::vector<Warning> warnings;
};

// Throws StructureError for a structure that cannot be solved (as solve()),
// an unknown load set, one without axial force or without compression, a
// number of modes that is not between 1 and the number of unknowns, or no
// critical load at all.
Buckling critical_loads(const Structure& structure, const BucklingOptions& options = {});

}  // namespace companion::frame_engine
