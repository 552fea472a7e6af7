// What the frame program writes at the head of its report for a given deck:
// the input echo, and the band store of the assembled stiffness matrix. The
// deck is read as the program reads it and assembled by the program's own
// routines, then formatted with its report formats. A report belongs to a
// deck when both parts equal these records: the echo alone cannot tell
// section constants of 1000 or more apart (their field overflows), the
// matrix does.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace frame_model {

struct DeckRecords {
  std::vector<std::string> echo;    // CP866 records from the title to the load vector
  std::vector<std::string> matrix;  // the records of GK(1..MM), ten values to a line
};

// Throws std::runtime_error when the deck does not read to its end or its
// counts or code numbers are outside what the frame program accepts.
DeckRecords deck_records(std::string_view deck_bytes);

}  // namespace frame_model
