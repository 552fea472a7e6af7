// Pattern flood fill. Every pixel is tested once: a mask records what the
// fill has reached, so the pattern it paints (which may hold the border
// colour) is never mistaken for a border or for unfilled space, and the fill
// ends on any picture.
#include <vector>

#include "plotter/gfx_raster.h"

namespace gfx {

namespace {

struct Seed {
  int x, y;
};

class FloodFill {
 public:
  FloodFill(Image& image, const Rect& area, int border, int pattern, int colour)
      : image_(image),
        area_(area),
        border_(border & 15),
        pattern_(pattern),
        colour_(colour & 15),
        reached_(static_cast<std::size_t>(image.width) * image.height, false) {}

  void run(int x, int y) {
    if (!open(x, y)) return;
    stack_.push_back({x, y});
    while (!stack_.empty()) {
      const Seed s = stack_.back();
      stack_.pop_back();
      if (open(s.x, s.y)) fill_span(s);
    }
  }

 private:
  bool open(int x, int y) const {
    return area_.contains(x, y) && !reached_[index(x, y)] && image_.at(x, y) != border_;
  }
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * image_.width + x; }

  // Fills the run of open pixels through the seed, then queues the runs
  // above and below it.
  void fill_span(Seed s) {
    int left = s.x, right = s.x;
    while (open(left - 1, s.y)) --left;
    while (open(right + 1, s.y)) ++right;
    for (int x = left; x <= right; ++x) paint(x, s.y);
    queue_runs(left, right, s.y - 1);
    queue_runs(left, right, s.y + 1);
  }

  void paint(int x, int y) {
    reached_[index(x, y)] = true;
    const bool ink = (pattern_row(pattern_, y % 8) >> (7 - x % 8)) & 1;
    image_.at(x, y) = static_cast<std::uint8_t>(ink ? colour_ : 0);
  }

  void queue_runs(int left, int right, int y) {
    bool in_run = false;
    for (int x = left; x <= right; ++x) {
      const bool o = open(x, y);
      if (o && !in_run) stack_.push_back({x, y});
      in_run = o;
    }
  }

  Image& image_;
  Rect area_;
  int border_, pattern_, colour_;
  std::vector<bool> reached_;
  std::vector<Seed> stack_;
};

}  // namespace

void flood_fill(Image& image, const Rect& clip, int x, int y, int border, int pattern, int colour) {
  FloodFill(image, intersect(clip, image_rect(image)), border, pattern, colour).run(x, y);
}

}  // namespace gfx
