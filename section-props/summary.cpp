/*
 * Assembles the text summary in a fixed order: name and method, geometry, torsion and shear, then
 * the composite part and the actions, which add nothing when they do not apply. The helpers return
 * finished lines, and summary_text joins them. Quantities that symmetry can make zero are given to
 * clean with a scale of the same unit.
 */
#include "section-props/summary.h"

#include <cmath>
#include <numbers>

#include "companion/section_engine/sharp_corner_words.h"
#include "section-props/stress_summary.h"
#include "section-props/summary_lines.h"

namespace section_props {
namespace {

using companion::section_engine::sharp_corner_lines;

// NaN marks an error that could not be estimated. It is tested first because printf would print it
// as "nan"; 0.00123 reads 1.2e-03.
std::string error_text(double e) {
  if (std::isnan(e)) return "no estimate from a single mesh";
  return printf_text("estimated relative error %.1e", e);
}

std::string geometry_lines(const engine::GeometricProperties& g, const std::string& basis) {
  const double size = std::max(g.ymax - g.ymin, g.zmax - g.zmin);
  std::string s = "\nGeometry (" + basis + ")\n";
  s += line("area A", printf_text("%.6g mm²", g.area));
  s += line("centroid yc, zc", pair(clean(g.centroid.y, size), clean(g.centroid.z, size), "mm"));
  s += line("Iy = ∫(z−zc)² dA", printf_text("%.6g mm⁴", g.Iy));
  s += line("Iz = ∫(y−yc)² dA", printf_text("%.6g mm⁴", g.Iz));
  // Iyz is zero for a symmetric section but may come out as round-off; sqrt(Iy·Iz) bounds its size
  // and has the same unit.
  s += line("Iyz = ∫(y−yc)(z−zc) dA", printf_text("%.6g mm⁴", clean(g.Iyz, std::sqrt(g.Iy * g.Iz))));
  // Held in radians, shown in degrees: 0.785398 becomes 45. The scale is one degree, as no length
  // applies to an angle.
  s += line("principal angle α (I1 axis from y)",
            printf_text("%.6g°", clean(g.principal_angle * 180.0 / std::numbers::pi, 1.0)));
  s += line("I1, I2", pair(g.I1, g.I2, "mm⁴"));
  s += line("radii of gyration iy, iz", pair(g.iy, g.iz, "mm"));
  s += line("radii of gyration i1, i2", pair(g.i1, g.i2, "mm"));
  s += line("Wel,y top, bottom", pair(g.Wel.y_plus, g.Wel.y_minus, "mm³"));
  s += line("Wel,z right, left", pair(g.Wel.z_plus, g.Wel.z_minus, "mm³"));
  s += line("Wpl,y, Wpl,z", pair(g.Wpl_y, g.Wpl_z, "mm³"));
  s += line("plastic neutral axes zp, yp", pair(clean(g.plastic_axis_z, size), clean(g.plastic_axis_y, size), "mm"));
  return s;
}

std::string stress_lines(const SectionProperties& p) {
  std::string s = line("largest shear stress per torque",
                       printf_text("%.6g MPa per N·m at y, z = %.6g, %.6g mm", per_newton_metre(p.tau_per_torque),
                                   p.tau_at.y, p.tau_at.z));
  // The corner warning belongs to the stress just printed, so it has to follow that line directly.
  if (p.at_sharp_corner)
    for (const std::string& l : sharp_corner_lines(p.corner, p.fillet_advice)) s += line("", l);
  return s;
}

}  // namespace

std::string summary_text(const SectionProperties& p) {
  std::string s = "Section " + p.name + "\n";
  s += "Method: " + p.method + "; " +
       printf_text("%zu nodes, %zu elements.\n", p.mesh.nodes.size(), p.mesh.elements.size());
  s += geometry_lines(p.geometry, p.geometry_basis);
  s += "\nTorsion and shear (finite elements)\n";
  s += line("torsion constant J", printf_text("%.6g mm⁴  (", p.J) + error_text(p.error_J) + ")");
  // Written only if the value is present, as a continuation of the line for J.
  if (p.upper_J)
    s += line("", printf_text("six-node triangles on the same vertices: %.6g mm⁴, an upper bound", *p.upper_J));
  // The warping constant is in mm⁶, so neither a length nor J will do as its scale. J·(Iy + Iz)/A
  // has that unit: J = 2e4, Iy + Iz = 2e7 and A = 2e3 give 2e8 mm⁶. A section that hardly warps
  // can then be told from one with a small but real constant.
  const double warping_zero = p.J * (p.geometry.Iy + p.geometry.Iz) / p.geometry.area;
  s += line("warping constant Iw", printf_text("%.6g mm⁶  (", clean(p.Iw, warping_zero)) + error_text(p.error_Iw) + ")");
  const double size = std::max(p.geometry.ymax - p.geometry.ymin, p.geometry.zmax - p.geometry.zmin);
  s += line("shear centre ys, zs", pair(clean(p.shear_centre.y, size), clean(p.shear_centre.z, size), "mm"));
  // The shear areas depend on Poisson's ratio, so the value used is printed with them.
  s += line("shear areas Asy, Asz", pair(p.Asy, p.Asz, "mm²") + printf_text(" for ν = %g", p.nu));
  s += stress_lines(p);
  s += modulus_weighted_lines(p);
  s += action_lines(p);
  return s;
}

}  // namespace section_props
