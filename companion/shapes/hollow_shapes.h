// The hollow shapes: tubes and boxes, an outline with one hole. Lengths in
// mm, H along Z and B along Y as for the open profiles; every dimension is
// checked and a Refusal says which and why.
#pragma once
#include "companion/shapes/outline.h"

namespace companion {

// Circular hollow section: outer diameter D, wall T.
SectionGeometry circular_hollow(double d, double t);

// Rectangular hollow section: height H, width B, wall T, the outer corners
// rounded with radius ro and the inner ones with ri (0: sharp).
SectionGeometry rectangular_hollow(double h, double b, double t, double ro, double ri);

// Welded box: height H, width B, webs TW (the vertical walls), flanges TF
// (the horizontal ones), sharp corners inside and out.
SectionGeometry welded_box(double h, double b, double tw, double tf);

// The thin-walled tube's torsion constant by Bredt's formula with a wall's own
// share: J = 4 Am^2 / (loop ds/t) + sum of s t^3 / 3 over the walls, Am the
// area and s the length of the walls' mid-line, for a mid-line of straight
// walls (widths b along Y, h along Z, thicknesses tb of the walls along Y and
// th of those along Z) with its corners rounded by rm, mm^4.
double bredt_torsion_constant(double b, double h, double tb, double th, double rm);

}  // namespace companion
