// The mesh and the nodal fields as a VTK XML unstructured grid (.vtu, ASCII):
// points (Y, Z, 0) in millimetres, one triangle cell per triangle, and the
// point data arrays PHI (N/m), TXY, TXZ, TAU and TAU_RECOVERED (MPa) and
// NODE (the node number), at the loading of the results. An XML comment
// after the declaration carries the run's identity, as every output of one
// run does: <!-- section-results run IDENTITY -->.
#pragma once
#include <string>

#include "companion/decks/torsion_deck.h"
#include "section-results/results.h"

namespace section_results {

std::string results_vtu(const companion::Deck& deck, const SectionResults& r);

}  // namespace section_results
