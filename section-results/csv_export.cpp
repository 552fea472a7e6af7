#include "section-results/csv_export.h"

#include <cstdio>

namespace section_results {

std::string results_csv(const SectionResults& r) {
  std::string csv = "# run " + r.identity + "\n";
  csv += "node,Y_mm,Z_mm,PHI_N_per_m,TXY_MPa,TXZ_MPa,TAU_MPa,TAU_recovered_MPa\n";
  char line[256];
  for (const NodeRow& row : r.table) {
    std::snprintf(line, sizeof line, "%d,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g\n", row.node, row.y, row.z,
                  row.phi, row.txy, row.txz, row.tau, row.tau_recovered);
    csv += line;
  }
  return csv;
}

}  // namespace section_results
