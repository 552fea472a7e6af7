/*
 * Lists the addresses of the table's formats for code that walks them.
 */
#include "torsion/report_formats.h"

namespace torsion {

// The pointers refer to this object's members and last as long as it does. A new format needs an
// entry here and a larger array size.
std::array<const recio::Format*, 20> ReportFormats::all() const {
  return {&input_heading,
          &separator,
          &node_heading,
          &node_table,
          &element_heading,
          &element_table,
          &integers,
          &triangle_nodes,
          &contour_heading,
          &results_heading,
          &band_figures,
          &element_check,
          &queried_coefficient,
          &reals,
          &stress_function_heading,
          &maximum_stress,
          &stress_heading,
          &stress_column_heading,
          &torque,
          &section_constants};
}

}  // namespace torsion
