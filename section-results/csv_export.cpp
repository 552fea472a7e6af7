/*
 * Builds the table as one string, a row for each entry of r.table in its order. The stress figures
 * are written with the digits of their own row, the positions in single precision.
 */
#include "section-results/csv_export.h"

#include "companion/number_text.h"

namespace section_results {

std::string results_csv(const SectionResults& r) {
  using companion::number_text;
  std::string csv = "# run " + r.identity + "\n";
  // The names must stay in the order in which the loop appends the values.
  csv += "node,Y_mm,Z_mm,PHI_N_per_m,TXY_MPa,TXZ_MPa,TAU_MPa,TAU_recovered_MPa\n";
  for (const NodeRow& row : r.table) {
    const RowDigits& d = row.digits;
    csv += std::to_string(row.node) + ',' + number_text(row.y, companion::single_precision()) + ',' +
           number_text(row.z, companion::single_precision()) + ',' + number_text(row.phi, d.phi) + ',' +
           number_text(row.txy, d.txy) + ',' + number_text(row.txz, d.txz) + ',' +
           number_text(row.tau, d.tau) + ',' + number_text(row.tau_recovered, d.tau_recovered) + '\n';
  }
  return csv;
}

}  // namespace section_results
