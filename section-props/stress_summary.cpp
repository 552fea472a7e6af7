/*
 * Writes two optional parts of the text summary, each of which comes back as an empty string when
 * it does not apply, so the caller can append both without a test. Values that may be zero in
 * theory are passed through clean with a scale in their own unit: the section's size for
 * coordinates, 1 for direction components, a geometric mean for product moments. Peaks of the
 * section and of single materials share peak_lines.
 */
#include "section-props/stress_summary.h"

#include <cmath>

#include "companion/section_engine/sharp_corner_words.h"
#include "section-props/summary_lines.h"

namespace section_props {
namespace {

using companion::section_engine::sharp_corner_lines;

std::string at_text(const Point& at, double size) {
  return printf_text("at y, z = %.6g, %.6g mm", clean(at.y, size), clean(at.z, size));
}

// The longer side of the bounding box: 200 for a section 100 wide and 200 high.
double section_size(const SectionProperties& p) {
  return std::max(p.geometry.ymax - p.geometry.ymin, p.geometry.zmax - p.geometry.zmin);
}

// %g keeps six significant digits, so 1234567 N reads 1.23457e+06 here; the JSON holds the value
// as given.
std::string actions_text(const engine::Actions& a) {
  return printf_text("N = %g N, Vy = %g N, Vz = %g N, T = %g N·m, My = %g N·m, Mz = %g N·m", a.N, a.Vy, a.Vz, a.T,
                     a.My, a.Mz);
}

// Empty for an ordinary peak. Both warnings can apply to one peak, the sharp corner's first, and
// the empty labels set them as continuation lines under the figure they qualify.
std::string flags(const engine::StressPeak& peak, double fillet) {
  std::string s;
  if (peak.at_sharp_corner)
    for (const std::string& l : sharp_corner_lines(peak.corner, fillet)) s += line("", l);
  if (peak.at_interface_end)
    s += line("", "WARNING: at " + peak.interface_end + ":") +
         line("", "materials of different Poisson's ratios meet the free boundary there, and the") +
         line("", "stress grows as the mesh is refined; it is not a design value.");
  return s;
}

// The prefix is empty for the whole section and "NAME: " for one material. The flags follow their
// own figure directly, since shear and von Mises peaks may lie at different points and only one of
// them at a corner.
std::string peak_lines(const engine::PeakStresses& s, const std::string& prefix, double size, double fillet) {
  std::string out = line(prefix + "largest normal stress σ", printf_text("%.6g MPa ", s.normal.value) +
                                                                 at_text(s.normal.at, size));
  out += line(prefix + "largest shear stress |τ|", printf_text("%.6g MPa ", s.shear.value) + at_text(s.shear.at, size));
  out += flags(s.shear, fillet);
  out += line(prefix + "largest von Mises σv", printf_text("%.6g MPa ", s.von_mises.value) +
                                                   at_text(s.von_mises.at, size));
  out += flags(s.von_mises, fillet);
  return out;
}

std::string neutral_axis_text(const engine::NeutralAxis& a, double size) {
  if (!a.exists) return "none: σ keeps one sign over the section";
  // The direction has no length unit, hence the scale 1 in place of the section's size.
  return printf_text("through y, z = %.6g, %.6g mm along (%.6g, %.6g)", clean(a.point.y, size),
                     clean(a.point.z, size), clean(a.direction.y, 1), clean(a.direction.z, 1));
}

}  // namespace

std::string modulus_weighted_lines(const SectionProperties& p) {
  if (!p.modulus_weighted) return "";
  const engine::ModulusWeighted& w = *p.modulus_weighted;
  const engine::TransformedProperties& t = w.transformed;
  const double size = section_size(p);
  std::string s = "\nComposite (modulus-weighted against " + w.reference.name +
                  printf_text(", E_ref = %g MPa, G_ref = %.6g MPa)\n", w.reference.E, w.G_ref);
  s += line("EA", printf_text("%.6g N", w.EA));
  s += line("EIy, EIz", pair(w.EIy, w.EIz, "N·mm²"));
  // The product term cannot exceed the geometric mean of the other two in size, which makes that
  // the natural scale: EIy = 4e12 and EIz = 1e12 give 2e12 N·mm².
  s += line("EIyz", printf_text("%.6g N·mm²", clean(w.EIyz, std::sqrt(w.EIy * w.EIz))));
  s += line("GJ", printf_text("%.6g N·mm²", w.GJ));
  s += line("transformed A* = EA / E_ref", printf_text("%.6g mm²", t.area));
  s += line("transformed Iy*, Iz*", pair(t.Iy, t.Iz, "mm⁴"));
  s += line("transformed Iyz*", printf_text("%.6g mm⁴", clean(t.Iyz, std::sqrt(t.Iy * t.Iz))));
  s += line("transformed J* = GJ / G_ref", printf_text("%.6g mm⁴", w.J));
  s += line("weighted centroid yc, zc", pair(clean(t.centroid.y, size), clean(t.centroid.z, size), "mm"));
  s += line("weighted shear centre ys, zs", pair(clean(w.shear_centre.y, size), clean(w.shear_centre.z, size), "mm"));
  s += "  (J, Iw, the shear centre and the shear areas above are the transformed, modulus-weighted ones.)\n";
  return s;
}

std::string action_lines(const SectionProperties& p) {
  if (p.stresses.empty()) return "";
  const double size = section_size(p);
  std::string s = "\nStresses under the actions (axes through the ";
  // Names the axes that the moments refer to: with several moduli the bending axes pass through
  // the weighted centroid, not the geometric one.
  s += p.modulus_weighted ? "modulus-weighted centroid" : "centroid";
  s += "; shear forces through the shear centre)\n";
  for (std::size_t k = 0; k < p.stresses.size(); ++k) {
    const engine::ActionStresses& r = p.stresses[k];
    s += "Set " + p.action_sets[k].name + ": " + actions_text(p.action_sets[k]) + "\n";
    s += peak_lines(r.section, "", size, p.fillet_advice);
    s += line("neutral axis σ = 0", neutral_axis_text(r.neutral_axis, size));
    // A single material covers the whole section, so its peaks would repeat the lines above.
    if (p.materials.size() > 1)
      for (std::size_t m = 0; m < p.materials.size(); ++m)
        s += peak_lines(r.materials[m], p.materials[m] + ": ", size, p.fillet_advice);
  }
  // With one set there is nothing to choose between; p.governing is an index into p.action_sets.
  if (p.stresses.size() > 1)
    s += "Governing set (the largest von Mises stress): " + p.action_sets[p.governing].name + "\n";
  return s;
}

}  // namespace section_props
