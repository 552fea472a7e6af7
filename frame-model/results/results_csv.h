// The results as CSV files for spreadsheets, the same tables as the console
// shows: joints.csv, reactions.csv, members.csv and equilibrium.csv. A
// comment line "# deck_sha256 DIGEST" comes first, the deck's SHA-256 that
// every file of one results run carries (as the map and the JSON file do);
// then a header row names each column with its unit; free reaction
// components are left empty.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "frame-model/results/frame_results.h"

namespace frame_model {

// (file name, text) for each file.
std::vector<std::pair<std::string, std::string>> results_csv(const ResultMap& map,
                                                             const FrameResults& results);

}  // namespace frame_model
