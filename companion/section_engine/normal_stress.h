// The normal stress of the axial force and the bending moments: plane
// sections stay plane, so in a material of modulus E = n E_ref
//   sigma = n (s0 + a (y - yc) + b (z - zc)),   s0 = N / A*,
// with the transformed properties about the (modulus-weighted) centroid
// (composite_properties.h) and, D = Iy* Iz* - Iyz*^2 (moments in N mm),
//   a = -(Mz Iy* + My Iyz*) / D,   b = (My Iz* + Mz Iyz*) / D,
// which solve int sigma z dA = a Iyz* + b Iy* = My and
// -int sigma y dA = -(a Iz* + b Iyz*) = Mz: bending about axes that are not
// principal (Iyz* != 0) done whole. For Iyz* = 0 this is
// sigma = N/A + My z/Iy - Mz y/Iz.
#pragma once
#include <vector>

#include "companion/section_engine/actions.h"
#include "companion/section_engine/composite_properties.h"
#include "companion/section_engine/curve.h"

namespace companion::section_engine {

// sigma* (the reference material's stress, MPa) as a linear function.
struct NormalStressPlane {
  Point centroid;
  double s0 = 0.0, a = 0.0, b = 0.0;  // MPa, MPa/mm, MPa/mm
  double at(const Point& p) const { return s0 + a * (p.y - centroid.y) + b * (p.z - centroid.z); }
};
NormalStressPlane normal_stress_plane(const TransformedProperties& t, const Actions& actions);

// The smallest and largest value of the plane over curves (the boundary of
// some regions: the extremes of a linear function lie on it), exactly: at
// the ends of lines, at the ends or the turning points of arcs.
struct PlaneExtremes {
  double min = 0.0, max = 0.0;
  Point at_min, at_max;
};
PlaneExtremes plane_extremes(const NormalStressPlane& plane, const std::vector<Curve>& boundary);

// The neutral axis, where sigma = 0: the line through `point` (the point of
// it nearest the centroid) along `direction` (a unit vector with the tension
// side on its left). None when sigma has no zero in the section: it keeps
// one sign (or vanishes) everywhere.
struct NeutralAxis {
  bool exists = false;
  Point point;
  Point direction;
};
NeutralAxis neutral_axis(const NormalStressPlane& plane, const PlaneExtremes& over_the_section);

}  // namespace companion::section_engine
