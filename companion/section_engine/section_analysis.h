// The whole analysis of a section: the geometry check, the exact geometric
// properties, and the warping and shear functions solved on a sequence of
// six-node meshes, each refined where the previous one's error estimate asks,
// until J and Iw change by less than the tolerance from one mesh to the next.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "companion/section_engine/composite_properties.h"
#include "companion/section_engine/materials.h"
#include "companion/section_engine/mesh.h"
#include "companion/section_engine/section_check.h"
#include "companion/section_engine/section_properties.h"
#include "companion/section_engine/shear_stress.h"
#include "companion/section_engine/torsion_stress.h"
#include "companion/section_engine/warping_solution.h"

namespace companion::section_engine {

struct AnalysisOptions {
  // A composite's materials (each region names one) and the reference
  // material's name (empty: the first); with none the section is
  // homogeneous and nu is its Poisson's ratio for the shear problems.
  std::vector<Material> materials;
  std::string reference;
  double nu = 0.3;
  double tol = 1e-4;  // relative change of J and Iw between meshes
  // Refine for the shear stresses too: the shear functions' estimated errors
  // within tol of their energies, the shear areas settled within tol, and
  // the largest shear stresses of a unit torque and unit shear forces in
  // each material (farther than the thinnest wall from every sharp
  // re-entrant corner and every end of an interface) within max(10 tol, 1e-3)
  // between meshes, and the elements' own stress there within a quarter of
  // that (peak_check.h); for those peaks at most three meshes more than J,
  // Iw and the shear areas need.
  // The warping function alone leaves the mesh coarse where it is smooth (a
  // rectangle's middle, a composite's interface) and the peaks at fillets
  // and holes within a few 1e-3; this takes about twice the time.
  bool shear_stresses = false;
  double time_limit_s = 60.0;  // for all the mesher's work together
  int max_levels = 12;
  std::size_t max_nodes = 4'000'000;
};

struct Level {
  std::size_t nodes = 0, elements = 0;
  double J = 0.0, Iw = 0.0;
  double estimate = 0.0;  // eta^2 of the warping function, mm^4
};

// The estimated relative errors of the final J and Iw:
//   J:  (eta^2 + |Ip_mesh - Ip|) / J, the estimated energy error (J_h - J)
//       and the mesh's own error in Ip (its curved sides against the exact
//       curve);
//   Iw: |Iw_k - Iw_(k-1)| q / (1 - q) over the last two meshes, q the ratio
//       of their estimates eta^2 (the error is taken to fall as J's does),
//       relative to the larger of |Iw| and 1e-3 J Ip / A (the Iw of a section
//       that hardly warps is compared with that scale); NaN after one mesh.
struct EstimatedError {
  double J = 0.0, Iw = 0.0;
};

// A point where an interface between materials of different Poisson's
// ratios meets the free boundary: their lateral strains do not match there,
// which the theory leaves out, and the shear stress of shear forces peaks
// there and grows slowly as the mesh is refined.
struct MismatchedInterfaceEnd {
  Point at;
  std::string name;  // "the end of the interface between region 1 and region 2 at (50, 10)"
};

struct SectionAnalysis {
  CheckedSection section;
  MaterialAssignment materials;
  std::vector<MismatchedInterfaceEnd> interface_ends;
  GeometricProperties geometry;  // exact, of the plain (unweighted) section
  // Exact, weighted by each region's modulus (the plain ones when homogeneous).
  TransformedProperties transformed;
  std::optional<ModulusWeighted> modulus_weighted;  // when materials are given
  Mesh mesh;                                        // the last
  MaterialSplit split;                              // the last mesh split at material interfaces
  WarpingSolution solution;  // transformed figures for a composite (warping_solution.h)
  RecoveredGradients gradients;
  TorsionStress stress;
  EstimatedError estimated;
  std::vector<Level> levels;
  bool converged = false;
  // With shear_stresses: whether the largest shear stresses settled too
  // (within kPeakLevels further meshes; see AnalysisOptions).
  bool stresses_settled = false;
};

// Throws MaterialError, GeometryError, MeshError, TimeLimitError, SolverError.
SectionAnalysis analyse_section(const Section& section, const AnalysisOptions& options = {});

// The scale below which an Iw counts as zero in the comparisons: 1e-3 J Ip / A.
double warping_scale(double J, double Ip, double area);

}  // namespace companion::section_engine
