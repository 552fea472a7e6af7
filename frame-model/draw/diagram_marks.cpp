/*
 * Draws a quantity along the members as filled bands beside them, with value labels and a legend
 * text, and also marks the members' y' and z' axes. One scale serves the whole diagram: reach
 * divided by the largest magnitude in the frame, so equal values stand equally far off whichever
 * member they belong to. Given the same reach, diagram_points returns the same offset points in
 * space that draw_diagram projects onto the page.
 */
#include <algorithm>
#include <cmath>

#include "frame-model/draw/marks.h"
#include "frame-model/draw/page_geometry.h"
#include "frame-model/model/vec3.h"

namespace frame_model {
namespace {

// The largest value is drawn this share of the frame's size off its member.
constexpr double REACH = 0.08;
// Values smaller than this share of the largest get no label.
constexpr double LABELLED = 0.02;

// Compares magnitudes over all members, so -8 outweighs 5; without values the result is 0, which
// the callers test before they divide by it.
double largest_value(const Diagram& d) {
  double largest = 0;
  for (const MemberValues& m : d.members)
    for (double v : m.value) largest = std::max(largest, std::abs(v));
  return largest;
}

// A negative value comes out on the opposite side of the member from m.side. Positions and values
// are paired by index, so at needs an entry for each value.
Vec3 off(const MemberValues& m, std::size_t i, double per_value) {
  return v3::add(m.at[i], v3::scale(m.side, m.value[i] * per_value));
}

struct Label {
  double size;  // |value|, the larger placed first
  PagePoint at;  // the band's edge there
  std::string text;
};

// Four significant digits without an exponent from 0.01 to 10⁷: 295852,
// -45.23, 0.01230.
std::string label_number(double v) {
  const double size = std::abs(v);
  // Zero leaves here too, before log10 would turn it into minus infinity.
  if (size < 0.01 || size >= 1e7) return picture_number(v);
  // For 7.5 the log10 is about 0.88, its floor 0, so 3 decimals give 7.500; 295852 would come to 3
  // - 5 = -2, which max lifts to 0.
  const int decimals = std::max(0, 3 - static_cast<int>(std::floor(std::log10(size))));
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// The least and greatest value of each member, just beyond the band; a
// member whose value does not change has one label, at its middle.
std::vector<Label> extreme_labels(const Diagram& d, double per_value, double largest, View view,
                                  const PageMapping& layout) {
  std::vector<Label> labels;
  for (const MemberValues& m : d.members) {
    // On an empty range minmax_element returns the end, which must not be dereferenced below.
    if (m.value.empty()) continue;
    const auto [lo, hi] = std::minmax_element(m.value.begin(), m.value.end());
    // The tolerance follows the frame's largest value, so that rounding noise does not make a flat
    // member seem to vary: with a largest value of 500, a spread of up to 5e-7 counts as constant.
    const bool constant = *hi - *lo <= 1e-9 * largest;
    for (auto it : {lo, hi}) {
      const double v = *it;
      // With a largest value of 200, values under 4 in size are passed over.
      if (std::abs(v) < LABELLED * largest) continue;
      const std::size_t i = constant ? m.value.size() / 2 : static_cast<std::size_t>(it - m.value.begin());
      labels.push_back({std::abs(v), layout.at(view, off(m, i, per_value)), label_number(v)});
      // The greatest value would only repeat the same label at the same spot.
      if (constant) break;
    }
  }
  std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.size > b.size; });
  return labels;
}

std::string with_unit(const Diagram& d) {
  return d.unit.empty() ? d.quantity : d.quantity + " [" + d.unit + "]";
}

}  // namespace

double diagram_reach(const Model& model) { return REACH * frame_size(model); }

std::vector<Vec3> diagram_points(const Diagram& d, double reach) {
  const double largest = largest_value(d);
  std::vector<Vec3> points;
  // Leaves the list empty when there is nothing to draw, and keeps reach / largest from dividing
  // by zero.
  if (!(largest > 0)) return points;
  for (const MemberValues& m : d.members)
    for (std::size_t i = 0; i < m.at.size(); ++i) points.push_back(off(m, i, reach / largest));
  return points;
}

