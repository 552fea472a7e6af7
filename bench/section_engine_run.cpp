// The section engine on one benchmark section as a whole process: every
// property to the tolerance, the main figures printed.
// Usage: bench-section-engine-run ipe200|box3|none [TOL]
// ("none" loads the program and stops: the fixed cost of its libraries).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/section_engine_shapes.h"
#include "companion/section_engine/section_analysis.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench-section-engine-run ipe200|box3|none [TOL]\n");
    return 1;
  }
  if (std::strcmp(argv[1], "none") == 0) return 0;
  companion::section_engine::AnalysisOptions options;
  if (argc > 2) options.tol = std::atof(argv[2]);
  const bool box = std::strcmp(argv[1], "box3") == 0;
  try {
    const auto a =
        companion::section_engine::analyse_section(box ? bench::three_cell_box() : bench::ipe200(), options);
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
