// A torsion deck (the file VORLP1.DAT) as a plain value: the nodes of the
// section in millimetres, its three-node triangles and the node list of the
// outer contour. The deck carries no title and no other parameter: the counts
// NNODE, NTRI and NCONT are the sizes of the three lists.
//
// In memory, nodes are indexed from 0; the file and the torsion report number
// them from 1 (node number = index + 1).
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "companion/solver_facts.h"

namespace companion {

struct Point {
  double y = 0.0;  // mm, horizontal axis, to the right
  double z = 0.0;  // mm, vertical axis, upward
  friend bool operator==(const Point&, const Point&) = default;
};

using Triangle = std::array<int, 3>;  // node indices (from 0), counter-clockwise

struct Deck {
  std::vector<Point> nodes;
  std::vector<Triangle> triangles;
  std::vector<int> contour;  // node indices (from 0), in file order

  int nnode() const { return static_cast<int>(nodes.size()); }
  int ntri() const { return static_cast<int>(triangles.size()); }
  int ncont() const { return static_cast<int>(contour.size()); }
  friend bool operator==(const Deck&, const Deck&) = default;
};

// Reads a deck by the solver's own free-format rules (each of the six groups
// starts on a new line; the rest of a group's last line is ignored). name is
// used in messages. Counts must be at least 1 and node numbers inside
// 1..NNODE; capacities are not tested here (see band_store_size). A deck
// that cannot be read is refused (Refusal) naming the line and the item, e.g.
// "VORLP1.DAT line 4: triangle 3: node 7 is outside 1..5".
Deck read_deck_text(std::string bytes, const std::string& name = "VORLP1.DAT");
Deck read_deck_file(const std::filesystem::path& path);

// The six groups, each on new lines, coordinates as the shortest text that
// reads back as the same 32-bit value (the solver's precision). Lines end in
// LF; the solver reads LF and CR LF alike. Written through the staged writer
// (io/staged_outputs.h), an existing deck is replaced whole or left as it was.
std::string deck_text(const Deck& deck);

// Coordinates rounded to the 32-bit values the solver holds.
double to_solver_float(double v);
Deck rounded_to_solver_precision(Deck deck);

// JH as the solver computes it: the largest difference of two node numbers
// within one triangle, at least 1. MM is band_store_size(NNODE, JH)
// (solver_facts.h).
int half_bandwidth(const Deck& deck);

}  // namespace companion
