#include "frame/report_formats.h"

#include <utility>

namespace frame {

std::array<const recio::Format*, 20> ReportFormats::all() const {
  return {&title_in,         &title_out,      &input_heading,   &integers,        &reals,
          &fixed,            &index_heading,  &too_many_rods,   &load_heading,    &results_heading,
          &index_error,      &band_size,      &wide_band,       &matrix_heading,  &coefficient,
          &displacement_heading, &error_parameter, &rod_heading, &rod_forces,     &no_codes_warning};
}
// all() lists every member: the table holds nothing but its formats.
static_assert(sizeof(ReportFormats) == std::tuple_size_v<decltype(std::declval<ReportFormats>().all())> * sizeof(recio::Format));

const ReportFormats& report_formats() {
  static const ReportFormats formats;
  return formats;
}

}  // namespace frame
