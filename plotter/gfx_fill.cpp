// Pattern flood fill. Every pixel is tested once: a mask records what the
// fill has reached, so the pattern it paints (which may hold the border
// colour) is never mistaken for a border or for unfilled space, and the fill
// ends on any picture.
//
// The fill works a span at a time: a run of open pixels of one row is found
// by walking the row, painted with that row's pattern byte, and the rows
// above and below are scanned along the run for the open runs to fill next.
// The mask holds one bit per pixel of the fill area only.
#include <cstdint>
#include <vector>

#include "plotter/gfx_raster.h"

namespace gfx {

namespace {

struct Seed {
  int x, y;
};

// One bit per pixel of a rectangle, all clear at the start.
class ReachedMask {
 public:
  explicit ReachedMask(const Rect& area)
      : left_(area.left),
        top_(area.top),
        words_per_row_((area.right - area.left + 64) / 64),
        bits_(static_cast<std::size_t>(words_per_row_) * (area.bottom - area.top + 1), 0) {}

  bool test(int x, int y) const { return (bits_[offset(x, y)] >> bit(x)) & 1u; }
  // Sets the bits of x = left..right of row y.
  void set_run(int left, int right, int y) {
    const std::size_t row = offset(left_, y);
    const unsigned first = column(left), last = column(right);
    for (unsigned w = first / 64; w <= last / 64; ++w) {
      const unsigned from = w == first / 64 ? first % 64 : 0;
      const unsigned to = w == last / 64 ? last % 64 : 63;
      const std::uint64_t ones = ~std::uint64_t{0} >> (63 - (to - from));
      bits_[row + w] |= ones << from;
    }
  }

 private:
  unsigned column(int x) const { return static_cast<unsigned>(x - left_); }
  unsigned bit(int x) const { return column(x) % 64; }
  std::size_t offset(int x, int y) const {
    return static_cast<std::size_t>(y - top_) * words_per_row_ + column(x) / 64;
  }

  int left_, top_, words_per_row_;
  std::vector<std::uint64_t> bits_;
};

class FloodFill {
 public:
  FloodFill(Image& image, const Rect& area, int border, int pattern, int colour)
      : image_(image),
        area_(area),
        border_(static_cast<std::uint8_t>(border & 15)),
        pattern_(pattern),
        colour_(static_cast<std::uint8_t>(colour & 15)),
        reached_(area) {}

  void run(int x, int y) {
    if (!area_.contains(x, y) || !open(x, y)) return;
    stack_.push_back({x, y});
    while (!stack_.empty()) {
      const Seed s = stack_.back();
      stack_.pop_back();
      if (open(s.x, s.y)) fill_span(s);
    }
  }

 private:
  // For a pixel inside the area: not reached yet and not of the border colour.
  bool open(int x, int y) const { return !reached_.test(x, y) && row(y)[x] != border_; }
  std::uint8_t* row(int y) const { return image_.pixels.data() + static_cast<std::size_t>(y) * image_.width; }

  // Fills the run of open pixels through the seed, then queues the runs
  // above and below it.
  void fill_span(Seed s) {
    int left = s.x, right = s.x;
    while (left > area_.left && open(left - 1, s.y)) --left;
    while (right < area_.right && open(right + 1, s.y)) ++right;
    paint(left, right, s.y);
    if (s.y > area_.top) queue_runs(left, right, s.y - 1);
    if (s.y < area_.bottom) queue_runs(left, right, s.y + 1);
  }

  // Pattern bit (7 - x % 8) of the row's pattern byte set: fill colour, else 0.
  void paint(int left, int right, int y) {
    reached_.set_run(left, right, y);
    const std::uint8_t bits = pattern_row(pattern_, y % 8);
    std::uint8_t* pixels = row(y);
    for (int x = left; x <= right; ++x) pixels[x] = ((bits >> (7 - x % 8)) & 1) ? colour_ : 0;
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
  std::uint8_t border_;
  int pattern_;
  std::uint8_t colour_;
  ReachedMask reached_;
  std::vector<Seed> stack_;
};

}  // namespace

void flood_fill(Image& image, const Rect& clip, int x, int y, int border, int pattern, int colour) {
  const Rect area = intersect(clip, image_rect(image));
  if (area.right < area.left || area.bottom < area.top) return;
  FloodFill(image, area, border, pattern, colour).run(x, y);
}

}  // namespace gfx
