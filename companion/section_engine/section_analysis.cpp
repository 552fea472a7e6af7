#include "companion/section_engine/section_analysis.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

#include "companion/section_engine/error_estimate.h"
#include "companion/section_engine/gmsh_adapter.h"
#include "companion/section_engine/isolated_call.h"
#include "companion/section_engine/size_field.h"

namespace companion::section_engine {
namespace {

// Each mesh after the first aims at an estimated energy error of this
// fraction of tol J (and at least halves the previous estimate), so that two
// meshes in a row are within tol of each other.
constexpr double kTargetFraction = 0.2;
// The largest shear stresses settle to this many times the tolerance, but
// never closer than kFinestPeak.
constexpr double kPeakFactor = 10.0;
constexpr double kFinestPeak = 1e-4;

struct Step {
  Mesh mesh;
  WarpingSolution solution;
  MaterialSplit split;
  RecoveredGradients gradients;
  ErrorEstimate estimate;  // of the warping function: eta^2 estimates J_h - J
  ErrorEstimate refine;    // what the next mesh aims at
  std::array<double, 3> peaks{};  // see largest_unit_stresses
};

// The largest shear stresses of a unit torque and of unit shear forces at
// the nodes farther than `radius` from every sharp re-entrant corner (where
// the stress grows without bound as the mesh is refined).
std::array<double, 3> largest_unit_stresses(const Step& s, const std::vector<ReentrantCorner>& corners,
                                            double radius) {
  const UnitShearStresses u = unit_shear_stresses(s.split, s.solution, s.gradients);
  std::array<double, 3> out{};
  for (std::size_t i = 0; i < s.split.mesh.nodes.size(); ++i) {
    const Point& p = s.split.mesh.nodes[i];
    if (std::any_of(corners.begin(), corners.end(), [&](const ReentrantCorner& c) {
          return std::hypot(c.at.y - p.y, c.at.z - p.z) < radius;
        }))
      continue;
    out[0] = std::max(out[0], std::hypot(u.per_T[i].y, u.per_T[i].z));
    out[1] = std::max(out[1], std::hypot(u.per_Vy[i].y, u.per_Vy[i].z));
    out[2] = std::max(out[2], std::hypot(u.per_Vz[i].y, u.per_Vz[i].z));
  }
  return out;
}

// The nodal values of u at the nodes of the split mesh.
Eigen::MatrixXd on_split(const MaterialSplit& split, const Eigen::MatrixXd& u) {
  Eigen::MatrixXd out(split.original.size(), u.cols());
  for (std::size_t i = 0; i < split.original.size(); ++i) out.row(i) = u.row(split.original[i]);
  return out;
}

// The estimates of the warping function and, with shear, of the shear
// functions, each relative to its own energy, added up element by element
// in units of J: eta_K^2(w) + eta_K^2(chi_y) J/E_y + eta_K^2(chi_z) J/E_z.
ErrorEstimate refinement_estimate(const Step& s, const Eigen::MatrixXd& fields, bool shear,
                                  const std::vector<MaterialWeights>& weights) {
  if (!shear) return s.estimate;
  ErrorEstimate out = s.estimate;
  const WarpingSolution& w = s.solution;
  const ErrorEstimate ey = energy_error(s.split.mesh, fields.col(1), s.gradients.chi_y, weights);
  const ErrorEstimate ez = energy_error(s.split.mesh, fields.col(2), s.gradients.chi_z, weights);
  const double sy = w.J / w.energy_chi_y, sz = w.J / w.energy_chi_z;
  out.total = 0.0;
  for (std::size_t k = 0; k < out.element.size(); ++k) {
    out.element[k] += sy * ey.element[k] + sz * ez.element[k];
    out.total += out.element[k];
  }
  return out;
}

Step solve_on(Mesh mesh, const std::vector<MaterialWeights>& weights, bool shear) {
  check_mesh(mesh);
  Step s{std::move(mesh), {}, {}, {}, {}, {}};
  s.solution = solve_warping(s.mesh, weights);
  s.split = split_at_materials(s.mesh);
  Eigen::MatrixXd fields(s.solution.omega.size(), 3);
  fields << s.solution.omega, s.solution.chi_y, s.solution.chi_z;
  const Eigen::MatrixXd split_fields = on_split(s.split, fields);
  auto g = recovered_gradients(s.split.mesh, split_fields);
  s.gradients = {std::move(g[0]), std::move(g[1]), std::move(g[2])};
  s.estimate = energy_error(s.split.mesh, split_fields.col(0), s.gradients.omega, weights);
  s.refine = refinement_estimate(s, split_fields, shear, weights);
  return s;
}

// J and Iw within tol of the previous mesh's; with shear the shear areas
// too, and the largest unit stresses within max(kPeakFactor tol, kFinestPeak).
bool settled(const Step& now, const Step& before, double tol, bool shear) {
  const WarpingSolution &a = now.solution, &b = before.solution;
  const double scale = std::max(std::abs(a.Iw), warping_scale(a.J, a.integrals.Ip, a.integrals.area));
  const bool warping = std::abs(a.J - b.J) <= tol * a.J && std::abs(a.Iw - b.Iw) <= tol * scale;
  if (!warping || !shear) return warping;
  const double peak_tol = std::max(kPeakFactor * tol, kFinestPeak);
  bool peaks = true;
  for (int k = 0; k < 3; ++k) peaks = peaks && std::abs(now.peaks[k] - before.peaks[k]) <= peak_tol * now.peaks[k];
  return peaks && std::abs(a.Asy - b.Asy) <= tol * a.Asy && std::abs(a.Asz - b.Asz) <= tol * a.Asz;
}

EstimatedError estimated_error(const Step& now, const Step* before, const TransformedProperties& t) {
  const WarpingSolution& s = now.solution;
  EstimatedError e;
  e.J = (now.estimate.total + std::abs(s.integrals.Ip - t.Ip)) / s.J;
  e.Iw = std::numeric_limits<double>::quiet_NaN();
  if (!before) return e;
  const double change = std::abs(s.Iw - before->solution.Iw);
  const double q = before->estimate.total > 0 ? now.estimate.total / before->estimate.total : 1.0;
  const double scale = std::max(std::abs(s.Iw), warping_scale(s.J, s.integrals.Ip, s.integrals.area));
  e.Iw = (q < 1.0 ? change * q / (1.0 - q) : change) / scale;
  return e;
}

// Meshes a level within what is left of the time limit. A mesh gmsh spoils
// where sizes fall steeply is made again with the sizes held above a floor
// eight times higher, twice at most.
Mesh mesh_level(const Partition& partition, MeshRequest request, double& floor, double& meshing,
                const AnalysisOptions& options) {
  const SizeField field = request.field;
  for (int attempt = 0;; ++attempt) {
    request.time_limit_s = options.time_limit_s - meshing;
    if (request.time_limit_s <= 0) throw ran_past_time_limit("the mesher", options.time_limit_s);
    request.field = [field, floor](double y, double z) { return std::max(floor, field(y, z)); };
    const auto start = std::chrono::steady_clock::now();
    try {
      Mesh mesh = mesh_section(partition, request);
      meshing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      return mesh;
    } catch (const TimeLimitError&) {
      throw ran_past_time_limit("the mesher", options.time_limit_s);
    } catch (const UnusableMeshError&) {
      meshing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (attempt == 2) throw;
      floor *= 8.0;
    }
  }
}

}  // namespace

double warping_scale(double J, double Ip, double area) { return 1e-3 * J * Ip / area; }

SectionAnalysis analyse_section(const Section& section, const AnalysisOptions& options) {
  SectionAnalysis out;
  out.materials = assign_materials(section, options.materials, options.reference, options.nu);
  out.section = check_section(section);
  out.geometry = geometric_properties(out.section.section);
  out.transformed = transformed_properties(out.section.section, out.materials);
  const double size = out.section.size;
  const auto arcs = std::make_shared<const ArcSizes>(out.section.section, out.section.thinnest, options.tol);
  const double largest = size / 4.0;
  double floor = 1e-6 * size;
  MeshRequest request{2, std::min(size / 8.0, out.section.thinnest),
                      [arcs](double y, double z) {
                        return arcs->at({y, z});
                      },
                      options.time_limit_s, out.materials.region_material};
  double meshing = 0.0;  // seconds spent in the mesher
  std::unique_ptr<Step> last;
  for (int level = 0; level < options.max_levels; ++level) {
    auto step = std::make_unique<Step>(solve_on(mesh_level(out.section.partition, request, floor, meshing, options),
                                                out.materials.weights, options.shear_stresses));
    if (options.shear_stresses)
      step->peaks = largest_unit_stresses(*step, out.section.reentrant_corners, out.section.thinnest);
    out.levels.push_back({step->mesh.nodes.size(), step->mesh.elements.size(), step->solution.J,
                          step->solution.Iw, step->estimate.total});
    const bool done = last && settled(*step, *last, options.tol, options.shear_stresses);
    out.estimated = estimated_error(*step, last.get(), out.transformed);
    if (done || step->mesh.nodes.size() > options.max_nodes) {
      out.converged = done;
      last = std::move(step);
      break;
    }
    const double target = std::min(kTargetFraction * options.tol * step->solution.J, 0.5 * step->refine.total);
    const auto background = std::make_shared<const BackgroundSizes>(
        step->mesh, adapted_vertex_sizes(step->mesh, step->refine, target, floor, largest));
    request.size = largest;
    request.field = [background, arcs](double y, double z) {
      return std::min(background->at({y, z}), arcs->at({y, z}));
    };
    last = std::move(step);
  }
  out.mesh = std::move(last->mesh);
  out.split = std::move(last->split);
  out.solution = std::move(last->solution);
  out.gradients = std::move(last->gradients);
  out.stress = torsion_stress(out.split, out.solution, out.gradients.omega, out.section.reentrant_corners);
  if (!out.materials.materials.empty())
    out.modulus_weighted = modulus_weighted(out.materials, out.transformed, out.solution);
  return out;
}

}  // namespace companion::section_engine
