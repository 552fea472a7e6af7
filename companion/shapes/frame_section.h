// The frame section of a cross-section: the four constants a frame member
// takes from it (A, Jt and the second moments about two perpendicular axes
// through the centroid), about the principal axes, and the turn of those
// axes from the section's own y and z. The one place that makes them, for
// section-props' --frame-section and for a frame model's sections given by
// shape.
//
// Of the two principal axes, y' is the one nearer to the section's y: the
// turn lies in (-45, 45] degrees, counter-clockwise from y (towards z), so a
// section whose y and z are principal already (Iyz = 0: a rectangle, an I,
// a channel) keeps them with turn 0 whichever of Iy and Iz is the larger;
// an equal angle, whose Iy and Iz are equal, turns by 45 degrees onto its
// axis of symmetry. Seen with x' pointing at the viewer, the section's y
// and z are the member's y' and z' at roll 0, so the turn is a roll.
#pragma once
#include <string>

#include "companion/section_engine/section_properties.h"

namespace companion {

struct FrameSection {
  double A = 0.0;             // area
  double Jt = 0.0;            // torsion constant
  double Iy = 0.0;            // about y', the principal axis nearer to the section's y
  double Iz = 0.0;            // about z'
  double turn_degrees = 0.0;  // y' from the section's y, counter-clockwise, in (-45, 45]
  double error_Jt = 0.0;      // Jt's estimated relative error
};

// From the geometric properties and the torsion constant, mm. With
//   theta = atan2(-2 Iyz, Iy - Iz) / 2   (the axis of I1 from y),
//   I1,2 = (Iy + Iz)/2 +- sqrt(((Iy - Iz)/2)^2 + Iyz^2),
// y' is the axis of I1 when |theta| <= 45 degrees, else the axis of I2 (at
// theta -+ 90 degrees). An Iyz below 1e-9 (Iy + Iz) counts as 0, and Iy and
// Iz within 1e-12 of their sum as equal (theta = +-45 degrees exactly).
FrameSection frame_section(const section_engine::GeometricProperties& geometry, double J, double error_J);

// A length unit of a frame model that a section's millimetres convert to.
struct LengthUnit {
  std::string name;  // "mm", "cm", "m"
  double mm = 1.0;   // millimetres in one of it
};

// "mm", "cm" or "m"; refused (Refusal) otherwise, with the ones there are.
LengthUnit length_unit(const std::string& name);

// The section's constants from mm in `unit`: A / s^2, Jt, Iy, Iz / s^4 for
// s the unit's millimetres.
FrameSection in_unit(const FrameSection& section_mm, const LengthUnit& unit);

}  // namespace companion
