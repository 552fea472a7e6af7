// The input echo that the frame program writes at the head of its report for
// a given deck: the deck read as the program reads it, then formatted with
// the program's own report formats. A report belongs to a deck when its echo
// equals these records.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace frame_model {

// The records (CP866, without line ends) from the title to the load vector.
// Throws std::runtime_error when the deck does not read to its end.
std::vector<std::string> deck_echo(std::string_view deck_bytes);

}  // namespace frame_model
