/*
 * Measures the frame and takes model directions and points to the page through project, flipping y
 * because the page's y runs down.
 */
#include "frame-model/draw/page_geometry.h"

#include <algorithm>
#include <cmath>

#include "frame-model/draw/frame_picture.h"
#include "frame-model/model/vec3.h"

namespace frame_model {

// Needs at least one joint, for front(). Joints at (0, 0, 0) and (3, 4, 0) give 5.
double frame_size(const Model& model) {
  Vec3 lo = model.joints.front().xyz, hi = lo;
  for (const Joint& j : model.joints)
    for (std::size_t c = 0; c < 3; ++c) lo[c] = std::min(lo[c], j.xyz[c]), hi[c] = std::max(hi[c], j.xyz[c]);
  const double size = v3::norm(v3::sub(hi, lo));
  return size > 0 ? size : 1.0;
}

// A projection of (3, 4) gives the direction (0.6, -0.8) and length 5; under 1e-9 both are zero,
// which avoids dividing by almost nothing.
std::pair<PagePoint, double> page_direction(View view, const Vec3& d) {
  const PagePoint p = project(view, d);
  const double n = std::hypot(p.x, p.y);
  if (n < 1e-9) return {{0, 0}, 0};
  return {{p.x / n, -p.y / n}, n};
}

Vec3 towards_viewer(View view) {
  switch (view) {
    case View::xy: return {0, 0, 1};
    case View::xz: return {0, -1, 0};
    case View::yz: return {1, 0, 0};
    case View::iso: break;
  }
  const double k = 1 / std::sqrt(3.0);
  return {k, -k, k};
}

PagePoint PageMapping::at(View view, const Vec3& p) const {
  const PagePoint q = project(view, p);
  return {origin.x + scale * q.x, origin.y - scale * q.y};
}

}  // namespace frame_model
