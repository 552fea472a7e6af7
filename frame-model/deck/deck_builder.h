// From a checked model, its numbering and one load case to the deck of that
// case, with the fixed-end forces of its member loads.
#pragma once
#include <array>
#include <vector>

#include "companion/decks/frame_deck.h"
#include "frame-model/deck/numbering.h"
#include "frame-model/model/axes.h"
#include "frame-model/model/model.h"

namespace frame_model {

struct CaseDeck {
  companion::FrameDeck deck;
  // Per member, in member axes and the solver's end-force order: the forces
  // that fixed ends apply to the member under its member loads (0 if none).
  std::vector<std::array<double, 12>> fixed_end;
};

// Joint loads go to their unknowns; member loads (deck_member_loads: the
// self-weight too) become equivalent joint loads at the member's code
// numbers. Refuses (Refusal) a value outside
// single precision and a moment at a joint that no member can turn.
CaseDeck build_case_deck(const Model& model, const Numbering& numbering, const std::vector<Axes>& axes,
                         const LoadCase& load_case);

}  // namespace frame_model
