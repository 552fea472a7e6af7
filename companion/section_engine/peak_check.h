// How well the mesh resolves the largest shear stresses. In each material,
// for a unit torque and unit shear forces, the node of the largest
// recovered stress (farther than a given radius from every point where the
// stress is unbounded or grows with refinement) is found, and the recovered stress
// there is compared with the elements' own stress at that node:
//   indicator = |tau* - tau_h| / |tau*|,
// an estimate of the finite-element error at the peak (the recovered stress
// is the more accurate of the two). Where it exceeds the tolerance by q the
// elements around the peak are made smaller: a stress error of order h^2
// falls by q with the size divided by sqrt q.
#pragma once
#include <vector>

#include "companion/section_engine/error_estimate.h"
#include "companion/section_engine/shear_stress.h"

namespace companion::section_engine {

struct PeakCheck {
  std::vector<double> value;      // three to a material: T, Vy, Vz
  std::vector<double> indicator;  // the same order
  std::vector<int> node;          // of the split mesh; -1 when the material has none
};
// `mesh` is the solved mesh, `split` it split at material interfaces (the
// recovered gradients' nodes); nodes within `radius` of a `singular` point
// (a sharp re-entrant corner, an interface end) are left out.
PeakCheck check_peaks(const Mesh& mesh, const MaterialSplit& split, const WarpingSolution& s,
                      const RecoveredGradients& g, const std::vector<Point>& singular, double radius);

// Whether every indicator is within tol.
bool peaks_resolved(const PeakCheck& peaks, double tol);

// Each element's size cap (adapted_vertex_sizes): h / sqrt(q) for the
// elements within two of their sizes of a peak whose indicator is q = indicator/tol
// > 1 times the tolerance, infinite elsewhere; empty when every peak is resolved.
std::vector<double> size_caps_at_peaks(const Mesh& split_mesh, const PeakCheck& peaks, double tol);

}  // namespace companion::section_engine
