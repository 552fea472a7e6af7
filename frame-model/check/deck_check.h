// frame-model check: what a deck would do in the solver, told before it runs.
#pragma once
#include <string>
#include <vector>

#include "companion/decks/frame_deck.h"

namespace frame_model {

// A rod's axes count as a right-handed orthonormal triad when every entry of
// lambda lambda^T - I stays within this and det(lambda) > 0; the solver's own
// single-precision cosines stay near 1E-7, angles typed to four decimals
// within about 2E-6.
inline constexpr double TRIAD_TOLERANCE = 1e-4;

struct CheckReport {
  std::vector<std::string> lines;  // for the user, in order
  int faults = 0;
};

CheckReport check_deck(const companion::ReadFrameDeck& deck);

}  // namespace frame_model
