// Reads any frame deck, hand-written ones included, by the solver's own
// free-format input rules.
#pragma once
#include <string>

#include "frame-model/deck.h"

namespace frame_model {

// The deck as the solver would hold it. Reading stops after the counts when
// NROD is outside 1 .. 30 or NEQ outside 0 .. 100 (the solver's capacities),
// leaving the rods and loads empty; `counts_only` says so. Throws ModelError
// naming the group for a file that cannot be read, a number that cannot be
// read and an end of file inside a group.
struct ReadDeck {
  Deck deck;
  int NROD = 0;
  bool counts_only = false;
};

ReadDeck read_deck(const std::string& path);

// The same for deck bytes already in memory; `path` names it in messages.
ReadDeck read_deck_bytes(const std::string& path, std::string bytes);

}  // namespace frame_model
