#include "section-results/element_gradients.h"

#include "companion/mesh_geometry.h"

namespace section_results {

std::vector<int> badly_oriented_triangles(const companion::Deck& deck) {
  std::vector<int> bad;
  for (int e = 0; e < deck.ntri(); ++e)
    if (!(companion::signed_area(deck, e) > 0)) bad.push_back(e);
  return bad;
}

// The solver's element stresses take the area's absolute value, so a
// clockwise triangle's come out with the opposite sign: turn them back.
std::vector<Shear> element_shear(const companion::Deck& deck, const std::vector<double>& PHI) {
  std::vector<Shear> shear = companion::element_stresses(deck, PHI);
  for (int e = 0; e < deck.ntri(); ++e)
    if (companion::signed_area(deck, e) < 0) shear[e] = {-shear[e].txy, -shear[e].txz};
  return shear;
}

}  // namespace section_results
