// Member axes. x' runs from the start joint to the end joint. With roll 0,
// y' is horizontal, y' = normalise(Z x x'), and z' = x' x y'; a member
// parallel to Z has y' along +X. The roll turns y' and z' about x' by the
// right-hand rule. With `towards`, y' points to that point, projected normal
// to x', and the roll (then only the principal turn of a section given by
// shape) turns it further.
#pragma once
#include <array>

#include "frame-model/model/model.h"

namespace frame_model {

// Rows: x', y', z', each in global components (the direction-cosine matrix).
struct Axes {
  std::array<Vec3, 3> row{};
  const Vec3& x() const { return row[0]; }
  const Vec3& y() const { return row[1]; }
  const Vec3& z() const { return row[2]; }
};

double length(const Vec3& v);
double member_length(const Model& model, const Member& member);

// Refuses (Refusal), naming the member, a zero-length member and a `towards`
// point on the member's line.
Axes member_axes(const Model& model, const Member& member);

}  // namespace frame_model
