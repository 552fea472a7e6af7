// The results of a run as an engineer reads them: section constants, the
// loading (the run's one degree per metre, or a torque or twist scaled
// linearly from it), the largest shear stress as the report gives it and as
// recovered, and the nodal table at that loading.
#pragma once
#include <numbers>
#include <string>
#include <vector>

#include "companion/number_text.h"
#include "companion/p1_torsion.h"
#include "section-results/torsion_run.h"

namespace section_results {

// The solver's built-in twist and shear modulus.
inline constexpr double kRunTwistDegPerM = companion::kTwistDegreesPerMetre;
inline constexpr double kRunShearModulusMPa = companion::kShearModulusMPa;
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

// The digits each value carries, for the files (companion/number_text.h):
// the report's, kept through the scaling to a loading.
struct RowDigits {
  companion::Digits phi, txy, txz, tau, tau_recovered;
};

struct NodeRow {
  int node = 0;                      // from 1
  double y = 0, z = 0;               // mm
  double phi = 0;                    // N/m
  double txy = 0, txz = 0, tau = 0;  // MPa, the report's nodal means
  double tau_recovered = 0;          // MPa
  RowDigits digits;
};

struct FigureDigits {
  companion::Digits torsion_constant, torque, twist, torque_at_unit_twist, stiffness, section_modulus,
      section_modulus_recovered, max_shear, max_shear_recovered, area;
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

  // The shear modulus the figures are for: the run's, or another one. The
  // run is linear in G theta: at G the torque and the stresses at a twist,
  // G J and the stress function are the run's times G / G_run, the twist per
  // torque the run's divided by it; J, W and the stresses per torque stay.
  double shear_modulus_MPa = kRunShearModulusMPa;

  // At the loading.
  Loading loading;
  double scale = 1;  // of the run's stresses
  double torque_Nm = 0;
  double twist_deg_per_m = 0;
  PeakStress max_shear;            // the report's
  PeakStress max_shear_recovered;  // estimate
  std::vector<NodeRow> table;
  FigureDigits digits;

  // Of the run, the loading and the modulus: every output file of one run
  // carries it.
  std::string identity;
};

// Throws Refusal when the loading cannot be applied (a run without torque),
// the shear modulus is not a positive number, or the results at them would
// not all be finite numbers (--twist 1e308): the options are named, a torque
// or twist alone with the largest magnitude that keeps them finite.
SectionResults make_results(const TorsionRun& run, const Loading& loading,
                            double shear_modulus_MPa = kRunShearModulusMPa);

// The solver indicator in words.
std::string solver_indicator_text(int IER);

}  // namespace section_results
