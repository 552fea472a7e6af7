/*
 * Builds a member's right-handed unit axes from its two ends, a reference direction and a roll, or
 * returns empty where that direction is undefined.
 */
#include "companion/frame_engine/member_axes.h"

#include <cmath>
#include <numbers>

namespace companion::frame_engine {

std::optional<Axes> member_axes(const Eigen::Vector3d& start, const Eigen::Vector3d& end, double roll_degrees,
                                const std::optional<Eigen::Vector3d>& towards) {
  const Eigen::Vector3d along = end - start;
  const double l = along.norm();
  // Negated so that a NaN length is refused along with zero.
  if (!(l > 0.0)) return std::nullopt;
  const Eigen::Vector3d x = along / l;
  Eigen::Vector3d y;
  if (towards) {
    // y' = normalise(v - (v.x') x'), v from the start to the point
    const Eigen::Vector3d v = *towards - start;
    const Eigen::Vector3d normal = v - x * v.dot(x);
    // |normal| is |v| times the sine of the angle to x', so distance does not matter; a point at
    // the start gives 0 > 0 and is refused too.
    if (!(normal.norm() > PARALLEL_SINE * v.norm())) return std::nullopt;
    y = normal.normalized();
  } else {
    const Eigen::Vector3d z_cross_x = Eigen::Vector3d::UnitZ().cross(x);
    y = z_cross_x.norm() > PARALLEL_SINE ? z_cross_x.normalized() : Eigen::Vector3d::UnitX();
  }
  Eigen::Vector3d z = x.cross(y);
  if (roll_degrees != 0.0) {
    // y'' = cos(r) y' + sin(r) z',  z'' = -sin(r) y' + cos(r) z'
    const double r = roll_degrees * std::numbers::pi / 180.0;
    // Kept apart from y because the next line still needs the unrolled y; a roll of 90 gives y'' =
    // z', z'' = -y'.
    const Eigen::Vector3d y_rolled = std::cos(r) * y + std::sin(r) * z;
    z = -std::sin(r) * y + std::cos(r) * z;
    y = y_rolled;
  }
  Axes axes;
  axes.row(0) = x;
  axes.row(1) = y;
  axes.row(2) = z;
  return axes;
}

}  // namespace companion::frame_engine
