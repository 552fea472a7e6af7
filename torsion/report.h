// The torsion report VORLP1.RES: one function per kind of report line, each
// a single output statement with its format from the table of report formats.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "recio/runtime.h"
#include "torsion/model.h"
#include "torsion/report_formats.h"

namespace torsion {

// The records of a list of reals in the format of the report's real lists,
// which the plot file's lists of reals share.
std::vector<std::string> real_list_records(std::span<const float> values);

class Report {
 public:
  explicit Report(recio::Runtime& runtime) : rt_(runtime) {}

  void input_heading();  // ИCXOДHЫE ДAHHЫE
  void separator();      // 2 blanks, 145 hyphens
  void counts(std::int32_t NNODE, std::int32_t NTRI);
  void node_heading();
  void node_table(const TorsionModel& model);  // i, Y(i), Z(i)
  void element_heading();
  void element_table(const TorsionModel& model);  // e, ELNODE(1..3,e)
  void integer(std::int32_t value);               // NCONT, IER
  void contour_heading();
  void contour_list(const TorsionModel& model);
  void results_heading();
  void band_figures(std::int32_t JH, std::int32_t MM);
  // The element check message, on the report or (unit CON) on the console.
  void element_check(int unit, std::int32_t e);
  void queried_coefficient(std::int32_t IQ, std::int32_t JQ, float value);
  void real_list(std::span<const float> values);  // band store
  void records(std::span<const std::string> records);  // the stress function
  void stress_function_heading();
  void maximum_stress(float TAUMAX, std::int32_t IMAX);
  void stress_heading();
  void stress_column_heading();
  void stress_table(std::int32_t NNODE, const float* TXY, const float* TXZ);
  void torque(float TORQ);
  void section_constants(float TINERT, float TMOD);

 private:
  void write(const recio::Format& format, std::span<const recio::Item> items = {});
  recio::Runtime& rt_;
  const ReportFormats& fmt_ = report_formats();
};

}  // namespace torsion
