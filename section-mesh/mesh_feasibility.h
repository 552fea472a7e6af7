// Before any mesh is made: whether the solver's triangles can carry the
// section at all. The solver holds coordinates as 32-bit reals, to about 1
// part in 10^7 of their size: a part much thinner than the section's reach
// from the origin loses its shape in them (a strip 0.1 mm wide 50 000 mm out
// keeps its area to 1.6 % only), so such a section is refused. And gmsh is
// never asked for a mesh that cannot fit: with elements no larger than the
// thinnest part, the section needs at least area / (sqrt(3)/4 t^2)
// triangles.
#pragma once
#include "section-mesh/mesh_search.h"

namespace section_mesh {

// Reach from the origin over thinnest part beyond which the section is refused.
inline constexpr double kMaxSlenderness = 1e5;

// The largest |y| or |z| of the outline, mm.
double reach_of(const Outline& outline);

// Triangles of an equilateral mesh whose sides are the thinnest part t:
// area / (sqrt(3)/4 t^2).
double triangles_at_thinnest(const MeshPlan& plan);

// Whether gmsh's uniform mesh, whose elements are no larger than the thinnest
// part, could fit the capacities: false when it would need more than twice
// the triangles they hold (its count comes out within a few tens of per cent
// of triangles_at_thinnest).
bool uniform_mesh_can_fit(const MeshPlan& plan, const Capacity& capacity);

// Throws SectionError, saying why and the limit, for a section whose reach
// is more than kMaxSlenderness times its thinnest part, or one that only
// gmsh could mesh (no graded grids) and that cannot fit.
void require_meshable(const MeshPlan& plan, const Capacity& capacity);

}  // namespace section_mesh
