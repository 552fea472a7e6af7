// The parts the shape builders share: dimension checks whose refusals name
// the shape and the dimension, and straight-sided outlines whose corners may
// be rounded.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "companion/shapes/outline.h"

namespace companion::shape_parts {

// The solver holds coordinates as 32-bit reals and forms areas and their
// products from them: lengths beyond these bounds would overflow or vanish.
constexpr double kShortest = 1e-3;  // mm
constexpr double kLongest = 1e5;    // mm

// The shortest spelling of a number ("12.5").
std::string number(double v);

void require_in_range(const std::string& shape, const char* name, double v);
void require_positive(const std::string& shape, const char* name, double v);
void require_not_negative(const std::string& shape, const char* name, double v);
// H, B and the thicknesses positive; the radius zero or positive.
void require_profile(const std::string& shape, std::initializer_list<std::pair<const char*, double>> lengths,
                     double r);
void require_less(const std::string& shape, const std::string& what, double small, double large,
                  const std::string& why);

// A corner of a straight-sided outline, rounded with radius r (0: sharp).
struct Corner {
  Point p;
  double r = 0.0;
};

double cross(const Point& u, const Point& w);
Point unit(const Point& a, const Point& b);

// The outline of a counter-clockwise polygon whose corners may be rounded;
// the rounded corners are added to `fillets`.
Outline rounded_outline(const std::vector<Corner>& corners, std::vector<Fillet>& fillets);

// The corners of a counter-clockwise polygon that turn clockwise.
std::vector<Point> reentrant(const std::vector<Corner>& corners);

SectionGeometry from_corners(std::string description, const std::vector<Corner>& corners, double thinnest);

}  // namespace companion::shape_parts
