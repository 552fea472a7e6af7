// frame-model deck: model file -> checks -> numbering -> one deck and map
// file per load case.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "companion/io/staged_outputs.h"
#include "frame-model/model/model.h"

namespace frame_model {

// Every check and every file of the run, before anything is written.
// Refused (Refusal) for a model that cannot be a deck.
struct DeckPlan {
  std::vector<companion::Output> files;  // per case: its deck, then its map file
  std::string counts;                    // joints, members, unknowns and the band
  std::string summary;                   // what the run prints: the counts, then each case's deck
  std::string warning;                   // empty, or a warning for the user
};
DeckPlan plan_decks(const Model& model, const std::string& model_path, const std::string& out_dir);

// Writes DIR/VORLP0.DAT and DIR/frame-model.map.json for a model with one
// load case, DIR/<case>/... for each of several. Prints a summary to out and
// a warning, if any, to err. A refusal (the model file named as an output,
// too) writes nothing.
void run_deck(const std::string& model_path, const std::string& out_dir, std::ostream& out,
              std::ostream& err);

}  // namespace frame_model
