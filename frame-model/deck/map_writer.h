// The map file frame-model.map.json, written next to each VORLP0.DAT: it ties
// every unknown and every rod of the deck back to the model.
#pragma once
#include <string>
#include <vector>

#include "frame-model/deck/deck_builder.h"
#include "frame-model/deck/numbering.h"
#include "frame-model/model/axes.h"
#include "frame-model/model/model.h"

namespace frame_model {

inline constexpr const char* MAP_FILE_NAME = "frame-model.map.json";

struct MapInput {
  std::string model_path;  // as given on the command line
  const Model& model;
  const Numbering& numbering;
  int input_JH;
  const std::vector<Axes>& axes;
  const LoadCase& load_case;
  const CaseDeck& case_deck;
  std::string deck_identity;  // sha256_hex of the deck's text
};

std::string map_text(const MapInput& input);

}  // namespace frame_model
