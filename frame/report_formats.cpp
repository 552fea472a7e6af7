/*
 * Gathers pointers to the members of this table, valid as long as the object lives; a format added
 * to the struct needs an entry here and a larger array size.
 */
#include "frame/report_formats.h"

namespace frame {

std::array<const recio::Format*, 20> ReportFormats::all() const {
  return {&title_in,        &title_out,       &input_heading, &integers,
          &reals,           &fixed,           &index_heading, &too_many_rods,
          &load_heading,    &results_heading, &index_error,   &band_size,
          &wide_band,       &matrix_heading,  &coefficient,   &displacement_heading,
          &error_parameter, &rod_heading,     &rod_forces,    &no_codes_warning};
}

}  // namespace frame
