// The deck reader of the companion programs on arbitrary bytes. A deck that
// reads must hold node numbers inside its node list, must write back to text
// that reads as the same deck, and its boundary must be traceable.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "companion/decks/torsion_deck.h"
#include "companion/error.h"
#include "companion/mesh_geometry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  companion::Deck deck;
  try {
    deck = companion::read_deck_text(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const companion::Refusal&) {
    return 0;
  }
  for (const companion::Triangle& t : deck.triangles)
    for (int n : t)
      if (n < 0 || n >= deck.nnode()) std::abort();
  for (int n : deck.contour)
    if (n < 0 || n >= deck.nnode()) std::abort();
  if (!(companion::read_deck_text(companion::deck_text(deck)) == deck)) std::abort();
  if (deck.ntri() <= 2000) {
    for (const companion::BoundaryLoop& loop : companion::boundary_loops(deck))
      for (int n : loop.nodes)
        if (n < 0 || n >= deck.nnode()) std::abort();
    (void)companion::unused_nodes(deck);
    (void)companion::half_bandwidth(deck);
  }
  return 0;
}
