// Small 3-vector arithmetic for the results stages.
#pragma once
#include <array>
#include <cmath>

namespace frame_model::v3 {

using Vec = std::array<double, 3>;

inline Vec add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec scale(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double norm(const Vec& a) { return std::sqrt(dot(a, a)); }

// g = λᵀ·l: a vector given in the local axes (rows of λ) in global components.
inline Vec to_global(const std::array<Vec, 3>& axes, const Vec& l) {
  return add(add(scale(axes[0], l[0]), scale(axes[1], l[1])), scale(axes[2], l[2]));
}
// l = λ·g
inline Vec to_local(const std::array<Vec, 3>& axes, const Vec& g) {
  return {dot(axes[0], g), dot(axes[1], g), dot(axes[2], g)};
}

}  // namespace frame_model::v3
