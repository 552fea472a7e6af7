/*
 * Turns named materials into indices and stiffness ratios. assign_materials puts every material
 * through check_material first, then resolves the reference and each region's name with index_of,
 * and only then divides by the reference's moduli. Names are matched exactly, and the result
 * refers to materials by index alone.
 */
#include "companion/section_engine/materials.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace companion::section_engine {
namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string number(double v) {
  std::ostringstream s;
  s.precision(6);
  s << v;
  return s.str();
}

std::string names_of(const std::vector<Material>& materials) {
  if (materials.empty()) return "no material is defined";
  std::string out;
  for (const Material& m : materials) out += (out.empty() ? "" : ", ") + m.name;
  return (materials.size() == 1 ? "the material is " : "the materials are ") + out;
}

// `index` counts from 0 and messages from 1. Only earlier entries are searched for the name, so a
// duplicate is reported at its second occurrence.
void check_material(const Material& m, const std::vector<Material>& materials, std::size_t index) {
  if (m.name.empty()) throw MaterialError("material " + std::to_string(index + 1) + " has no name");
  for (std::size_t k = 0; k < index; ++k)
    if (materials[k].name == m.name) throw MaterialError("material " + quoted(m.name) + " is defined twice");
  // The negated comparison also refuses NaN, for which E > 0 is false; infinity passes that test
  // and needs isfinite.
  if (!(m.E > 0.0) || !std::isfinite(m.E))
    throw MaterialError("material " + quoted(m.name) + ": E = " + number(m.E) + " MPa, it must be positive");
  if (!(m.nu > -1.0 && m.nu < 0.5))
    throw MaterialError("material " + quoted(m.name) + ": nu = " + number(m.nu) +
                        ", it must lie between -1 and 0.5");
}

int index_of(const std::vector<Material>& materials, const std::string& name) {
  const auto it =
      std::find_if(materials.begin(), materials.end(), [&](const Material& m) { return m.name == name; });
  return it == materials.end() ? -1 : static_cast<int>(it - materials.begin());
}

}  // namespace

MaterialWeights homogeneous_weights(double nu) { return {1.0, 1.0, nu / (2.0 * (1.0 + nu))}; }

MaterialAssignment assign_materials(const Section& section, const std::vector<Material>& materials,
                                    const std::string& reference, double homogeneous_nu) {
  MaterialAssignment out;
  out.materials = materials;
  for (std::size_t k = 0; k < materials.size(); ++k) check_material(materials[k], materials, k);
  if (!reference.empty()) {
    out.reference = index_of(materials, reference);
    if (out.reference < 0)
      throw MaterialError("the reference material " + quoted(reference) + " is not defined (" +
                          names_of(materials) + ")");
  }
  for (std::size_t r = 0; r < section.regions.size(); ++r) {
    const std::string& name = section.regions[r].material;
    // An unnamed region gets 0 even when the list is empty, which lets a homogeneous section
    // through. A named region with an empty list gets -1 and is refused.
    const int m = name.empty() ? 0 : index_of(materials, name);
    if (m < 0)
      throw MaterialError("region " + std::to_string(r + 1) + " is made of " + quoted(name) +
                          ", which is not defined (" + names_of(materials) + ")");
    out.region_material.push_back(m);
  }
  // This return must come before the reference is looked up, since an empty list has no element 0.
  if (materials.empty()) {
    out.weights = {homogeneous_weights(homogeneous_nu)};
    return out;
  }
  const Material& ref = materials[out.reference];
  for (const Material& m : materials) {
    const double shear = m.G() / ref.G();
    // With a reference of E = 200000, nu = 0.25 (G = 80000), a material of E = 30000, nu = 0.2 (G
    // = 12500) gets axial 0.15, shear 0.15625 and poisson 0.15625 * 0.2 * 0.4 = 0.0125.
    out.weights.push_back({m.E / ref.E, shear, shear * m.nu * ref.G() / ref.E});
  }
  return out;
}

}  // namespace companion::section_engine
