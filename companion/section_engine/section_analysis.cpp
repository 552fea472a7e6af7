#include "companion/section_engine/section_analysis.h"

#include <algorithm>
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

struct Step {
  Mesh mesh;
  WarpingSolution solution;
  MaterialSplit split;
  ErrorEstimate estimate;
};

// The nodal values of u at the nodes of the split mesh.
Eigen::MatrixXd on_split(const MaterialSplit& split, const Eigen::MatrixXd& u) {
  Eigen::MatrixXd out(split.original.size(), u.cols());
  for (std::size_t i = 0; i < split.original.size(); ++i) out.row(i) = u.row(split.original[i]);
  return out;
}

Step solve_on(Mesh mesh, const std::vector<MaterialWeights>& weights) {
  check_mesh(mesh);
  Step s{std::move(mesh), {}, {}, {}};
  s.solution = solve_warping(s.mesh, weights);
  s.split = split_at_materials(s.mesh);
  const Eigen::VectorXd omega = on_split(s.split, s.solution.omega);
  s.estimate = energy_error(s.split.mesh, omega, recovered_gradient(s.split.mesh, omega), weights);
  return s;
}

RecoveredGradients gradients_of(const MaterialSplit& split, const WarpingSolution& s) {
  Eigen::MatrixXd fields(s.omega.size(), 3);
  fields << s.omega, s.chi_y, s.chi_z;
  auto g = recovered_gradients(split.mesh, on_split(split, fields));
  return {std::move(g[0]), std::move(g[1]), std::move(g[2])};
}

bool settled(const Step& now, const Step& before, double tol) {
  const WarpingSolution &a = now.solution, &b = before.solution;
  const double scale = std::max(std::abs(a.Iw), warping_scale(a.J, a.integrals.Ip, a.integrals.area));
  return std::abs(a.J - b.J) <= tol * a.J && std::abs(a.Iw - b.Iw) <= tol * scale;
}

EstimatedError estimated_error(const Step& now, const Step* before, const GeometricProperties& g) {
  const WarpingSolution& s = now.solution;
  EstimatedError e;
  e.J = (now.estimate.total + std::abs(s.integrals.Ip - (g.Iy + g.Iz))) / s.J;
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
    auto step =
        std::make_unique<Step>(solve_on(mesh_level(out.section.partition, request, floor, meshing, options), out.materials.weights));
    out.levels.push_back({step->mesh.nodes.size(), step->mesh.elements.size(), step->solution.J,
                          step->solution.Iw, step->estimate.total});
    const bool done = last && settled(*step, *last, options.tol);
    out.estimated = estimated_error(*step, last.get(), out.geometry);
    if (done || step->mesh.nodes.size() > options.max_nodes) {
      out.converged = done;
      last = std::move(step);
      break;
    }
    const double target =
        std::min(kTargetFraction * options.tol * step->solution.J, 0.5 * step->estimate.total);
    const auto background = std::make_shared<const BackgroundSizes>(
        step->mesh, adapted_vertex_sizes(step->mesh, step->estimate, target, floor, largest));
    request.size = largest;
    request.field = [background, arcs](double y, double z) {
      return std::min(background->at({y, z}), arcs->at({y, z}));
    };
    last = std::move(step);
  }
  out.mesh = std::move(last->mesh);
  out.split = std::move(last->split);
  out.solution = std::move(last->solution);
  out.gradients = gradients_of(out.split, out.solution);
  out.stress = torsion_stress(out.split, out.solution, out.gradients.omega, out.section.reentrant_corners);
  if (!out.materials.materials.empty())
    out.modulus_weighted = modulus_weighted(out.materials, out.transformed, out.solution);
  return out;
}

}  // namespace companion::section_engine
