// Whether a report, its deck and its map belong to the model at hand. A
// report is only read back in the model's names when all three agree.
#pragma once
#include <string>
#include <vector>

#include "companion/decks/frame_deck.h"
#include "frame-model/model/model.h"
#include "frame-model/results/result_map.h"
#include "frame-model/results/solved_report.h"

namespace frame_model {

// The map was written for this model: the same joints at the same places,
// the same members between the same joints. Refuses (Refusal) naming the
// first item that differs. Then puts the map's joints and members in the
// model's order (the map lists joints in the order of their unknowns), so
// that every table follows the model file.
void align_map_to_model(ResultMap& map, const Model& model, const std::string& map_path);

// The report's input echo and band store equal those the frame program
// writes for the deck. Refuses (Refusal) naming the first line that differs.
void check_report_matches_deck(const SolvedReport& report, const companion::DeckRecords& deck,
                               const std::string& report_path, const std::string& deck_name);

}  // namespace frame_model
