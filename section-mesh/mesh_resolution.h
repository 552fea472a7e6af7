// Whether a mesh resolves its section. The stress function PHI is held at
// zero on the contour, so over a triangle whose three corners all lie on the
// contour it is zero throughout, and that triangle adds nothing to the
// torsion constant J = 2 int PHI dA. A wall one triangle thick is made of
// such triangles only; a deck whose nodes all lie on the contour gives J = 0
// (and stops the solver). A mesh resolves the section when such triangles
// cover at most a tenth of its area: the corners of an unstructured mesh
// leave a few per cent at most, walls left unresolved a quarter and more.
#pragma once
#include "companion/decks/torsion_deck.h"

namespace section_mesh {

inline constexpr double kMaxAreaHeldAtZero = 0.10;

// The share of the deck's area in triangles with all corners on its contour.
double area_held_at_zero(const companion::Deck& deck);

bool resolves_section(const companion::Deck& deck);

}  // namespace section_mesh
