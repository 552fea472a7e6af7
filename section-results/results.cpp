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

// The factor on the run's stresses: G theta / (G_run theta_run) at a twist
// theta, T / TORQ at a torque T (the stress per torque is the run's).
double scale_of(const Loading& loading, double torque_at_run_twist, double modulus_ratio) {
  switch (loading.kind) {
    case Loading::Kind::run_twist: return modulus_ratio;
    case Loading::Kind::twist: return loading.value / kRunTwistDegPerM * modulus_ratio;
    case Loading::Kind::torque:
      if (!(std::abs(torque_at_run_twist) > 0))
        throw companion::Refusal("the run's torque is zero: a torque cannot be applied to it");
      return loading.value / torque_at_run_twist;
  }
  return 1.0;
}

double modulus_ratio_of(double shear_modulus_MPa) {
  if (!(shear_modulus_MPa > 0) || !std::isfinite(shear_modulus_MPa))
    throw companion::Refusal("--G: the shear modulus must be a positive number of MPa (got " +
                             std::to_string(shear_modulus_MPa) + ")");
  return shear_modulus_MPa / kRunShearModulusMPa;
}

const char* option_of(const Loading& loading) {
  return loading.kind == Loading::Kind::torque ? "--torque" : "--twist";
}

std::string number_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// The loading and the modulus as the identity of the outputs takes them:
// every digit.
std::string loading_key(const Loading& loading, double shear_modulus_MPa) {
  char text[96];
  std::snprintf(text, sizeof text, "%s %.17g G %.17g",
                loading.kind == Loading::Kind::run_twist ? "run" : option_of(loading), loading.value,
                shear_modulus_MPa);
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

// The figures that do not depend on the loading (some do on the modulus).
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

// The options that chose the loading and the modulus, as given.
std::string options_text(const SectionResults& r) {
  std::string words;
  if (r.loading.kind != Loading::Kind::run_twist)
    words = std::string(option_of(r.loading)) + " " + number_text(r.loading.value);
  if (r.shear_modulus_MPa != kRunShearModulusMPa)
    words += (words.empty() ? "" : " with ") + std::string("--G ") + number_text(r.shear_modulus_MPa);
  return words;
}

// Options whose results are not all finite numbers are refused with their
// names; a torque or twist alone with the largest value that keeps them
// finite: the figures of the run, scaled, stay below half the largest double.
[[noreturn]] void refuse_options(const SectionResults& r, const SectionResults& of_the_run) {
  if (!all_finite(of_the_run))
    throw companion::Refusal("the report's figures give results that are not finite numbers");
  std::string hint = "; give values nearer to the run's (" + number_text(kRunTwistDegPerM) +
                     " degree per metre, G = " + number_text(kRunShearModulusMPa) + " MPa)";
  if (r.shear_modulus_MPa == kRunShearModulusMPa && r.loading.kind != Loading::Kind::run_twist) {
    const bool torque = r.loading.kind == Loading::Kind::torque;
    const double largest_scale = 0.5 * std::numeric_limits<double>::max() / largest_scaled(of_the_run);
    const double largest = largest_scale * (torque ? std::abs(r.torque_at_run_twist_Nm) : kRunTwistDegPerM);
    hint = std::string("; the largest ") + (torque ? "torque" : "twist") +
           " that keeps them finite is about " + number_text(largest) +
           (torque ? " N*m" : " degrees per metre");
  }
  throw companion::Refusal(options_text(r) + ": the results would not all be finite numbers" + hint);
}

// Takes an index from 0 and stores the number from 1.
PeakStress peak_at(const TorsionRun& run, int node, double tau) {
  return {tau, node + 1, run.deck.nodes[node].y, run.deck.nodes[node].z};
}

// Largest resultant of the recovered stresses; ties go to the higher node, as
// in the report.
PeakStress recovered_peak(const TorsionRun& run) {
  int best = 0;
  // Below any resultant, so the first node is taken even when all stresses are zero.
  double best_tau = -1;
  for (int n = 0; n < run.deck.nnode(); ++n) {
    const double t = std::hypot(run.recovered[n].txy, run.recovered[n].txz);
    if (t >= best_tau) best_tau = t, best = n;
  }
  return peak_at(run, best, best_tau);
}

using companion::Digits;
using companion::significant;

// A mesh's area from coordinates of single precision: seven digits.
constexpr Digits kAreaDigits = significant(7);

// The digits of a value of the run after the scaling to the loading: a
// torque T scales by T / TORQ and keeps at most TORQ's digits; a twist and
// a modulus ratio are exact factors.
struct Scaling {
  double scale;
  int factor_digits;
  Digits of(double unscaled, Digits digits) const {
    return companion::scaled(unscaled, digits, scale, factor_digits);
  }
};

RowDigits row_digits(const TorsionRun& run, int n, const Scaling& s) {
  const ReportDigits& d = report_digits();
  // Where the report printed asterisks, TXY and TXZ are means of stresses
  // from PHI, and carry its digits.
  const bool printed = !std::isnan(run.report.TXY[n]) && !std::isnan(run.report.TXZ[n]);
  const Digits stress = printed ? d.TXY : d.PHI;
  const double tau = std::hypot(run.nodal[n].txy, run.nodal[n].txz);
  const double recovered = std::hypot(run.recovered[n].txy, run.recovered[n].txz);
  return {s.of(run.PHI[n], d.PHI), s.of(run.nodal[n].txy, stress), s.of(run.nodal[n].txz, stress),
          s.of(tau, stress), s.of(recovered, d.PHI)};
}

FigureDigits figure_digits(const TorsionRun& run, const SectionResults& r, const Scaling& s) {
  const ReportDigits& d = report_digits();
  const bool at_torque = r.loading.kind == Loading::Kind::torque;
  const Digits torque_digits = significant(companion::significant_count(run.report.TORQ, d.TORQ));
  const Digits from_phi = significant(std::min(torque_digits.count, d.PHI.count));
  return {d.TINERT,
          at_torque ? companion::exact() : d.TORQ,
          at_torque ? torque_digits : companion::exact(),
          d.TORQ,
          d.TORQ,
          d.TMOD,
          from_phi,
          s.of(run.report.TAUMAX, d.TAUMAX),
          s.of(r.max_shear_recovered.tau_MPa, d.PHI),
          kAreaDigits};
}

SectionResults results_at(const TorsionRun& run, const Loading& loading, double shear_modulus_MPa) {
  const TorsionReport& rep = run.report;
  const double g = modulus_ratio_of(shear_modulus_MPa);
  SectionResults r;
  r.shear_modulus_MPa = shear_modulus_MPa;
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
  r.torque_at_run_twist_Nm = rep.TORQ * g;
  r.torsional_stiffness_Nm2 = r.torque_at_run_twist_Nm / (kRunTwistDegPerM * kRadiansPerDegree);
  r.section_modulus_m3 = rep.TMOD;
  if (recovered.tau_MPa > 0) r.section_modulus_recovered_m3 = rep.TORQ / recovered.tau_MPa * 1e-6;
  if (rep.TORQ != 0) {
    r.stress_per_torque_MPa_per_Nm = rep.TAUMAX / rep.TORQ;
    r.stress_per_torque_recovered_MPa_per_Nm = recovered.tau_MPa / rep.TORQ;
    r.twist_per_torque_deg_per_m_per_Nm = kRunTwistDegPerM / r.torque_at_run_twist_Nm;
  }

  r.loading = loading;
  r.scale = scale_of(loading, rep.TORQ, g);
  r.torque_Nm = rep.TORQ * r.scale;
  r.twist_deg_per_m = kRunTwistDegPerM * r.scale / g;
  r.max_shear = report_peak;
  r.max_shear.tau_MPa *= std::abs(r.scale);
  r.max_shear_recovered = recovered;
  r.max_shear_recovered.tau_MPa *= std::abs(r.scale);

  const Scaling scaling{r.scale, loading.kind == Loading::Kind::torque
                                     ? companion::significant_count(rep.TORQ, report_digits().TORQ)
                                     : companion::significant_count(0, companion::exact())};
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
    row.digits = row_digits(run, n, scaling);
    r.table.push_back(row);
  }
  r.digits = figure_digits(run, r, scaling);
  r.identity = companion::content_identity({run.identity, loading_key(loading, shear_modulus_MPa)});
  return r;
}

}  // namespace

SectionResults make_results(const TorsionRun& run, const Loading& loading, double shear_modulus_MPa) {
  SectionResults r = results_at(run, loading, shear_modulus_MPa);
  if (!all_finite(r)) refuse_options(r, results_at(run, {}, kRunShearModulusMPa));
  return r;
}

// Equations are counted from IER + 1, so an indicator of 4 names equation 5.
std::string solver_indicator_text(int IER) {
  if (IER == 0) return "0 (solved; no loss of significance)";
  if (IER > 0)
    return std::to_string(IER) + " (solved, but the pivot of equation " + std::to_string(IER + 1) +
           " fell to the solver's tolerance: loss of significance, check the mesh and its numbering)";
  if (IER == -1) return "-1 (the solver failed: a pivot was not positive; the results are NOT a solution)";
  return std::to_string(IER) + " (not an indicator the solver gives)";
}

}  // namespace section_results
