// A report belongs to a deck when its input echo is the echo of that deck:
// the same nodes with the same coordinates, the same triangles, the same
// contour, and the band figures the deck gives.
#pragma once
#include "companion/decks/torsion_deck.h"
#include "section-results/torsion_report.h"

namespace section_results {

// Refuses (Refusal) naming the first node, triangle or figure that differs.
void check_report_matches_deck(const companion::Deck& deck, const TorsionReport& report);

}  // namespace section_results
