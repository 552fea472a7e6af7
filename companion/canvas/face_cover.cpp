#include "companion/canvas/face_cover.h"

#include "companion/canvas/placed_text.h"

namespace companion {

bool covers_face(const std::vector<PagePoint>& nodes, const std::vector<std::array<int, 3>>& triangles,
                 const std::vector<Segment>& outline, const Box& box) {
  for (const Segment& s : outline)
    if (segment_crosses(s, box)) return true;
  const PagePoint c{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
  // c is in the triangle when it lies on one side of all three edges:
  // side(p, q) = (q - p) x (c - p).
  for (const std::array<int, 3>& t : triangles) {
    const PagePoint a = nodes[t[0]], b = nodes[t[1]], d = nodes[t[2]];
    auto side = [&](PagePoint p, PagePoint q) { return (q.x - p.x) * (c.y - p.y) - (q.y - p.y) * (c.x - p.x); };
    const double s0 = side(a, b), s1 = side(b, d), s2 = side(d, a);
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
  }
  return false;
}

}  // namespace companion
