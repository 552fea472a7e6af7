// A finished torsion run: the deck and the report that belongs to it, with
// the stress function at the solver's precision and the nodal stresses both
// as the report gives them and as recovered from the stress function.
#pragma once
#include <string>
#include <vector>

#include "companion/decks/torsion_deck.h"
#include "section-results/element_gradients.h"
#include "section-results/torsion_report.h"

namespace section_results {

struct TorsionRun {
  companion::Deck deck;  // coordinates as the solver holds them
  TorsionReport report;
  std::vector<double> PHI;       // N/m
  std::vector<Shear> nodal;      // the report's TXY, TXZ (MPa); asterisks recomputed
  std::vector<Shear> recovered;  // patch recovery (MPa)
  std::vector<int> clockwise;    // triangles listed clockwise (from 0)
  std::string identity;          // of the deck (as read) and the report's bytes
};

// Reads both files and checks that they belong together. Refuses (Refusal).
TorsionRun load_run(const std::string& deck_path, const std::string& report_path);

// The same from a deck and report bytes already read; `report_name` for messages.
TorsionRun make_run(const companion::Deck& deck, std::string_view report_bytes,
                    const std::string& report_name);

}  // namespace section_results
