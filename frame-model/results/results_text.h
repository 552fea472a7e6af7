// The results as an engineer reads them on the console: UTF-8 tables with
// the model's names and units, the solver's indicator in words and the
// equilibrium check.
#pragma once
#include <ostream>

#include "frame-model/results/frame_results.h"
#include "frame-model/results/results_tables.h"

namespace frame_model {

void write_results_text(std::ostream& out, const ResultMap& map, const FrameResults& results);

// One table: its title and note, a heading line with the units, then a row
// per entry with values to the table's significant digits and the notes
// after.
void write_table(std::ostream& out, const Table& table);

// The equilibrium verdict in one sentence.
std::string equilibrium_words(const Equilibrium& eq);

}  // namespace frame_model
