// The shape stage: a section described by its kind and dimensions (mm) turned
// into its outline, exact area and, where one exists, a reference torsion
// constant. Every dimension is checked; a Refusal says which and why.
#pragma once
#include <string>
#include <vector>

#include "companion/shapes/outline.h"

namespace companion {

SectionGeometry rectangle(double b, double h);
SectionGeometry circle(double d);
SectionGeometry ellipse(double a, double b);
SectionGeometry equilateral_triangle(double s);
// Rolled and welded profiles; r is the root fillet radius (0: sharp corners).
SectionGeometry i_section(double h, double b, double tw, double tf, double r);
SectionGeometry channel(double h, double b, double tw, double tf, double r);
SectionGeometry tee(double h, double b, double tw, double tf, double r);
SectionGeometry angle(double h, double b, double t, double r);
SectionGeometry zed(double h, double b, double t);
// A straight-sided outline in either direction; refused when it has fewer
// than three distinct points, a zero-length side or crosses itself.
// lines[i] is the file line of points[i], for the messages.
SectionGeometry polygon(std::vector<Point> points, const std::vector<int>& lines, const std::string& name);

// Saint-Venant's series for the b x h rectangle, mm^4:
// J = a c^3 / 3 [1 - 192/pi^5 (c/a) sum_{n odd} tanh(n pi a / 2c) / n^5], a >= c.
double rectangle_torsion_constant(double b, double h);

}  // namespace companion
