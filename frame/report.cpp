/*
 * Turns each section of the report into one or more output statements, which all go through write
 * to the report unit with a format from the shared table. No call leaves state behind for the
 * next, so the lines stand in the order in which the caller invokes the methods. The unit has to
 * be open before the first call.
 */
#include "frame/report.h"

#include "frame/run_frame.h"

namespace frame {

using recio::Items;

void FrameReport::write(const recio::Format& format, std::span<const recio::Item> items) {
  rt_.write_formatted(kReportUnit, format, items);
}

void FrameReport::title(std::span<const recio::Cell> title) {
  write(fmt_.title_out, Items().add(title));
  write(fmt_.input_heading);
}

void FrameReport::counts(std::int32_t NEQ, std::int32_t NROD) { write(fmt_.integers, Items{NEQ, NROD}); }

void FrameReport::reals(std::span<const float> values) { write(fmt_.reals, Items().add(values)); }

void FrameReport::fixed(std::span<const float> values) { write(fmt_.fixed, Items().add(values)); }

void FrameReport::index_heading() { write(fmt_.index_heading); }

void FrameReport::codes(std::span<const std::int16_t> codes) { write(fmt_.integers, Items().add(codes)); }

void FrameReport::too_many_rods() { write(fmt_.too_many_rods); }

void FrameReport::loads(std::span<const float> PVEC) {
  write(fmt_.load_heading);
  reals(PVEC);
}

void FrameReport::results_heading() { write(fmt_.results_heading); }

void FrameReport::index_error() { write(fmt_.index_error); }

void FrameReport::band_size(std::int32_t JH, std::int32_t MM) { write(fmt_.band_size, Items{JH, MM}); }

void FrameReport::wide_band() { write(fmt_.wide_band); }

void FrameReport::matrix(std::span<const float> GK) {
  write(fmt_.matrix_heading);
  reals(GK);
}

void FrameReport::coefficient(std::int32_t I, std::int32_t J, float value) {
  write(fmt_.coefficient, Items{I, J, value});
}

void FrameReport::displacements(std::int32_t IER, std::span<const float> PVEC) {
  write(fmt_.displacement_heading);
  // IER is printed whatever its value, and the displacements follow in either case.
  write(fmt_.error_parameter, Items{IER});
  reals(PVEC);
}

void FrameReport::rod_forces(std::int32_t L, const std::array<float, 12>& FLOC) {
  write(fmt_.rod_heading, Items{L});
  Items pairs;
  // Position and value alternate to match the I2 and E12.5 fields. The format holds six such
  // pairs, so twelve make it start over on a second line: positions 1-6, then 7-12.
  for (std::int32_t i = 1; i <= 12; ++i) pairs.add(i).add(FLOC[i - 1]);
  write(fmt_.rod_forces, pairs);
}

}  // namespace frame
