// Where things of the model land on the page: the size of the frame, and
// the page direction of a model direction.
#pragma once
#include <utility>

#include "frame-model/draw/view_projection.h"
#include "frame-model/model/model.h"

namespace frame_model {

// The diagonal of the joints' bounding box (1 for a single point).
double frame_size(const Model& model);

// The page direction (unit, y down) of a model direction, and its length on
// the page per unit of model length (0: seen end on).
std::pair<PagePoint, double> page_direction(View view, const Vec3& direction);

// The unit model direction from the page towards the viewer: +Z for xy,
// -Y for xz, +X for yz, (1, -1, 1)/sqrt 3 for iso (view_projection.h).
Vec3 towards_viewer(View view);

}  // namespace frame_model
