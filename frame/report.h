// The frame report VORLP0.RES, section by section, in the order of the run,
// each line a single output statement with its format from the table of
// report formats.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "frame/report_formats.h"
#include "recio/format.h"
#include "recio/runtime.h"

namespace frame {

class FrameReport {
 public:
  explicit FrameReport(recio::Runtime& runtime) : rt_(runtime) {}

  void title(std::span<const recio::Cell> title);  // title and the input heading
  void counts(std::int32_t NEQ, std::int32_t NROD);
  void reals(std::span<const float> values);  // ten E12.4 to a line
  void fixed(std::span<const float> values);  // nine F8.4 to a line
  void index_heading();
  void codes(std::span<const std::int16_t> codes);
  void too_many_rods();
  void loads(std::span<const float> PVEC);
  void results_heading();
  void index_error();
  void band_size(std::int32_t JH, std::int32_t MM);
  void wide_band();
  void matrix(std::span<const float> GK);
  void coefficient(std::int32_t I, std::int32_t J, float value);
  void displacements(std::int32_t IER, std::span<const float> PVEC);
  void rod_forces(std::int32_t L, const std::array<float, 12>& FLOC);

 private:
  void write(const recio::Format& format, std::span<const recio::Item> items = {});
  recio::Runtime& rt_;
  const ReportFormats& fmt_ = report_formats();
};

}  // namespace frame
