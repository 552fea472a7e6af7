// The frame report VORLP0.RES read back by its fixed columns: the input echo
// as written, the counts, the band size, the solver's indicator, the
// displacements of the unknowns and the local end forces of every rod.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "companion/number_text.h"

namespace frame_model {

struct SolvedReport {
  std::vector<std::string> echo;    // the records from the title to the load vector, CP866
  std::vector<std::string> matrix;  // the records of the band store GK(1..MM)
  int NEQ = 0, NROD = 0, JH = 0, MM = 0;
  int IER = 0;
  std::vector<double> PVEC;                  // NEQ displacements as printed
  std::vector<std::array<double, 12>> FLOC;  // per rod, positions 1..12
};

// The digits the report prints: the displacements (4 significant), the end
// forces (5 significant).
companion::Digits displacement_digits();
companion::Digits end_force_digits();

// Reads a whole report (CP866 bytes, records ended by CR LF). Refuses
// (Refusal) a report that is cut short or is not a frame report, naming the
// line and the columns that do not read, or the heading that is missing.
SolvedReport read_solved_report(std::string_view bytes);

}  // namespace frame_model
