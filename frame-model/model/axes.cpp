/*
 * Builds the right-handed unit axes of a member from its joint positions, its optional "towards"
 * point and its roll. member_axes fixes x' first, then y' normal to it, then z' as their cross
 * product, and applies the roll last. The small vector helpers serve these steps, and the
 * degenerate cases are refused before anything is divided by a length.
 */
#include "frame-model/model/axes.h"

#include <cmath>
#include <numbers>

#include "companion/error.h"

namespace frame_model {
namespace {

Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 scaled(const Vec3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// Divides by the length, so a caller must have ruled out a zero vector.
Vec3 normalised(const Vec3& a) { return scaled(a, 1.0 / length(a)); }

// A reference direction closer to the member line than this (as the sine of
// the angle between them) leaves y' undefined.
constexpr double PARALLEL_SINE = 1e-6;

}  // namespace

double length(const Vec3& v) { return std::sqrt(dot(v, v)); }

double member_length(const Model& model, const Member& member) {
  return length(minus(model.joints[member.to].xyz, model.joints[member.from].xyz));
}

Axes member_axes(const Model& model, const Member& member) {
  const Vec3& start = model.joints[member.from].xyz;
  const Vec3 along = minus(model.joints[member.to].xyz, start);
  const double l = length(along);
  // Written as a negation so that a length that is not a number is refused too.
  if (!(l > 0.0))
    throw companion::Refusal(place(model, member.line) + "member \"" + member.name +
                             "\": zero length (joints \"" + model.joints[member.from].name + "\" and \"" +
                             model.joints[member.to].name + "\" are at the same place)");
  const Vec3 x = scaled(along, 1.0 / l);
  Vec3 y;
  if (member.towards) {
    // y' = normalise(v - (v.x') x'), v from the start joint to the point
    const Vec3 v = minus(*member.towards, start);
    // What is left of v once its part along x' is removed; its length is that of v times the sine
    // of the angle between them.
    const Vec3 normal = minus(v, scaled(x, dot(v, x)));
    // Relative to v, so the distance of the point does not matter. A point at the start joint
    // gives 0 > 0 and is refused as well.
    if (!(length(normal) > PARALLEL_SINE * length(v)))
      throw companion::Refusal(
          place(model, member.line) + "member \"" + member.name +
          "\": the point of \"towards\" lies on the member's line, so it cannot orient y'");
    y = normalised(normal);
  } else {
    // Both vectors are unit, so the length is the sine of the angle to Z. A member along X gets y'
    // = Y and then z' = Z.
    const Vec3 z_cross_x = cross({0.0, 0.0, 1.0}, x);
    if (length(z_cross_x) > PARALLEL_SINE)
      y = normalised(z_cross_x);
    else
      y = {1.0, 0.0, 0.0};
  }
  Vec3 z = cross(x, y);
  if (member.roll != 0.0) {
    // y'' = cos(r) y' + sin(r) z',  z'' = -sin(r) y' + cos(r) z'
    const double r = member.roll * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    // Both rolled axes are computed from the unrolled pair before either is overwritten. For a
    // member along X, a roll of 90 turns y' from Y to Z and z' from Z to -Y.
    const Vec3 y_rolled = {c * y[0] + s * z[0], c * y[1] + s * z[1], c * y[2] + s * z[2]};
    const Vec3 z_rolled = {-s * y[0] + c * z[0], -s * y[1] + c * z[1], -s * y[2] + c * z[2]};
    y = y_rolled;
    z = z_rolled;
  }
  return Axes{{x, y, z}};
}

}  // namespace frame_model
