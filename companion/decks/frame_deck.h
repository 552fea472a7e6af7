// A frame deck (VORLP0.DAT) as values: what the solver reads, group by group,
// in single precision as it will hold them; with the solver's facts a deck
// depends on, its reader and its writer.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "companion/solver_facts.h"

namespace companion {

struct FrameRod {
  float E = 0, A = 0, G = 0, L = 0;
  std::array<float, 9> angle{};  // degrees: x'X x'Y x'Z y'X y'Y y'Z z'X z'Y z'Z
  std::array<float, 3> sect{};   // Jt, Iy, Iz
  std::array<int, 12> codes{};
};

struct FrameDeck {
  std::string title;  // CP866 bytes, at most 80
  int NEQ = 0;
  std::vector<FrameRod> rods;
  std::vector<float> loads;  // PVEC(1 .. NEQ)
};

// The deck's text: the title line, then every group on lines of its own,
// numbers in the shortest form that reads back as the same single-precision
// value, CR LF line ends.
std::string frame_deck_text(const FrameDeck& deck);

// Any deck, hand-written ones included, as the solver would hold it, read by
// its own free-format rules. Reading stops after the counts when NROD is
// outside 1 .. 30 or NEQ outside 0 .. 100 (the solver's capacities), leaving
// the rods and loads empty; `counts_only` says so. Refused (Refusal) naming
// the group: a file that cannot be read, a number that cannot be read, an
// end of file inside a group.
struct ReadFrameDeck {
  FrameDeck deck;
  int NROD = 0;
  bool counts_only = false;
};
ReadFrameDeck read_frame_deck(const std::filesystem::path& path);
// The same for deck bytes already in memory; `path` names it in messages.
ReadFrameDeck read_frame_deck_text(const std::string& path, std::string bytes);

// What frame writes at the head of its report for the deck's text: the input
// echo and the assembled band store (frame/facts.h). Throws
// std::runtime_error for a deck frame would not run.
using frame::DeckRecords;
DeckRecords frame_deck_records(std::string_view deck_bytes);

// What frame solves the deck's text to, in single precision: its solver's
// indicator and the displacements of the unknowns 1..NEQ, by its own
// routines, in this process (frame/facts.h). Throws std::runtime_error for
// a deck frame would not run.
using frame::DeckSolution;
DeckSolution frame_deck_solution(std::string_view deck_bytes);

// The solver's radians and cosine of an angle read in degrees.
float frame_radians(float degrees);
float frame_cosine(float degrees);

}  // namespace companion
