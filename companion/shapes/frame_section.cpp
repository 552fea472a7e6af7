#include "companion/shapes/frame_section.h"

#include <cmath>
#include <numbers>

#include "companion/error.h"

namespace companion {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

}  // namespace

FrameSection frame_section(const section_engine::GeometricProperties& g, double J, double error_J) {
  FrameSection s;
  s.A = g.area;
  s.Jt = J;
  s.error_Jt = error_J;
  s.Iy = g.Iy;
  s.Iz = g.Iz;
  if (std::abs(g.Iyz) <= 1e-9 * (g.Iy + g.Iz)) return s;
  // theta = atan2(-2 Iyz, Iy - Iz) / 2, the axis of I1 from y; with Iy = Iz
  // (an equal angle) exactly +-45 degrees, as rounding would tip it either way
  const bool equal = std::abs(g.Iy - g.Iz) <= 1e-12 * (g.Iy + g.Iz);
  const double theta =
      equal ? (g.Iyz < 0 ? 45.0 : -45.0) : std::atan2(-2.0 * g.Iyz, g.Iy - g.Iz) / 2.0 * kDegrees;
  // I1,2 = (Iy + Iz)/2 +- sqrt(((Iy - Iz)/2)^2 + Iyz^2)
  const double mean = (g.Iy + g.Iz) / 2.0;
  const double radius = std::hypot((g.Iy - g.Iz) / 2.0, g.Iyz);
  const double I1 = mean + radius, I2 = mean - radius;
  if (std::abs(theta) <= 45.0) {
    s.turn_degrees = theta;
    s.Iy = I1;
    s.Iz = I2;
  } else {
    s.turn_degrees = theta > 0 ? theta - 90.0 : theta + 90.0;
    s.Iy = I2;
    s.Iz = I1;
  }
  return s;
}

LengthUnit length_unit(const std::string& name) {
  if (name == "mm") return {"mm", 1.0};
  if (name == "cm") return {"cm", 10.0};
  if (name == "m") return {"m", 1000.0};
  throw Refusal("length unit \"" + name + "\" is not one of \"mm\", \"cm\", \"m\"");
}

FrameSection in_unit(const FrameSection& mm, const LengthUnit& unit) {
  const double s2 = unit.mm * unit.mm, s4 = s2 * s2;
  FrameSection s = mm;
  s.A = mm.A / s2;
  s.Jt = mm.Jt / s4;
  s.Iy = mm.Iy / s4;
  s.Iz = mm.Iz / s4;
  return s;
}

}  // namespace companion
