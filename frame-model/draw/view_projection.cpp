/*
 * Translates between view names and views, and projects points of the frame onto the page. The
 * plane views pick two coordinates; iso leaves the switch and takes the products with two unit
 * vectors.
 */
#include "frame-model/draw/view_projection.h"

#include <cmath>

#include "companion/error.h"

namespace frame_model {

View view_named(const std::string& name) {
  if (name == "iso") return View::iso;
  if (name == "xy") return View::xy;
  if (name == "xz") return View::xz;
  if (name == "yz") return View::yz;
  throw companion::Refusal("view \"" + name + "\" is not one of iso, xy, xz, yz");
}

const char* view_name(View view) {
  switch (view) {
    case View::xy: return "xy";
    case View::xz: return "xz";
    case View::yz: return "yz";
    case View::iso: break;
  }
  return "iso";
}

PagePoint project(View view, const Vec3& p) {
  switch (view) {
    case View::xy: return {p[0], p[1]};
    case View::xz: return {p[0], p[2]};
    case View::yz: return {p[1], p[2]};
    case View::iso: break;
  }
  const double r2 = std::sqrt(2.0), r6 = std::sqrt(6.0);
  // A unit step along X gives (0.707, -0.408) and one along Z (0, 0.816): both are 0.816 long.
  return {(p[0] + p[1]) / r2, (-p[0] + p[1] + 2.0 * p[2]) / r6};
}

}  // namespace frame_model
