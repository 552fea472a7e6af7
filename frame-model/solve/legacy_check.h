// The legacy solver as an independent check of the engine: for a model the
// deck takes (within frame's capacities, with loads frame can carry), the
// deck and map file of every case as "frame-model deck" writes them, and
// each deck solved by frame's own reader, assembly and single-precision
// band solver in this process; then how far its displacements are from the
// engine's, relative to the largest.
#pragma once
#include <string>
#include <vector>

#include "frame-model/deck/deck_job.h"
#include "frame-model/solve/solved_model.h"

namespace frame_model {

struct LegacyCase {
  std::string name;
  int IER = 0;                      // frame's indicator
  double largest_displacement = 0;  // the engine's, over the deck's unknowns
  double largest_difference = 0;    // |frame − engine| at the worst unknown
  std::string worst;                // "joint \"B\" ux"
  double relative() const { return largest_displacement > 0 ? largest_difference / largest_displacement : 0; }
};

struct LegacyCheck {
  DeckPlan decks;  // the files "deck" writes, into the deck folder
  std::vector<LegacyCase> cases;
};

// Refuses (Refusal) a model that the deck refuses, with the deck's message.
LegacyCheck check_against_frame(const SolvedModel& solved, const std::string& model_path,
                                const std::string& deck_dir);

// "frame (single precision) on case "wind": indicator 0; its displacements
// are within 3.1E-07 of the largest (0.517, joint "B" ux): 6 digits hold".
std::string legacy_line(const LegacyCase& c);

}  // namespace frame_model
