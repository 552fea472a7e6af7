/*
 * Compares the area of the triangles with three contour corners to the area of the whole mesh.
 */
#include "section-mesh/mesh_resolution.h"

#include <cmath>
#include <vector>

#include "companion/mesh_geometry.h"

namespace section_mesh {

double area_held_at_zero(const companion::Deck& deck) {
  std::vector<bool> on_contour(deck.nodes.size(), false);
  for (int n : deck.contour) on_contour[n] = true;
  double all = 0.0, held = 0.0;
  for (int e = 0; e < deck.ntri(); ++e) {
    const double a = std::abs(companion::signed_area(deck, e));
    all += a;
    const companion::Triangle& t = deck.triangles[e];
    if (on_contour[t[0]] && on_contour[t[1]] && on_contour[t[2]]) held += a;
  }
  // A deck without area counts as wholly held, so it does not resolve its section and nothing is
  // divided by zero.
  return all > 0 ? held / all : 1.0;
}

bool resolves_section(const companion::Deck& deck) { return area_held_at_zero(deck) <= kMaxAreaHeldAtZero; }

}  // namespace section_mesh
