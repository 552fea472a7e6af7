// The results of a run as an engineer reads them: section constants, the
// loading (the run's one degree per metre, or a torque or twist scaled
// linearly from it), the largest shear stress as the report gives it and as
// recovered, and the nodal table at that loading.
#pragma once
#include <numbers>
#include <string>
#include <vector>

#include "companion/p1_torsion.h"
#include "section-results/torsion_run.h"

namespace section_results {

// The solver's built-in twist.
inline constexpr double kRunTwistDegPerM = companion::kTwistDegreesPerMetre;
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

struct Loading {
  enum class Kind { run_twist, torque, twist };
  Kind kind = Kind::run_twist;
  double value = 1.0;  // N*m for a torque, degrees per metre for a twist
};

struct PeakStress {
  double tau_MPa = 0;
  int node = 0;  // from 1, as in the report
  double y_mm = 0, z_mm = 0;
};

struct NodeRow {
  int node = 0;                      // from 1
  double y = 0, z = 0;               // mm
  double phi = 0;                    // N/m
  double txy = 0, txz = 0, tau = 0;  // MPa, the report's nodal means
  double tau_recovered = 0;          // MPa
};

struct SectionResults {
  // Mesh figures.
  int nodes = 0, triangles = 0, contour_nodes = 0, JH = 0, MM = 0;
  double area_mm2 = 0;
  std::vector<int> clockwise_triangles;  // from 1
  bool report_only_build = false;
  int solver_indicator = 0;

  // Section constants (independent of the loading).
  double torsion_constant_m4 = 0;
  double torque_at_run_twist_Nm = 0;   // at one degree per metre
  double torsional_stiffness_Nm2 = 0;  // G J, N*m per (rad/m)
  double section_modulus_m3 = 0;       // torque / largest stress (report)
  double section_modulus_recovered_m3 = 0;
  double stress_per_torque_MPa_per_Nm = 0;  // report's maximum
  double stress_per_torque_recovered_MPa_per_Nm = 0;
  double twist_per_torque_deg_per_m_per_Nm = 0;

  // At the loading.
  Loading loading;
  double scale = 1;  // of the run's stresses
  double torque_Nm = 0;
  double twist_deg_per_m = 0;
  PeakStress max_shear;            // the report's
  PeakStress max_shear_recovered;  // estimate
  std::vector<NodeRow> table;

  // Of the run and the loading: every output file of one run carries it.
  std::string identity;
};

// Throws Refusal when the loading cannot be applied (a run without torque),
// or when the results at it would not all be finite numbers (--twist 1e308):
// the option is named with the largest magnitude that keeps them finite.
SectionResults make_results(const TorsionRun& run, const Loading& loading);

// The solver indicator in words.
std::string solver_indicator_text(int IER);

}  // namespace section_results
