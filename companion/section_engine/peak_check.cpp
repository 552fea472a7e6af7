/*
 * Finds, for each material and each of three unit loads, the split-mesh node where the recovered
 * shear stress is largest, and measures how far the elements' own stress departs from it there.
 * check_peaks fills three arrays that share one slot number, and the other two functions read
 * them: one tells whether refinement can stop, the other turns each excess into smaller sizes for
 * the elements around that node.
 */
#include "companion/section_engine/peak_check.h"

#include <algorithm>
#include <cmath>

#include "companion/section_engine/elements.h"

namespace companion::section_engine {
namespace {

// The reference coordinates of a six-node triangle's nodes.
constexpr double kNodeXi[6] = {0, 1, 0, 0.5, 0.5, 0};
constexpr double kNodeEta[6] = {0, 0, 1, 0, 0.5, 0.5};

// The mean over the elements around split node i of their own stress at it
// (each element evaluated on the solved mesh, whose nodes hold the solution).
Point element_stress_at(const Mesh& mesh, const MaterialSplit& split, const NodeElements& around,
                        const WarpingSolution& s, const ShearLoading& loading, int i) {
  Point sum;
  int count = 0;
  // The elements around node i are the entries of around.element from first[i] up to, not
  // including, first[i + 1].
  for (int k = around.first[i]; k < around.first[i + 1]; ++k) {
    const int e = around.element[k];
    const auto& nodes = split.mesh.elements[e];
    // Element e is the same triangle in both meshes, but i numbers a split node, so its place is
    // looked up in the split mesh's element while the coordinates come from the solved mesh. Place
    // 3, for example, gives (0.5, 0), the middle of the first edge.
    const int local = static_cast<int>(std::find(nodes.begin(), nodes.begin() + 6, i) - nodes.begin());
    const ElementNodes x = element_nodes(mesh, e, s.integrals.centroid);
    const MappedPoint p = map_point(x, mesh.order, kNodeXi[local], kNodeEta[local], 0.0);
    const Point t = shear_stress_in_element(mesh, s, loading, e, p);
    sum.y += t.y;
    sum.z += t.z;
    ++count;
  }
  return {sum.y / count, sum.z / count};
}

}  // namespace

PeakCheck check_peaks(const Mesh& mesh, const MaterialSplit& split, const WarpingSolution& s,
                      const RecoveredGradients& g, const std::vector<Point>& singular, double radius) {
  const UnitShearStresses u = unit_shear_stresses(split, s, g);
  const std::vector<int> material = node_materials(split.mesh);
  const std::size_t slots = 3 * s.weights.size();
  PeakCheck out{std::vector<double>(slots, 0.0), std::vector<double>(slots, 0.0),
                std::vector<int>(slots, -1)};
  for (std::size_t i = 0; i < split.mesh.nodes.size(); ++i) {
    const Point& p = split.mesh.nodes[i];
    if (std::any_of(singular.begin(), singular.end(),
                    [&](const Point& c) { return std::hypot(c.y - p.y, c.z - p.z) < radius; }))
      continue;
    const Point unit[3] = {u.per_T[i], u.per_Vy[i], u.per_Vz[i]};
    for (int f = 0; f < 3; ++f) {
      // Material 1 under Vy, for example, has slot 3 * 1 + 1 = 4.
      const std::size_t slot = 3 * material[i] + f;
      const double v = std::hypot(unit[f].y, unit[f].z);
      // The strict comparison keeps the first of equal nodes, and leaves node at -1 where a
      // material has no stress above zero.
      if (v > out.value[slot]) {
        out.value[slot] = v;
        out.node[slot] = static_cast<int>(i);
      }
    }
  }
  Actions unit_vy, unit_vz;
  unit_vy.Vy = 1.0;
  unit_vz.Vz = 1.0;
  // In the order of `unit` above, since slot % 3 picks from both.
  const ShearLoading loadings[3] = {{0.0, 0.0, 1.0}, shear_loading(s, unit_vy), shear_loading(s, unit_vz)};
  const NodeElements around = node_elements(split.mesh);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    // Skipping avoids a division by zero below; the indicator stays 0, which counts as resolved.
    if (out.node[slot] < 0 || out.value[slot] == 0.0) continue;
    const int i = out.node[slot], f = static_cast<int>(slot % 3);
    const Point recovered = f == 0 ? u.per_T[i] : f == 1 ? u.per_Vy[i] : u.per_Vz[i];
    const Point own = element_stress_at(mesh, split, around, s, loadings[f], i);
    out.indicator[slot] = std::hypot(recovered.y - own.y, recovered.z - own.z) / out.value[slot];
  }
  return out;
}

bool peaks_resolved(const PeakCheck& peaks, double tol) {
  return std::all_of(peaks.indicator.begin(), peaks.indicator.end(), [tol](double q) { return q <= tol; });
}

std::vector<double> size_caps_at_peaks(const Mesh& split_mesh, const PeakCheck& peaks, double tol) {
  if (peaks_resolved(peaks, tol)) return {};
  std::vector<double> cap(split_mesh.elements.size(), INFINITY);
  for (std::size_t slot = 0; slot < peaks.node.size(); ++slot) {
    const double q = peaks.indicator[slot] / tol;
    if (peaks.node[slot] < 0 || q <= 1.0) continue;
    const Point at = split_mesh.nodes[peaks.node[slot]];
    for (std::size_t e = 0; e < split_mesh.elements.size(); ++e) {
      const Point& a = split_mesh.nodes[split_mesh.elements[e][0]];
      // The distance is taken from the element's first corner. With an indicator of 0.08 and tol
      // 0.02, q is 4 and the cap h / 2; where several peaks reach an element the smallest cap
      // holds.
      const double h = element_size(split_mesh, static_cast<int>(e));
      if (std::hypot(a.y - at.y, a.z - at.z) <= 2.0 * h) cap[e] = std::min(cap[e], h / std::sqrt(q));
    }
  }
  return cap;
}

}  // namespace companion::section_engine
