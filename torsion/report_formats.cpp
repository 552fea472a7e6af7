#include "torsion/report_formats.h"

#include <utility>

namespace torsion {

std::array<const recio::Format*, 19> ReportFormats::all() const {
    return {&input_heading,   &separator,       &node_heading,        &node_table,
            &element_heading, &element_table,   &integers,            &contour_heading,
            &results_heading, &band_figures,    &element_check,       &queried_coefficient,
            &reals,           &stress_function_heading, &maximum_stress, &stress_heading,
            &stress_column_heading, &torque,    &section_constants};
}
// all() lists every member: the table holds nothing but its formats.
static_assert(sizeof(ReportFormats) == std::tuple_size_v<decltype(std::declval<ReportFormats>().all())> * sizeof(recio::Format));

const ReportFormats& report_formats() {
    static const ReportFormats formats;
    return formats;
}

}  // namespace torsion
