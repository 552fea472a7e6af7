// The marks of a frame picture, added in drawing order, and the few shapes
// every layer of it draws (arrows), in page points with y downward; the
// labels asked for on the way, placed together at the end by the shared
// label placer; the colours of the picture's parts, chosen to stay apart
// for readers with a red-green colour deficiency.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "companion/canvas/label_placer.h"
#include "companion/canvas/picture.h"

namespace frame_model {

using companion::Align;
using companion::PagePoint;
using companion::Rgba;

inline constexpr double LABEL_SIZE = 7;

// The kinds of label; only labels of one kind merge when they coincide.
enum LabelKind { MEMBER_NAME, JOINT_NAME, LOAD_VALUE, DIAGRAM_VALUE, AXIS_NAME, RESULT_VALUE, SUPPORT_TEXT };

struct PendingLabel {
  companion::LabelRequest request;
  Rgba colour;
};

class Sketch {
 public:
  explicit Sketch(companion::Picture& picture) : marks_(picture.marks) {}

  // A label beside `anchor`, placed with all the others by place_labels.
  void label(PagePoint anchor, std::string utf8, LabelKind kind, Rgba colour) {
    labels_.push_back({{anchor, std::move(utf8), kind}, colour});
  }
  const std::vector<PendingLabel>& labels() const { return labels_; }

  // A line that labels must not cross (members, arrows, the deformed shape).
  void key_line(PagePoint a, PagePoint b) { key_lines_.push_back({a, b}); }
  void key_path(const std::vector<PagePoint>& path) {
    for (std::size_t i = 1; i < path.size(); ++i) key_line(path[i - 1], path[i]);
  }
  const std::vector<companion::Segment>& key_lines() const { return key_lines_; }

  void polyline(std::vector<PagePoint> points, Rgba colour, double line_width) {
    marks_.push_back(companion::Lines{{std::move(points)}, colour, line_width});
  }
  void polygon(std::vector<PagePoint> points, Rgba fill, Rgba stroke, double line_width) {
    marks_.push_back(companion::Polygon{std::move(points), fill, stroke, line_width});
  }
  void circle(PagePoint centre, double radius, Rgba fill, Rgba stroke, double line_width) {
    marks_.push_back(companion::Circle{centre, radius, fill, stroke, line_width});
  }
  // A light box under a label.
  void halo(const companion::Box& box) {
    marks_.push_back(companion::Rectangle{box, Rgba{1, 1, 1, 0.85}, std::nullopt});
  }
  // Text with its baseline at `at.y`, aligned on `at.x`, kept whole on the page.
  void text(PagePoint at, std::string utf8, double size, Rgba colour, Align align = Align::left,
            bool bold = false) {
    marks_.push_back(companion::Text{at, std::move(utf8), size, colour, align, bold, true});
  }

 private:
  std::vector<companion::Mark>& marks_;
  std::vector<PendingLabel> labels_;
  std::vector<companion::Segment> key_lines_;
};

// Places the labels asked for, merging coincident ones, and draws them on
// halos with their leaders; gives the notes of those without a place.
std::vector<std::string> place_labels(Sketch& sketch, companion::LabelPlacer& placer);

// An arrow whose head is at `tip`, pointing along the unit page direction
// `dir`, `length` points long; a double head for a moment.
void arrow(Sketch& sketch, PagePoint tip, PagePoint dir, double length, Rgba colour,
           bool double_head = false);

// A load or axis along the line of sight: a circle with a dot (towards the
// viewer) or a cross (away from the viewer).
void across_mark(Sketch& sketch, PagePoint at, bool towards, Rgba colour);

// A value as the picture writes it (four significant digits).
inline std::string picture_number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// Blue, vermillion, bluish green, sky blue and reddish purple of a palette made for
// colour-deficient readers, with greys and black; each part also has its
// own line style (the deformed shape solid and heavy, the undeformed thin).
inline constexpr Rgba MEMBER{0.25, 0.25, 0.25}, UNDEFORMED{0.6, 0.6, 0.6}, DEFORMED{0.0, 0.447, 0.698};
inline constexpr Rgba JOINT{0, 0, 0}, MEMBER_LABEL{0.1, 0.1, 0.1}, SUPPORT{0.1, 0.1, 0.1};
inline constexpr Rgba FORCE{0.835, 0.369, 0.0}, MOMENT{0.8, 0.475, 0.655}, WHITE{1, 1, 1}, TEXT{0.1, 0.1, 0.1};
inline constexpr Rgba AXIS_Y{0.0, 0.45, 0.3}, AXIS_Z{0.337, 0.706, 0.914};
inline constexpr Rgba DIAGRAM{0.0, 0.62, 0.451}, DIAGRAM_FILL{0.0, 0.62, 0.451, 0.25};

}  // namespace frame_model