std::string draw_diagram(Sketch& c, const Model& model, const Diagram& d, double reach, View view,
                         const PageMapping& layout) {
  const double largest = largest_value(d);
  if (!(largest > 0)) return with_unit(d) + " is 0 along every member";
  const double per_value = reach / largest;
  for (const MemberValues& m : d.members) {
    std::vector<PagePoint> band, outline;
    for (const Vec3& p : m.at) band.push_back(layout.at(view, p));
    for (std::size_t i = 0; i < m.at.size(); ++i) outline.push_back(layout.at(view, off(m, i, per_value)));
    // The outline is added backwards so that the polygon runs out along the member and returns
    // along the values; in forward order the joining edges would cut across the band.
    band.insert(band.end(), outline.rbegin(), outline.rend());
    // A member with a single position gives only 2 points, which enclose no area.
    if (band.size() >= 3) c.polygon(band, DIAGRAM_FILL, DIAGRAM_FILL, 0.5);
    c.polyline(outline, DIAGRAM, 0.9);
    c.key_path(outline);
  }
  for (const Label& l : extreme_labels(d, per_value, largest, view, layout))
    c.label(l.at, l.text, DIAGRAM_VALUE, DIAGRAM);
  // the least and the greatest over the frame, for the legend
  double least = 0, greatest = 0;
  // Both extremes start at 0, so a name stays empty when no value lies on that side of 0, and the
  // legend then drops that part: values from 2 to 9 yield only a greatest. Names are taken by
  // index, so d.members must run parallel to model.members.
  std::string least_at, greatest_at;
  for (std::size_t k = 0; k < d.members.size(); ++k)
    for (double v : d.members[k].value) {
      if (v < least) least = v, least_at = model.members[k].name;
      if (v > greatest) greatest = v, greatest_at = model.members[k].name;
    }
  std::string legend = with_unit(d) + " along the members (" + d.convention + ")";
  if (!least_at.empty()) legend += "; least " + label_number(least) + " (" + least_at + ")";
  if (!greatest_at.empty()) legend += "; greatest " + label_number(greatest) + " (" + greatest_at + ")";
  return legend;
}

void draw_member_axes(Sketch& c, const Model& model, const std::vector<Axes>& axes, View view,
                      const PageMapping& layout) {
  for (std::size_t k = 0; k < model.members.size(); ++k) {
    const Member& m = model.members[k];
    const PagePoint a = layout.at(view, model.joints[m.from].xyz),
                    b = layout.at(view, model.joints[m.to].xyz);
    const PagePoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Takes 0.3 of the member's length on the page, kept within 8 to 20: a length of 50 gives 15,
    // 10 gives 8 and 200 gives 20. A member seen end on, with length 0, still gets 8.
    const double length = std::clamp(0.3 * std::hypot(b.x - a.x, b.y - a.y), 8.0, 20.0);
    const std::pair<const Vec3&, std::pair<Rgba, const char*>> both[] = {{axes[k].y(), {AXIS_Y, "y'"}},
                                                                         {axes[k].z(), {AXIS_Z, "z'"}}};
    for (const auto& [axis, style] : both) {
      const auto [dir, seen] = page_direction(view, axis);
      if (seen < 0.2) {  // along the line of sight: a dot for towards the viewer, a cross for away
        across_mark(c, mid, v3::dot(axis, towards_viewer(view)) > 0, style.first);
        c.label(mid, std::string(style.second), AXIS_NAME, style.first);
        continue;
      }
      // Shortens the arrow as the axis tilts towards the line of sight: a length of 20 with seen
      // at 0.5 leaves 10.
      const double reach = length * seen;
      arrow(c, {mid.x + dir.x * reach, mid.y + dir.y * reach}, dir, reach, style.first);
      c.label({mid.x + dir.x * reach, mid.y + dir.y * reach}, style.second, AXIS_NAME, style.first);
    }
  }
}

}  // namespace frame_model
