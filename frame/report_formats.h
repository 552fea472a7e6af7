// The formats of the frame report and of its console records, each parsed
// once on first use.
#pragma once
#include <string_view>

#include "recio/format.h"

namespace frame::fmt {

// Reads the title line: 80 characters in 20 cells.
const recio::Format& title_in();
// Ten blanks, the 80 title characters, an empty line.
const recio::Format& title_out();
// The heading of the input echo, then two empty lines.
const recio::Format& input_heading();
// Counts and code numbers, twelve to a line.
const recio::Format& integers();
// Moduli, areas, lengths, loads, the band store, displacements: ten to a line.
const recio::Format& reals();
// Angles and section constants, nine to a line.
const recio::Format& fixed();
// The heading of the index matrix.
const recio::Format& index_heading();
// More rods than the tables hold.
const recio::Format& too_many_rods();
// The heading of the load vector, then an empty line.
const recio::Format& load_heading();
// The heading of the results, then two empty lines.
const recio::Format& results_heading();
// A code number outside 0..NEQ.
const recio::Format& index_error();
// JH and MM with no blank between the fields.
const recio::Format& band_size();
// A half-bandwidth above 50: a warning only.
const recio::Format& wide_band();
// The heading of the band store, then an empty line.
const recio::Format& matrix_heading();
// The queried coefficient, then an empty line.
const recio::Format& coefficient();
// The heading of the displacements, then an empty line.
const recio::Format& displacement_heading();
// The solver's error parameter.
const recio::Format& error_parameter();
// The heading of one rod's end forces.
const recio::Format& rod_heading();
// Twelve (position, force) pairs, one rod end to a line.
const recio::Format& rod_forces();
// Console warning for a rod without any code number, then an empty line.
const recio::Format& no_codes_warning();

// The coefficient query prompt.
inline constexpr std::string_view QUERY_PROMPT = "VVEDITE i and j fo [K]-?";

}  // namespace frame::fmt
