#include "section-results/results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "companion/error.h"
#include "companion/identity.h"
#include "companion/mesh_geometry.h"

namespace section_results {
namespace {

double scale_of(const Loading& loading, double torque_at_run_twist) {
  switch (loading.kind) {
    case Loading::Kind::run_twist: return 1.0;
    case Loading::Kind::twist: return loading.value / kRunTwistDegPerM;
    case Loading::Kind::torque:
      if (!(std::abs(torque_at_run_twist) > 0))
        throw companion::Refusal("the run's torque is zero: a torque cannot be applied to it");
      return loading.value / torque_at_run_twist;
  }
  return 1.0;
}

const char* option_of(const Loading& loading) {
  return loading.kind == Loading::Kind::torque ? "--torque" : "--twist";
}

std::string number_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// The loading as the identity of the outputs takes it: every digit.
std::string loading_key(const Loading& loading) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %.17g",
                loading.kind == Loading::Kind::run_twist ? "run" : option_of(loading), loading.value);
  return text;
}

// The largest magnitude among the figures that the loading scales.
double largest_scaled(const SectionResults& r) {
  double m = std::max({std::abs(r.torque_Nm), std::abs(r.twist_deg_per_m), r.max_shear.tau_MPa,
                       r.max_shear_recovered.tau_MPa});
  for (const NodeRow& row : r.table)
    m = std::max({m, std::abs(row.phi), std::abs(row.txy), std::abs(row.txz), row.tau, row.tau_recovered});
  return m;
}

// The figures that do not depend on the loading.
bool constants_finite(const SectionResults& r) {
  for (const double v :
       {r.area_mm2, r.torsion_constant_m4, r.torque_at_run_twist_Nm, r.torsional_stiffness_Nm2,
        r.section_modulus_m3, r.section_modulus_recovered_m3, r.stress_per_torque_MPa_per_Nm,
        r.stress_per_torque_recovered_MPa_per_Nm, r.twist_per_torque_deg_per_m_per_Nm})
    if (!std::isfinite(v)) return false;
  return true;
}

bool all_finite(const SectionResults& r) {
  return constants_finite(r) && std::isfinite(r.scale) && std::isfinite(largest_scaled(r));
}

// A loading whose results are not all finite numbers is refused with its
// option and the largest value that keeps them finite: the figures of the
// run's own twist, scaled, stay below half the largest double.
[[noreturn]] void refuse_loading(const SectionResults& r, const SectionResults& at_run_twist) {
  const double unit = largest_scaled(at_run_twist);
  if (!constants_finite(r) || r.loading.kind == Loading::Kind::run_twist || !std::isfinite(unit))
    throw companion::Refusal("the report's figures give results that are not finite numbers");
  const bool torque = r.loading.kind == Loading::Kind::torque;
  const double largest_scale = 0.5 * std::numeric_limits<double>::max() / unit;
  const double largest = largest_scale * (torque ? std::abs(r.torque_at_run_twist_Nm) : kRunTwistDegPerM);
  throw companion::Refusal(std::string(option_of(r.loading)) + " " + number_text(r.loading.value) +
                           ": the results would not all be finite numbers; the largest " +
                           (torque ? "torque" : "twist") + " that keeps them finite is about " +
                           number_text(largest) + (torque ? " N*m" : " degrees per metre"));
}

PeakStress peak_at(const TorsionRun& run, int node, double tau) {
  return {tau, node + 1, run.deck.nodes[node].y, run.deck.nodes[node].z};
}

// Largest resultant of the recovered stresses; ties go to the higher node, as
// in the report.
PeakStress recovered_peak(const TorsionRun& run) {
  int best = 0;
  double best_tau = -1;
  for (int n = 0; n < run.deck.nnode(); ++n) {
    const double t = std::hypot(run.recovered[n].txy, run.recovered[n].txz);
    if (t >= best_tau) best_tau = t, best = n;
  }
  return peak_at(run, best, best_tau);
}

SectionResults results_at(const TorsionRun& run, const Loading& loading) {
  const TorsionReport& rep = run.report;
  SectionResults r;
  r.nodes = run.deck.nnode();
  r.triangles = run.deck.ntri();
  r.contour_nodes = run.deck.ncont();
  r.JH = rep.JH;
  r.MM = rep.MM;
  r.area_mm2 = companion::mesh_area(run.deck);
  for (int e : run.clockwise) r.clockwise_triangles.push_back(e + 1);
  r.report_only_build = rep.has_counts_line;
  r.solver_indicator = rep.IER;

  const PeakStress report_peak = peak_at(run, rep.IMAX - 1, rep.TAUMAX);
  const PeakStress recovered = recovered_peak(run);
  r.torsion_constant_m4 = rep.TINERT;
  r.torque_at_run_twist_Nm = rep.TORQ;
  r.torsional_stiffness_Nm2 = rep.TORQ / (kRunTwistDegPerM * kRadiansPerDegree);
  r.section_modulus_m3 = rep.TMOD;
  if (recovered.tau_MPa > 0) r.section_modulus_recovered_m3 = rep.TORQ / recovered.tau_MPa * 1e-6;
  if (rep.TORQ != 0) {
    r.stress_per_torque_MPa_per_Nm = rep.TAUMAX / rep.TORQ;
    r.stress_per_torque_recovered_MPa_per_Nm = recovered.tau_MPa / rep.TORQ;
    r.twist_per_torque_deg_per_m_per_Nm = kRunTwistDegPerM / rep.TORQ;
  }

  r.loading = loading;
  r.scale = scale_of(loading, rep.TORQ);
  r.torque_Nm = rep.TORQ * r.scale;
  r.twist_deg_per_m = kRunTwistDegPerM * r.scale;
  r.max_shear = report_peak;
  r.max_shear.tau_MPa *= std::abs(r.scale);
  r.max_shear_recovered = recovered;
  r.max_shear_recovered.tau_MPa *= std::abs(r.scale);

  for (int n = 0; n < run.deck.nnode(); ++n) {
    NodeRow row;
    row.node = n + 1;
    row.y = run.deck.nodes[n].y;
    row.z = run.deck.nodes[n].z;
    row.phi = run.PHI[n] * r.scale;
    row.txy = run.nodal[n].txy * r.scale;
    row.txz = run.nodal[n].txz * r.scale;
    row.tau = std::hypot(row.txy, row.txz);
    row.tau_recovered = std::hypot(run.recovered[n].txy, run.recovered[n].txz) * std::abs(r.scale);
    r.table.push_back(row);
  }
  r.identity = companion::content_identity({run.identity, loading_key(loading)});
  return r;
}

}  // namespace

SectionResults make_results(const TorsionRun& run, const Loading& loading) {
  SectionResults r = results_at(run, loading);
  if (!all_finite(r)) refuse_loading(r, results_at(run, {}));
  return r;
}

std::string solver_indicator_text(int IER) {
  if (IER == 0) return "0 (solved; no loss of significance)";
  if (IER > 0)
    return std::to_string(IER) + " (solved, but the pivot of equation " + std::to_string(IER + 1) +
           " fell to the solver's tolerance: loss of significance, check the mesh and its numbering)";
  if (IER == -1) return "-1 (the solver failed: a pivot was not positive; the results are NOT a solution)";
  return std::to_string(IER) + " (not an indicator the solver gives)";
}

}  // namespace section_results
