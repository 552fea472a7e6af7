#include "companion/section_engine/section_analysis.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

#include "companion/section_engine/check_helpers.h"
#include "companion/section_engine/error_estimate.h"
#include "companion/section_engine/mesher.h"
#include "companion/section_engine/isolated_call.h"
#include "companion/section_engine/peak_check.h"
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
constexpr double kFinestPeak = 1e-3;
// The share of the peak tolerance the elements' own stress may differ by.
constexpr double kIndicatorShare = 0.25;
// Meshes made for the stress peaks alone after J, Iw and the shear areas
// have settled, at most.
constexpr int kPeakLevels = 3;

struct Step {
  Mesh mesh;
  WarpingSolution solution;
  MaterialSplit split;
  RecoveredGradients gradients;
  ErrorEstimate estimate;  // of the warping function: eta^2 estimates J_h - J
  ErrorEstimate refine;    // what the next mesh aims at
  PeakCheck peaks;         // with shear only
};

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

// The recovered gradients of w and, when `all`, of chi_y and chi_z.
RecoveredGradients gradients_of(const MaterialSplit& split, const WarpingSolution& s, bool all) {
  Eigen::MatrixXd fields(s.omega.size(), all ? 3 : 1);
  if (all)
    fields << s.omega, s.chi_y, s.chi_z;
  else
    fields << s.omega;
  auto g = recovered_gradients(split.mesh, on_split(split, fields));
  if (!all) return {std::move(g[0]), {}, {}};
  return {std::move(g[0]), std::move(g[1]), std::move(g[2])};
}

// Solves on a mesh and estimates the error; the shear functions' gradients
// are recovered at once when the shear stresses steer the refinement.
Step solve_on(Mesh mesh, const std::vector<MaterialWeights>& weights, bool shear) {
  check_mesh(mesh);
  Step s{std::move(mesh), {}, {}, {}, {}, {}, {}};
  s.solution = solve_warping(s.mesh, weights);
  s.split = split_at_materials(s.mesh);
  s.gradients = gradients_of(s.split, s.solution, shear);
  Eigen::MatrixXd fields(s.solution.omega.size(), 3);
  fields << s.solution.omega, s.solution.chi_y, s.solution.chi_z;
  const Eigen::MatrixXd split_fields = on_split(s.split, fields);
  s.estimate = energy_error(s.split.mesh, split_fields.col(0), s.gradients.omega, weights);
  s.refine = refinement_estimate(s, split_fields, shear, weights);
  return s;
}

double peak_tolerance(double tol) { return std::max(kPeakFactor * tol, kFinestPeak); }

// J and Iw within tol of the previous mesh's; with shear the shear areas too.
bool settled(const Step& now, const Step& before, double tol, bool shear) {
  const WarpingSolution &a = now.solution, &b = before.solution;
  const double scale = std::max(std::abs(a.Iw), warping_scale(a.J, a.integrals.Ip, a.integrals.area));
  const bool warping = std::abs(a.J - b.J) <= tol * a.J && std::abs(a.Iw - b.Iw) <= tol * scale;
  if (!warping || !shear) return warping;
  return std::abs(a.Asy - b.Asy) <= tol * a.Asy && std::abs(a.Asz - b.Asz) <= tol * a.Asz;
}

// The largest unit stresses within the peak tolerance of the last mesh's
// and of the elements' own stress there (peak_check.h).
bool peaks_settled(const Step& now, const Step& before, double tol) {
  const double peak_tol = peak_tolerance(tol);
  bool peaks = peaks_resolved(now.peaks, kIndicatorShare * peak_tol);
  for (std::size_t k = 0; k < now.peaks.value.size(); ++k)
    peaks = peaks && std::abs(now.peaks.value[k] - before.peaks.value[k]) <= peak_tol * now.peaks.value[k];
  return peaks;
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

std::vector<MismatchedInterfaceEnd> mismatched_interface_ends(const CheckedSection& c,
                                                              const MaterialAssignment& m) {
  std::vector<MismatchedInterfaceEnd> out;
  if (m.materials.empty()) return out;
  for (const InterfaceEnd& e : interface_ends(c.partition)) {
    const double nu_a = m.materials[m.region_material[e.region_a]].nu;
    const double nu_b = m.materials[m.region_material[e.region_b]].nu;
    if (nu_a == nu_b) continue;
    const Point at = c.partition.points[e.point];
    out.push_back({at, "the end of the interface between region " + std::to_string(e.region_a + 1) +
                           " and region " + std::to_string(e.region_b + 1) + " at " + at_text(at)});
  }
  return out;
}

}  // namespace

