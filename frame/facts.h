// The frame solver's facts for outside use: its capacities, its constants,
// the size of its band store, (frame/report_formats.h) the formats of its
// report, the records it writes at the head of the report for a deck, and
// the displacements it solves the deck to.
// The solver takes them from here as well, so a capacity or a constant is
// changed in this one place.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "band/band.h"
#include "frame/report_formats.h"

namespace frame {

// Rods and unknowns of VORLP0.DAT, and the coefficients of the band store
// GK: MM = band::band_size(NEQ, JH) = NEQ (JH+1) - JH (JH+1)/2.
inline constexpr std::int32_t MAX_RODS = 30;
inline constexpr std::int32_t MAX_NEQ = 100;
inline constexpr std::int32_t GK_CAPACITY = 5100;

// Above this half-bandwidth the report warns of an irrational numbering and
// the run goes on.
inline constexpr std::int32_t WIDE_BAND_JH = 50;

// One unit below the 32-bit real nearest to pi.
inline constexpr float kPi = 3.1415925f;

// radians = degrees x 3.1415925 / 180.0, multiplying first, the quotient
// rounded to single precision, so 90 degrees gives a cosine of
// 7.5497901E-08, not 0.
float degrees_to_radians(float degrees);

// What the program writes at the head of its report for a deck: the input
// echo, and the band store of the assembled stiffness matrix. The deck is
// read as the program reads it, assembled by the program's own routines and
// formatted with its report formats. A report belongs to a deck when both
// parts equal these records: the echo alone cannot tell section constants of
// 1000 or more apart (their field overflows), the matrix does.
struct DeckRecords {
  std::vector<std::string> echo;    // CP866 records from the title to the load vector
  std::vector<std::string> matrix;  // the records of GK(1..MM), ten values to a line
};

// Throws std::runtime_error when the deck does not read to its end or its
// counts or code numbers are outside what the program accepts.
DeckRecords deck_records(std::string_view deck_bytes);

// What the program solves a deck to: the indicator of its band solver and
// the displacements of the unknowns 1..NEQ, in its single precision, by its
// own reader, assembly and solver. Call it outside a program run, with the
// floating-point traps off (the process's default): a fault then gives
// infinities, not a trap. Throws as deck_records does.
struct DeckSolution {
  std::int32_t IER = 0;
  std::vector<float> displacements;
};
DeckSolution solve_deck(std::string_view deck_bytes);

}  // namespace frame
