// The views of a picture: a point of the frame seen on the page, as its
// coordinates along the page's right and up directions (model units).
//   xy: right = X, up = Y (seen from +Z);  xz: right = X, up = Z (from -Y);
//   yz: right = Y, up = Z (from +X);
//   iso: seen from (1, -1, 1): right = (1, 1, 0)/√2, up = (-1, 1, 2)/√6,
//        so X runs down to the right at 30°, Y up to the right at 30°, Z up,
//        all three shortened alike.
#pragma once
#include <string>

#include "companion/canvas/picture.h"
#include "frame-model/model/model.h"

namespace frame_model {

using companion::PagePoint;

enum class View { iso, xy, xz, yz };

// "iso", "xy", "xz", "yz"; anything else is refused (Refusal).
View view_named(const std::string& name);
const char* view_name(View view);

// (right, up) on the page, in model units.
PagePoint project(View view, const Vec3& p);

}  // namespace frame_model
