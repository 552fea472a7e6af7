// The geometric properties of a section, exact for its lines and arcs: every
// area integral is turned into a boundary integral by Green's theorem,
//   int y^p z^q dA = loop-integral y^(p+1) z^q / (p+1) dz,
// over the outer loops counter-clockwise and the holes clockwise, and each
// edge's integral is taken over its parameter: exactly for lines (a
// polynomial), to rounding for arcs (a trigonometric polynomial of degree at
// most 4 over less than a half turn, by a 24-point Gauss rule).
//
// Loops may run either way round: each counts with the sign that makes the
// outer loop's area positive and the holes' negative.
#pragma once
#include "companion/section_engine/geometry.h"

namespace companion::section_engine {

// Section moduli at the extreme fibres: y_plus = Iy / (zmax - zc),
// y_minus = Iy / (zc - zmin), z_plus = Iz / (ymax - yc), z_minus = Iz / (yc - ymin).
struct ElasticModuli {
  double y_plus = 0.0, y_minus = 0.0, z_plus = 0.0, z_minus = 0.0;
};

struct GeometricProperties {
  double area = 0.0;  // mm^2
  Point centroid;     // mm
  // About the centroid: Iy = int (z - zc)^2 dA, Iz = int (y - yc)^2 dA,
  // Iyz = int (y - yc)(z - zc) dA, mm^4.
  double Iy = 0.0, Iz = 0.0, Iyz = 0.0;
  // The principal axes: I1 >= I2 are the second moments about the axes
  // turned from y and z by principal_angle (radians, counter-clockwise, in
  // (-pi/2, pi/2]); the axis of I1 makes that angle with y:
  //   angle = atan2(-2 Iyz, Iy - Iz) / 2,  I1,2 = (Iy + Iz)/2 +- sqrt(((Iy - Iz)/2)^2 + Iyz^2).
  double principal_angle = 0.0;
  double I1 = 0.0, I2 = 0.0;
  // Radii of gyration sqrt(I / A), mm.
  double iy = 0.0, iz = 0.0, i1 = 0.0, i2 = 0.0;
  // The extreme fibres (the bounding box), mm.
  double ymin = 0.0, ymax = 0.0, zmin = 0.0, zmax = 0.0;
  ElasticModuli Wel;  // mm^3
  // Plastic moduli about the equal-area axes: Wpl_y = int |z - zp| dA about
  // the horizontal line z = zp that halves the area, Wpl_z = int |y - yp| dA
  // about the vertical line y = yp, mm^3.
  double Wpl_y = 0.0, Wpl_z = 0.0;
  double plastic_axis_z = 0.0;  // zp, mm
  double plastic_axis_y = 0.0;  // yp, mm
};

GeometricProperties geometric_properties(const Section& section);

// The area, the centroid and the centroidal second moments alone (as in
// GeometricProperties).
struct AreaMoments {
  double area = 0.0;
  Point centroid;
  double Iy = 0.0, Iz = 0.0, Iyz = 0.0;
};
AreaMoments area_moments(const Section& section);

// The signed area a loop encloses, mm^2: positive when it runs
// counter-clockwise.
double loop_area(const Loop& loop);

// The smallest box around the section's loops: {ymin, zmin, ymax, zmax}.
struct Box {
  double ymin = 0.0, zmin = 0.0, ymax = 0.0, zmax = 0.0;
  double width() const { return ymax - ymin; }
  double height() const { return zmax - zmin; }
};
Box bounding_box(const Section& section);
Box bounding_box(const Loop& loop);

}  // namespace companion::section_engine
