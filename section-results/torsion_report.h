// The torsion report VORLP1.RES as read back from its fixed columns: the
// input echo, the band figures, the solver indicator, the stress function,
// the nodal stresses and the section constants, in the report's own names
// and units (PHI in N/m, TXY and TXZ in MPa, TORQ in N*m, TINERT in m**4,
// TMOD in m**3).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "companion/number_text.h"

namespace section_results {

struct TorsionReport {
  // The report of the report-only build carries the counts NNODE, NTRI as
  // its second line; otherwise the two reports are read alike.
  bool has_counts_line = false;
  int NNODE = 0;
  int NTRI = 0;
  int NCONT = 0;
  // The input echo exactly as printed (CP866 lines), for the comparison
  // with the deck: node table, element table, contour list.
  std::vector<std::string> node_lines;
  std::vector<std::string> element_lines;
  std::vector<std::string> contour_lines;
  int JH = 0;
  int MM = 0;
  std::vector<int> checked_triangles;  // element check messages, in order
  int IER = 0;
  std::vector<double> PHI;
  double TAUMAX = 0;
  int IMAX = 0;
  // NaN where the report printed asterisks (|value| >= 1000 MPa).
  std::vector<double> TXY;
  std::vector<double> TXZ;
  double TORQ = 0;
  double TINERT = 0;
  double TMOD = 0;
};

// The digits the report prints each value with, from its formats: PHI and
// TAUMAX four significant digits, TXY and TXZ three decimals, TORQ, TINERT
// and TMOD six significant digits.
struct ReportDigits {
  companion::Digits PHI, TXY, TAUMAX, TORQ, TINERT, TMOD;
};
const ReportDigits& report_digits();

// Reads a whole report (bytes as stored, CR LF or LF line ends). `name` is
// used in messages. Refuses (Refusal) naming the line and what is wrong or
// missing: a report cut short, a run that stopped before the stresses, a line
// that is not the one the report has at that place.
TorsionReport read_torsion_report(std::string_view bytes, const std::string& name);

}  // namespace section_results
