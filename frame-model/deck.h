// A frame deck (VORLP0.DAT) as values: what the solver reads, group by group,
// in single precision as it will hold them.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace frame_model {

struct DeckRod {
  float E = 0, A = 0, G = 0, L = 0;
  std::array<float, 9> angle{};  // degrees: x'X x'Y x'Z y'X y'Y y'Z z'X z'Y z'Z
  std::array<float, 3> sect{};   // Jt, Iy, Iz
  std::array<int, 12> codes{};
};

struct Deck {
  std::string title;  // CP866 bytes, at most 80
  int NEQ = 0;
  std::vector<DeckRod> rods;
  std::vector<float> loads;  // PVEC(1 .. NEQ)
};

// The deck's text: the title line, then every group on lines of its own,
// numbers in the shortest form that reads back as the same single-precision
// value, CR LF line ends.
std::string deck_text(const Deck& deck);

}  // namespace frame_model
