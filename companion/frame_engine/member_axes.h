// Member axes. x' runs from the start of the flexible part to its end. With
// roll 0, y' is horizontal, y' = normalise(Z x x'), and z' = x' x y'; a member
// parallel to Z has y' along +X. The roll turns y' and z' about x' by the
// right-hand rule. With `towards`, y' points to that point, projected normal
// to x', and the roll turns it further from there.
#pragma once
#include <Eigen/Dense>
#include <optional>

namespace companion::frame_engine {

// Rows x', y', z' in global components: the direction-cosine matrix λ, so
// that a local vector is λ times the global one.
using Axes = Eigen::Matrix3d;

// A reference direction closer to the member line than this (as the sine of
// the angle between them) leaves y' undefined.
inline constexpr double PARALLEL_SINE = 1e-6;

// Empty for a zero-length member or a `towards` point on the member's line.
std::optional<Axes> member_axes(const Eigen::Vector3d& start, const Eigen::Vector3d& end, double roll_degrees,
                                const std::optional<Eigen::Vector3d>& towards);

}  // namespace companion::frame_engine
