// The labels of a frame picture, placed together: coincident ones merged,
// each on a halo in its part's colour, moved ones with a thin leader.
#include "companion/canvas/placed_text.h"
#include "frame-model/draw/sketch.h"

namespace frame_model {

std::vector<std::string> place_labels(Sketch& sketch, companion::LabelPlacer& placer) {
  for (const companion::Segment& line : sketch.key_lines()) placer.avoid(line);
  std::vector<companion::LabelRequest> requests;
  for (const PendingLabel& p : sketch.labels()) requests.push_back(p.request);
  for (const companion::PlacedLabel& label : placer.place_beside(requests, LABEL_SIZE, 0.75)) {
    const Rgba colour = sketch.labels()[static_cast<std::size_t>(label.requests.front())].colour;
    if (label.leader) sketch.polyline({(*label.leader)[0], (*label.leader)[1]}, TEXT, 0.4);
    sketch.halo(label.text.box);
    sketch.text({label.text.x, label.text.y}, label.text.text, label.text.size, colour);
  }
  return placer.notes();
}

void across_mark(Sketch& c, PagePoint at, bool towards, Rgba colour) {
  constexpr double r = 4;
  c.circle(at, r, WHITE, colour, 0.8);
  if (towards) {
    c.circle(at, 1.1, colour, colour, 0.5);
    return;
  }
  const double d = r * 0.7071;
  c.polyline({{at.x - d, at.y - d}, {at.x + d, at.y + d}}, colour, 0.8);
  c.polyline({{at.x - d, at.y + d}, {at.x + d, at.y - d}}, colour, 0.8);
}

}  // namespace frame_model