double warping_scale(double J, double Ip, double area) { return 1e-3 * J * Ip / area; }

SectionAnalysis analyse_section(const Section& section, const AnalysisOptions& options) {
  SectionAnalysis out;
  out.materials = assign_materials(section, options.materials, options.reference, options.nu);
  out.section = check_section(section);
  out.geometry = geometric_properties(out.section.section);
  out.transformed = transformed_properties(out.section.section, out.materials);
  out.interface_ends = mismatched_interface_ends(out.section, out.materials);
  // Where the stress is unbounded or grows with refinement (sharp corners,
  // the ends of mismatched interfaces), or each material's mesh has a
  // corner the recovery sees from one side (every interface end).
  std::vector<Point> singular;
  for (const ReentrantCorner& c : out.section.reentrant_corners) singular.push_back(c.at);
  for (const InterfaceEnd& e : interface_ends(out.section.partition))
    singular.push_back(out.section.partition.points[e.point]);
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
  int peak_levels = 0;
  for (int level = 0; level < options.max_levels; ++level) {
    auto step =
        std::make_unique<Step>(solve_on(mesh_level(out.section.partition, request, floor, meshing, options),
                                        out.materials.weights, options.shear_stresses));
    if (options.shear_stresses) {
      step->peaks = check_peaks(step->mesh, step->split, step->solution, step->gradients, singular,
                                out.section.thinnest);
    }
    out.levels.push_back({step->mesh.nodes.size(), step->mesh.elements.size(), step->solution.J,
                          step->solution.Iw, step->estimate.total});
    const bool done = last && settled(*step, *last, options.tol, options.shear_stresses);
    const bool peaks = !options.shear_stresses || (last && peaks_settled(*step, *last, options.tol));
    out.estimated = estimated_error(*step, last.get(), out.transformed);
    if ((done && (peaks || peak_levels == kPeakLevels)) || step->mesh.nodes.size() > options.max_nodes) {
      out.converged = done;
      out.stresses_settled = options.shear_stresses && done && peaks;
      last = std::move(step);
      break;
    }
    if (done) ++peak_levels;
    const double target =
        std::min(kTargetFraction * options.tol * step->solution.J, 0.5 * step->refine.total);
    const std::vector<double> caps =
        options.shear_stresses
            ? size_caps_at_peaks(step->split.mesh, step->peaks, kIndicatorShare * peak_tolerance(options.tol))
            : std::vector<double>{};
    const auto background = std::make_shared<const BackgroundSizes>(
        step->mesh, adapted_vertex_sizes(step->mesh, step->refine, target, floor, largest, caps));
    request.size = largest;
    request.field = [background, arcs](double y, double z) {
      return std::min(background->at({y, z}), arcs->at({y, z}));
    };
    last = std::move(step);
  }
  out.mesh = std::move(last->mesh);
  out.split = std::move(last->split);
  out.solution = std::move(last->solution);
  out.gradients =
      options.shear_stresses ? std::move(last->gradients) : gradients_of(out.split, out.solution, true);
  out.stress = torsion_stress(out.split, out.solution, out.gradients.omega, out.section.reentrant_corners);
  if (!out.materials.materials.empty())
    out.modulus_weighted = modulus_weighted(out.materials, out.transformed, out.solution);
  return out;
}

}  // namespace companion::section_engine
