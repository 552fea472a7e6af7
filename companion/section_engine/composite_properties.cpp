#include "companion/section_engine/composite_properties.h"

#include "companion/section_engine/section_properties.h"

namespace companion::section_engine {

// Each region's own (exact) area, centroid and second moments, then the sums
//   A* = sum n A_r,  A* yc = sum n A_r y_r,  Iy* = sum n (Iy_r + A_r (z_r - zc)^2),
//   Iz* = sum n (Iz_r + A_r (y_r - yc)^2),   Iyz* = sum n (Iyz_r + A_r (y_r - yc)(z_r - zc)),
//   Ip* = sum m (Iy_r + Iz_r + A_r ((y_r - yc)^2 + (z_r - zc)^2)).
TransformedProperties transformed_properties(const Section& section, const MaterialAssignment& materials) {
  std::vector<AreaMoments> parts;
  std::vector<double> n, m;
  for (std::size_t r = 0; r < section.regions.size(); ++r) {
    parts.push_back(area_moments(Section{{section.regions[r]}}));
    n.push_back(materials.weights[materials.region_material[r]].axial);
    m.push_back(materials.weights[materials.region_material[r]].shear);
  }
  TransformedProperties t;
  // First moments about the first region's centroid, for accuracy.
  const Point o = parts.front().centroid;
  double sy = 0.0, sz = 0.0;
  for (std::size_t r = 0; r < parts.size(); ++r) {
    t.area += n[r] * parts[r].area;
    sy += n[r] * parts[r].area * (parts[r].centroid.y - o.y);
    sz += n[r] * parts[r].area * (parts[r].centroid.z - o.z);
  }
  t.centroid = {o.y + sy / t.area, o.z + sz / t.area};
  for (std::size_t r = 0; r < parts.size(); ++r) {
    const AreaMoments& g = parts[r];
    const double dy = g.centroid.y - t.centroid.y, dz = g.centroid.z - t.centroid.z;
    t.Iy += n[r] * (g.Iy + g.area * dz * dz);
    t.Iz += n[r] * (g.Iz + g.area * dy * dy);
    t.Iyz += n[r] * (g.Iyz + g.area * dy * dz);
    t.Ip += m[r] * (g.Iy + g.Iz + g.area * (dy * dy + dz * dz));
  }
  return t;
}

ModulusWeighted modulus_weighted(const MaterialAssignment& materials,
                                 const TransformedProperties& transformed, const WarpingSolution& solution) {
  ModulusWeighted w;
  w.reference = materials.materials.at(materials.reference);
  const double E = w.reference.E;
  w.G_ref = w.reference.G();
  w.transformed = transformed;
  w.J = solution.J;
  w.Iw = solution.Iw;
  w.shear_centre = solution.shear_centre;
  w.EA = E * transformed.area;
  w.EIy = E * transformed.Iy;
  w.EIz = E * transformed.Iz;
  w.EIyz = E * transformed.Iyz;
  w.GJ = w.G_ref * solution.J;
  w.EIw = E * solution.Iw;
  return w;
}

}  // namespace companion::section_engine
