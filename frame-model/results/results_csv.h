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
#include "frame-model/results/results_tables.h"

namespace frame_model {

// A field as RFC 4180 wants it: quoted when it holds a comma, quote or line end.
std::string csv_field(const std::string& text);
// A table with its header row (names with units, then the notes' names).
std::string table_csv(const Table& table);
std::string table_csv_header(const Table& table);
std::string table_csv_rows(const Table& table);

// (file name, text) for each file.
std::vector<std::pair<std::string, std::string>> results_csv(const ResultMap& map,
                                                             const FrameResults& results);

}  // namespace frame_model
