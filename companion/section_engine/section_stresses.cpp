/*
 * Turns a solved section into stresses for given actions in two stages. stress_model does the work
 * that no action changes: it sorts the outline by material, marks the nodes at flagged points and
 * keeps the nodal shear stresses of the unit actions. stresses_under then scales and adds those
 * fields, finds each material's largest node, and searches the elements around it for the peak.
 * Normal stress peaks take a separate path, from the plane's extremes over the outline, so they
 * don't depend on the mesh.
 */
#include "companion/section_engine/section_stresses.h"

#include <cmath>

#include "companion/section_engine/corner_flag.h"
#include "companion/section_engine/elements.h"
#include "companion/section_engine/shear_stress.h"

namespace companion::section_engine {
namespace {

constexpr double kNmm = 1000.0;  // N mm per N m

// Curves are filed under their region's material, holes included, so a boundary run by regions of
// two materials appears in both lists. A material without regions keeps an empty list, which
// normal_peak checks for.
std::vector<std::vector<Curve>> outline_by_material(const Section& section, const MaterialAssignment& m) {
  std::vector<std::vector<Curve>> out(m.weights.size());
  for (const LoopId id : all_loops(section))
    for (const Curve& c : loop_curves(loop_of(section, id))) out[m.region_material[id.region]].push_back(c);
  return out;
}

// |tau| (von_mises false) or sigma_v of the nodal fields interpolated in
// element e at (xi, eta): tau = sum N_k tau_k, sigma = sum N_k sigma_k (exact
// for the linear sigma, also on curved elements, as sum N_k = 1).
double interpolated(const StressModel& model, const StressField& f, bool von_mises, int e, double xi,
                    double eta) {
  const Shape s = shape(model.mesh.order, xi, eta);
  double sigma = 0.0;
  Point tau;
  for (int k = 0; k < model.mesh.nodes_per_element(); ++k) {
    const int i = model.mesh.elements[e][k];
    sigma += s.N[k] * f.sigma[i];
    tau.y += s.N[k] * f.tau[i].y;
    tau.z += s.N[k] * f.tau[i].z;
  }
  // The magnitude is taken after the components are interpolated, so opposite nodal shears cancel:
  // 10 and -10 with weights of 0.5 each give 0, not 10.
  const double t2 = tau.y * tau.y + tau.z * tau.z;
  return von_mises ? std::sqrt(sigma * sigma + 3.0 * t2) : std::sqrt(t2);
}

struct ElementPoint {
  double value = -1.0;
  int element = -1;
  double xi = 0.0, eta = 0.0;
};

// The largest value in element e: the best point of a lattice of spacing
// 1/8, then a search that halves its step down to 1e-6 of the element.
ElementPoint largest_in_element(const StressModel& model, const StressField& f, bool von_mises, int e) {
  auto value = [&](double xi, double eta) { return interpolated(model, f, von_mises, e, xi, eta); };
  auto inside = [](double xi, double eta) { return xi >= 0.0 && eta >= 0.0 && xi + eta <= 1.0; };
  ElementPoint best;
  constexpr int kLattice = 8;
  for (int i = 0; i <= kLattice; ++i)
    for (int j = 0; i + j <= kLattice; ++j) {
      const double v = value(static_cast<double>(i) / kLattice, static_cast<double>(j) / kLattice);
      if (v > best.value) best = {v, e, static_cast<double>(i) / kLattice, static_cast<double>(j) / kLattice};
    }
  // The last two moves keep xi + eta constant, so the search can slide along the sloping side,
  // where raising xi or eta alone would leave the element.
  const double moves[6][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
  // The step shrinks only after a round in which no move gained. It runs from 1/16 down to 2^-19
  // (about 1.9e-6), and since an accepted move must raise the value strictly, the search cannot
  // cycle.
  for (double step = 0.5 / kLattice; step > 1e-6;) {
    bool moved = false;
    for (const auto& d : moves) {
      const double xi = best.xi + step * d[0], eta = best.eta + step * d[1];
      if (!inside(xi, eta)) continue;
      const double v = value(xi, eta);
      if (v > best.value) {
        best = {v, e, xi, eta};
        moved = true;
      }
    }
    if (!moved) step *= 0.5;
  }
  return best;
}

// The largest value in the elements around a node, where it lies, and the
// node's corner flag.
StressPeak peak_around(const StressModel& model, const StressField& f, bool von_mises, int node) {
  ElementPoint best;
  // The array first holds offsets: the node's elements lie from first[node] up to, but not
  // including, first[node + 1]. There must be at least one, because best.element is used below.
  for (int k = model.around.first[node]; k < model.around.first[node + 1]; ++k) {
    const ElementPoint p = largest_in_element(model, f, von_mises, model.around.element[k]);
    if (p.value > best.value) best = p;
  }
  const ElementNodes x = element_nodes(model.mesh, best.element, {0.0, 0.0});
  StressPeak p;
  p.value = best.value;
  p.at = map_point(x, model.mesh.order, best.xi, best.eta, 0.0).x;
  p.material = model.node_material[node];
  // The flags belong to the node the search started from; the peak itself may lie inside a
  // neighbouring element, a little way off.
  if (model.node_corner[node] >= 0) {
    p.at_sharp_corner = true;
    p.corner = model.corners[model.node_corner[node]].name;
  }
  if (model.node_interface_end[node] >= 0) {
    p.at_interface_end = true;
    p.interface_end = model.interface_ends[model.node_interface_end[node]].name;
  }
  return p;
}

// sigma_mat = n sigma*: its extremes over the material's outline; the larger
// in size, with its sign.
StressPeak normal_peak(const StressModel& model, const NormalStressPlane& plane, int material) {
  StressPeak p;
  p.material = material;
  if (model.outline[material].empty()) return p;
  const PlaneExtremes e = plane_extremes(plane, model.outline[material]);
  const double n = model.axial[material];
  // Chosen by size, with ties going to the maximum: extremes of 80 and -120 with n = 0.5 give -60,
  // reported at the point of the minimum.
  const bool upper = std::abs(e.max) >= std::abs(e.min);
  p.value = n * (upper ? e.max : e.min);
  p.at = upper ? e.at_max : e.at_min;
  return p;
}

PlaneExtremes section_extremes(const StressModel& model, const NormalStressPlane& plane) {
  std::vector<Curve> all;
  for (const auto& curves : model.outline) all.insert(all.end(), curves.begin(), curves.end());
  return plane_extremes(plane, all);
}

}  // namespace

StressModel stress_model(const SectionAnalysis& a) {
  StressModel model;
  model.transformed = a.transformed;
  for (const MaterialWeights& w : a.solution.weights) model.axial.push_back(w.axial);
  model.outline = outline_by_material(a.section.section, a.materials);
  model.corners = a.section.reentrant_corners;
  model.interface_ends = a.interface_ends;
  std::vector<ReentrantCorner> ends;  // the interface ends as points to flag
  // Only the position and the name are filled in. The order matches model.interface_ends, so an
  // index into ends is also an index there.
  for (const MismatchedInterfaceEnd& e : model.interface_ends) ends.push_back({{}, 0, e.at, 0.0, e.name});
  model.mesh = a.split.mesh;
  const Mesh& mesh = model.mesh;
  model.around = node_elements(mesh);
  model.node_material = node_materials(mesh);
  for (int i = 0; i < static_cast<int>(mesh.nodes.size()); ++i) {
    // The pointer returned points into the vector passed in, so the difference is the corner's
    // index; that vector must not change during this loop.
    const ReentrantCorner* corner = sharp_corner_at(mesh, model.around, i, model.corners);
    model.node_corner.push_back(corner ? static_cast<int>(corner - model.corners.data()) : -1);
    const ReentrantCorner* end = sharp_corner_at(mesh, model.around, i, ends);
    model.node_interface_end.push_back(end ? static_cast<int>(end - ends.data()) : -1);
  }
  UnitShearStresses unit = unit_shear_stresses(a.split, a.solution, a.gradients);
  model.per_Vy = std::move(unit.per_Vy);
  model.per_Vz = std::move(unit.per_Vz);
  model.per_T = std::move(unit.per_T);
  return model;
}

// tau = Vy tau(Vy = 1) + Vz tau(Vz = 1) + T tau(T = 1): each unit field already
// holds the torsion its force carries about the shear centre.
StressField stress_field(const StressModel& model, const Actions& actions) {
  const NormalStressPlane plane = normal_stress_plane(model.transformed, actions);
  const double T = kNmm * actions.T;
  StressField f;
  const std::size_t n = model.mesh.nodes.size();
  f.sigma.resize(n);
  f.tau.resize(n);
  f.von_mises.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The plane gives the reference material's stress and n scales it. With n = 0.5 a plane value
    // of 100 gives 50, and |tau| = 30 then makes sigma_v = sqrt(2500 + 2700), about 72.1.
    f.sigma[i] = model.axial[model.node_material[i]] * plane.at(model.mesh.nodes[i]);
    f.tau[i] = {actions.Vy * model.per_Vy[i].y + actions.Vz * model.per_Vz[i].y + T * model.per_T[i].y,
                actions.Vy * model.per_Vy[i].z + actions.Vz * model.per_Vz[i].z + T * model.per_T[i].z};
    f.von_mises[i] =
        std::sqrt(f.sigma[i] * f.sigma[i] + 3.0 * (f.tau[i].y * f.tau[i].y + f.tau[i].z * f.tau[i].z));
  }
  return f;
}

ActionStresses stresses_under(const StressModel& model, const Actions& actions) {
  ActionStresses out;
  out.plane = normal_stress_plane(model.transformed, actions);
  out.neutral_axis = neutral_axis(out.plane, section_extremes(model, out.plane));
  const int materials = static_cast<int>(model.axial.size());
  out.materials.resize(materials);
  std::vector<int> shear_node(materials, -1), mises_node(materials, -1);
  // Starting at -1 lets a node with zero stress still count, while the node index stays -1 for a
  // material that has no nodes.
  std::vector<double> shear(materials, -1.0), mises(materials, -1.0);
  const StressField f = stress_field(model, actions);
  for (std::size_t i = 0; i < model.mesh.nodes.size(); ++i) {
    const int m = model.node_material[i];
    const double t = std::hypot(f.tau[i].y, f.tau[i].z);
    if (t > shear[m]) {
      shear[m] = t;
      shear_node[m] = static_cast<int>(i);
    }
    if (f.von_mises[i] > mises[m]) {
      mises[m] = f.von_mises[i];
      mises_node[m] = static_cast<int>(i);
    }
  }
  for (int m = 0; m < materials; ++m) {
    PeakStresses& p = out.materials[m];
    p.normal = normal_peak(model, out.plane, m);
    if (shear_node[m] >= 0) p.shear = peak_around(model, f, false, shear_node[m]);
    if (mises_node[m] >= 0) p.von_mises = peak_around(model, f, true, mises_node[m]);
    // The first material seeds the section's peaks; a later one must be strictly larger, so a tie
    // keeps the earlier material.
    if (m == 0 || std::abs(p.normal.value) > std::abs(out.section.normal.value))
      out.section.normal = p.normal;
    if (m == 0 || p.shear.value > out.section.shear.value) out.section.shear = p.shear;
    if (m == 0 || p.von_mises.value > out.section.von_mises.value) out.section.von_mises = p.von_mises;
  }
  return out;
}

std::vector<ActionStresses> stresses_under(const StressModel& model, const std::vector<Actions>& sets) {
  std::vector<ActionStresses> out;
  out.reserve(sets.size());
  for (const Actions& a : sets) out.push_back(stresses_under(model, a));
  return out;
}

std::size_t governing_set(const std::vector<ActionStresses>& results) {
  std::size_t best = 0;
  // The strict comparison keeps the first of equals: 120, 150, 150 gives index 1.
  for (std::size_t k = 1; k < results.size(); ++k)
    if (results[k].section.von_mises.value > results[best].section.von_mises.value) best = k;
  return best;
}

}  // namespace companion::section_engine
