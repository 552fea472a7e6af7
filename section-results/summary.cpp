/*
 * Turns finished results into the plain text an engineer reads, appended to one string from top to
 * bottom. Warnings that put the figures in doubt come before them, then the mesh, the constants
 * that do not depend on the loading, the figures per unit torque and those at the chosen loading.
 * The scaling to the loading and the modulus is already in the results; only units are converted
 * here.
 */
#include "section-results/summary.h"

#include <cstdio>

#include "companion/printf_text.h"
#include "companion/section_engine/sharp_corner_words.h"

namespace section_results {
namespace {

using companion::printf_text;

// Pads the label to 36 columns, so values start in the same column; an empty label sets its value
// under the one above, as a note to it.
std::string line(const char* label, const std::string& value) {
  return printf_text("  %-36s %s\n", label, value.c_str());
}

std::string at_node(const PeakStress& p) {
  return printf_text("at node %d (y = %.3f mm, z = %.3f mm)", p.node, p.y_mm, p.z_mm);
}

// The value is left out for the run's own twist, since the scaling ignores it there.
std::string loading_text(const SectionResults& r) {
  switch (r.loading.kind) {
    case Loading::Kind::run_twist: return "the run's twist of 1 degree per metre";
    case Loading::Kind::torque:
      return printf_text("a torque of %.6g N*m (scaled from the run)", r.loading.value);
    case Loading::Kind::twist:
      return printf_text("a twist of %.6g degrees per metre (scaled from the run)", r.loading.value);
  }
  return "";
}

// Stops after 12 numbers to keep the warning short: a list of 15 shows 12 and then "and 3 more".
std::string list_of(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size() && i < 12; ++i)
    text += (i ? ", " : "") + std::to_string(numbers[i]);
  if (numbers.size() > 12) text += printf_text(" and %zu more", numbers.size() - 12);
  return text;
}

}  // namespace

std::string summary_text(const SectionResults& r, const std::string& run_name) {
  std::string s;
  s += "Torsion run " + run_name + (r.report_only_build ? " (report-only build)\n" : "\n");
  s += "The solver's run is for G = 80000 MPa and a twist of 1 degree per metre (0.0174533 rad/m).\n";
  // An exact comparison is enough, because the default modulus is this same constant and not a
  // computed value.
  if (r.shear_modulus_MPa != kRunShearModulusMPa)
    s += printf_text(
        "Rescaled to G = %.6g MPa: torques, G J and stresses at a twist are the run's times G / 80000 = "
        "%.6g, "
        "the twist per torque the run's divided by it; J, W and the stresses per torque do not change.\n",
        r.shear_modulus_MPa, r.shear_modulus_MPa / kRunShearModulusMPa);
  // Only -1 is warned of here; a positive indicator, a loss of significance, is told in words by
  // the solver indicator line under Mesh.
  if (r.solver_indicator == -1)
    s += "WARNING: the solver failed; every figure below comes from a matrix that was not solved.\n";
  if (!r.clockwise_triangles.empty())
    s += "WARNING: triangle(s) " + list_of(r.clockwise_triangles) +
         " listed clockwise: the report's nodal stresses at their nodes take them with the wrong sign; "
         "the recovered estimate does not.\n";
  s += "\nMesh\n";
  s += line("nodes, triangles, contour nodes",
            printf_text("%d, %d, %d", r.nodes, r.triangles, r.contour_nodes));
  s += line("half-bandwidth JH, band store MM", printf_text("%d, %d", r.JH, r.MM));
  s += line("section area", printf_text("%.6g mm^2", r.area_mm2));
  s += line("solver indicator", solver_indicator_text(r.solver_indicator));

  s += "\nSection constants\n";
  // A metre is 1e3 mm, so m^4 becomes mm^4 by 1e12 and, for W below, m^3 becomes mm^3 by 1e9.
  s += line("torsion constant J",
            printf_text("%.6g mm^4 = %.6g m^4", r.torsion_constant_m4 * 1e12, r.torsion_constant_m4));
  s += line("torque at 1 degree per metre", printf_text("%.6g N*m", r.torque_at_run_twist_Nm));
  s += line("torsional stiffness G J",
            printf_text("%.6g N*m^2 (torque per rad/m of twist)", r.torsional_stiffness_Nm2));
  s += line("section modulus W (report)",
            printf_text("%.6g mm^3 = %.6g m^3", r.section_modulus_m3 * 1e9, r.section_modulus_m3));
  s += line("section modulus W (recovered)",
            printf_text("%.6g mm^3 = %.6g m^3 (estimate)", r.section_modulus_recovered_m3 * 1e9,
                        r.section_modulus_recovered_m3));

  // For a run with zero torque these figures keep their initial 0, since results_at skips the
  // divisions by the torque.
  s += "\nPer unit torque (1 N*m)\n";
  s += line("twist", printf_text("%.6g deg/m = %.6g rad/m", r.twist_per_torque_deg_per_m_per_Nm,
                                 r.twist_per_torque_deg_per_m_per_Nm * kRadiansPerDegree));
  s += line("largest shear stress (report)", printf_text("%.6g MPa", r.stress_per_torque_MPa_per_Nm));
  s += line("largest shear stress (recovered)",
            printf_text("%.6g MPa (estimate)", r.stress_per_torque_recovered_MPa_per_Nm));

  s += "\nAt " + loading_text(r) + "\n";
  s += line("torque", printf_text("%.6g N*m", r.torque_Nm));
  s += line("twist",
            printf_text("%.6g deg/m = %.6g rad/m", r.twist_deg_per_m, r.twist_deg_per_m * kRadiansPerDegree));
  // The stress was scaled by the magnitude of the factor, so reversing the applied torque changes
  // the sign of the torque and twist lines but not of this one.
  s += line("largest shear stress (report)",
            printf_text("%.4g MPa ", r.max_shear.tau_MPa) + at_node(r.max_shear));
  s += line("", "nodal mean of the element stresses, as the report prints it");
  s += line("largest shear stress (recovered)",
            printf_text("%.4g MPa ", r.max_shear_recovered.tau_MPa) + at_node(r.max_shear_recovered));
  // The advice to design with the recovered stress is given only when there is no sharp corner
  // text; otherwise the estimate stands without it and the corner's own lines follow.
  if (r.sharp_corner.empty()) {
    s += line("", "estimate by patch recovery of the nodal gradients; design with this one");
    return s;
  }
  s += line("", "estimate by patch recovery of the nodal gradients");
  for (const std::string& l : companion::section_engine::sharp_corner_lines(r.sharp_corner, r.fillet_advice_mm))
    s += line("", l);
  return s;
}

}  // namespace section_results
