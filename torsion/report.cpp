/*
 * Turns results into formatted records: a method gathers its values into Items and passes them to
 * write with a format from the shared table. Headings pass no items, as their formats hold just
 * text. Lines appear in the order of the calls, so a heading must be called right before its
 * table. real_list_records formats a list without writing it, which lets one conversion serve
 * several outputs.
 */
#include "torsion/report.h"

#include "torsion/flow.h"

namespace torsion {

using recio::Items;

void Report::write(const recio::Format& format, std::span<const recio::Item> items) {
  rt_.write_formatted(kReportUnit, format, items);
}

void Report::input_heading() { write(fmt_.input_heading); }
void Report::separator() { write(fmt_.separator); }
void Report::counts(std::int32_t NNODE, std::int32_t NTRI) { write(fmt_.integers, Items{NNODE, NTRI}); }
void Report::node_heading() { write(fmt_.node_heading); }

// Three items per node, in the order the format repeats them: 12 nodes fill lines of 5, 5 and 2.
void Report::node_table(const TorsionModel& model) {
  Items items;
  items.reserve(3 * static_cast<std::size_t>(model.NNODE));
  for (std::int32_t i = 1; i <= model.NNODE; ++i) items.add(i).add(model.y(i)).add(model.z(i));
  write(fmt_.node_table, items);
}

void Report::element_heading() { write(fmt_.element_heading); }

void Report::element_table(const TorsionModel& model) {
  Items items;
  items.reserve(4 * static_cast<std::size_t>(model.NTRI));
  for (std::int32_t e = 1; e <= model.NTRI; ++e)
    items.add(e).add(model.node(1, e)).add(model.node(2, e)).add(model.node(3, e));
  write(fmt_.element_table, items);
}

void Report::integer(std::int32_t value) { write(fmt_.integers, Items{value}); }
void Report::contour_heading() { write(fmt_.contour_heading); }

void Report::contour_list(const TorsionModel& model) {
  Items items;
  // The format holds 21 integers a line, so 25 contour nodes take lines of 21 and 4.
  items.add(std::span<const std::int32_t>(model.ICONT.data(), model.NCONT));
  write(fmt_.integers, items);
}

void Report::results_heading() { write(fmt_.results_heading); }
void Report::band_figures(std::int32_t JH, std::int32_t MM) { write(fmt_.band_figures, Items{JH, MM}); }

// Takes the unit from the caller and so bypasses write, which is bound to the report unit.
void Report::element_check(int unit, std::int32_t e) {
  rt_.write_formatted(unit, fmt_.element_check, Items{e});
}

// The format ends in a slash, so an empty line follows the coefficient.
void Report::queried_coefficient(std::int32_t IQ, std::int32_t JQ, float value) {
  write(fmt_.queried_coefficient, Items{IQ, JQ, value});
}

void Report::real_list(std::span<const float> values) {
  Items items;
  items.add(values);
  write(fmt_.reals, items);
}

void Report::records(std::span<const std::string> records) { rt_.write_records(kReportUnit, records); }

// Shares its format with real_list, so passing the result to records gives the same lines.
std::vector<std::string> real_list_records(std::span<const float> values) {
  Items items;
  items.add(values);
  return recio::format_records(report_formats().reals, items);
}

void Report::stress_function_heading() { write(fmt_.stress_function_heading); }
void Report::maximum_stress(float TAUMAX, std::int32_t IMAX) {
  write(fmt_.maximum_stress, Items{TAUMAX, IMAX});
}
void Report::stress_heading() { write(fmt_.stress_heading); }
void Report::stress_column_heading() { write(fmt_.stress_column_heading); }

void Report::stress_table(std::int32_t NNODE, const float* TXY, const float* TXZ) {
  Items items;
  items.reserve(3 * static_cast<std::size_t>(NNODE));
  for (std::int32_t i = 1; i <= NNODE; ++i) items.add(i).add(TXY[i - 1]).add(TXZ[i - 1]);
  // The node table's format fits because the items have the same shape, an integer and two reals.
  write(fmt_.node_table, items);
}

void Report::torque(float TORQ) { write(fmt_.torque, Items{TORQ}); }
void Report::section_constants(float TINERT, float TMOD) {
  write(fmt_.section_constants, Items{TINERT, TMOD});
}

}  // namespace torsion
