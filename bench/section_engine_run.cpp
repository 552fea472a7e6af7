// The section engine on one benchmark section as a whole process: every
// property to the tolerance, the main figures printed; with `actions N`
// also the stresses under N sets of actions (the mesh refined for the shear
// stresses), the governing set printed.
// Usage: bench-section-engine-run ipe200|box3|none [TOL [actions N]]
// ("none" loads the program and stops: the fixed cost of its libraries).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/section_engine_shapes.h"
#include "companion/section_engine/section_stresses.h"

namespace {

namespace se = companion::section_engine;

// Set k of n: forces and moments that vary from set to set, every one of
// them present.
std::vector<se::Actions> action_sets(int n) {
  std::vector<se::Actions> sets;
  for (int k = 0; k < n; ++k)
    sets.push_back({"set " + std::to_string(k + 1), 2e5 * std::sin(k + 1.0), 1e4 * std::cos(0.7 * k),
                    6e4 * std::sin(0.3 * k + 0.5), 0.4 * std::cos(1.3 * k), 40 * std::sin(0.9 * k + 1.0),
                    4 * std::cos(0.4 * k)});
  return sets;
}

int stresses(const se::SectionAnalysis& a, int n) {
  const se::StressModel model = se::stress_model(a);
  const std::vector<se::ActionStresses> r = se::stresses_under(model, action_sets(n));
  const std::size_t g = se::governing_set(r);
  std::printf("governing set %zu of %d: sigma %.6g tau %.6g sigma_v %.6g MPa, nodes %zu\n", g + 1, n,
              r[g].section.normal.value, r[g].section.shear.value, r[g].section.von_mises.value,
              a.mesh.nodes.size());
  return a.converged ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench-section-engine-run ipe200|box3|none [TOL [actions N]]\n");
    return 1;
  }
  if (std::strcmp(argv[1], "none") == 0) return 0;
  se::AnalysisOptions options;
  if (argc > 2) options.tol = std::atof(argv[2]);
  const int sets = argc > 4 && std::strcmp(argv[3], "actions") == 0 ? std::atoi(argv[4]) : 0;
  options.shear_stresses = sets > 0;
  const bool box = std::strcmp(argv[1], "box3") == 0;
  try {
    const auto a = se::analyse_section(box ? bench::three_cell_box() : bench::ipe200(), options);
    if (sets > 0) return stresses(a, sets);
    const auto& s = a.solution;
    std::printf(
        "A %.6g Iy %.6g Iz %.6g Wpl_y %.6g J %.9g Iw %.9g shear centre (%.4g, %.4g) As (%.6g, %.6g) "
        "tau/T %.6g estimated %.2g %.2g nodes %zu levels %zu\n",
        a.geometry.area, a.geometry.Iy, a.geometry.Iz, a.geometry.Wpl_y, s.J, s.Iw, s.shear_centre.y,
        s.shear_centre.z, s.Asy, s.Asz, a.stress.largest, a.estimated.J, a.estimated.Iw, a.mesh.nodes.size(),
        a.levels.size());
    return a.converged ? 0 : 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
