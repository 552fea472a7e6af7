// The graphics kit on two framebuffer pages.
#include <algorithm>

#include "plotter/gfx_raster.h"

namespace gfx {

namespace {

// Pixels, lines, text and fills add the viewport origin to their coordinates in 64 bits, take
// their limits from clip_rect() and hand the active page to the raster functions. The colour, fill
// style, text size and position kept between calls are the state they share. Drawing changes
// memory alone: the visual page reaches the backend through setgraphmode, setvisualpage, kbhit and
// getch. The first two present it only after initgraph has succeeded and until closegraph.
constexpr int kGraphicsNotFound = -2;
constexpr int kMaxTextSize = 10;

bool valid_page(int page) { return page >= 0 && page < kPages; }

}  // namespace

Graphics::Graphics(Backend& backend) : backend_(backend) {}

void Graphics::initgraph(int /*driver*/, int mode, std::string_view /*path*/) {
  std::string reason;
  if (!backend_.open(reason)) {
    result_ = kGraphicsNotFound;
    error_ = reason.empty() ? "graphics hardware not found" : reason;
    return;
  }
  // Set before setgraphmode, which presents the cleared page only while open_ is true.
  open_ = true;
  result_ = 0;
  error_.clear();
  setgraphmode(mode);
}

std::string Graphics::grapherrormsg(int code) const {
  if (code == 0) return "no error";
  // The stored reason belongs to the last initgraph result: after a failure with -2, code -3 still
  // gives "graphics error -3".
  if (code == result_ && !error_.empty()) return error_;
  return "graphics error " + std::to_string(code);
}

// A mode switch wipes both pages and restores the default drawing state.
void Graphics::setgraphmode(int /*mode*/) {
  for (Image& p : pages_) std::fill(p.pixels.begin(), p.pixels.end(), 0);
  active_ = visual_ = 0;
  vp_left_ = vp_top_ = 0;
  vp_right_ = kWidth - 1;
  vp_bottom_ = kHeight - 1;
  clip_ = true;
  colour_ = 15;
  fill_pattern_ = 1;
  fill_colour_ = 15;
  cx_ = cy_ = 0;
  text_size_ = 1;
  if (open_) backend_.present(visual());
}

void Graphics::closegraph() {
  if (!open_) return;
  backend_.close();
  open_ = false;
}

void Graphics::getaspectratio(int& xasp, int& yasp) const { xasp = yasp = 10000; }

void Graphics::setactivepage(int page) {
  if (valid_page(page)) active_ = page;
}

void Graphics::setvisualpage(int page) {
  if (!valid_page(page)) return;
  visual_ = page;
  if (open_) backend_.present(visual());
}

// A rectangle off the screen or turned inside out is refused and the old
// viewport stays.
void Graphics::setviewport(int left, int top, int right, int bottom, int clip) {
  // The edges are inclusive, so left == right is a viewport one pixel wide. Returning before any
  // store keeps the old clipping flag and position too.
  if (left < 0 || top < 0 || right > getmaxx() || bottom > getmaxy() || left > right || top > bottom) return;
  vp_left_ = left;
  vp_top_ = top;
  vp_right_ = right;
  vp_bottom_ = bottom;
  clip_ = clip != 0;
  moveto(0, 0);
}

void Graphics::clearviewport() {
  fill_rect(pages_[active_], {vp_left_, vp_top_, vp_right_, vp_bottom_}, 0);
  moveto(0, 0);
}

void Graphics::cleardevice() {
  std::fill(pages_[active_].pixels.begin(), pages_[active_].pixels.end(), 0);
  moveto(0, 0);
}

void Graphics::setcolor(int colour) { colour_ = colour & 15; }

void Graphics::putpixel(int x, int y, int colour) {
  // Adding in 64 bits keeps a very large x or y from overflowing int; plot then drops what lies
  // outside.
  plot(pages_[active_], clip_rect(), std::int64_t{vp_left_} + x, std::int64_t{vp_top_} + y, colour);
}

int Graphics::getpixel(int x, int y) const {
  const std::int64_t ax = std::int64_t{vp_left_} + x, ay = std::int64_t{vp_top_} + y;
  // The test is against the page, not the viewport: with vp_left_ at 100, x = -10 reads column 90.
  if (!image_rect(pages_[active_]).contains(ax, ay)) return 0;
  return pages_[active_].at(static_cast<int>(ax), static_cast<int>(ay));
}

void Graphics::line(int x1, int y1, int x2, int y2) {
  draw_line(pages_[active_], clip_rect(), std::int64_t{vp_left_} + x1, std::int64_t{vp_top_} + y1,
            std::int64_t{vp_left_} + x2, std::int64_t{vp_top_} + y2, colour_);
}

void Graphics::rectangle(int left, int top, int right, int bottom) {
  line(left, top, right, top);
  line(right, top, right, bottom);
  line(right, bottom, left, bottom);
  line(left, bottom, left, top);
}

void Graphics::setfillstyle(int pattern, int colour) {
  fill_pattern_ = pattern;
  fill_colour_ = colour & 15;
}

void Graphics::floodfill(int x, int y, int border) {
  const std::int64_t ax = std::int64_t{vp_left_} + x, ay = std::int64_t{vp_top_} + y;
  const Rect area = clip_rect();
  // Testing the 64-bit seed first makes the casts below exact, since what passes lies on the page.
  if (!area.contains(ax, ay)) return;
  flood_fill(pages_[active_], area, static_cast<int>(ax), static_cast<int>(ay), border, fill_pattern_,
             fill_colour_);
}

void Graphics::moveto(int x, int y) {
  cx_ = x;
  cy_ = y;
}

void Graphics::settextstyle(int /*font*/, int /*direction*/, int size) {
  // A size of 0 becomes 1, so glyphs and the text advance never shrink to nothing.
  text_size_ = std::clamp(size, 1, kMaxTextSize);
}

void Graphics::outtext(std::string_view text) {
  outtextxy(cx_, cy_, text);
  // Three characters at size 2 move the position by 48, even where the text itself was clipped
  // away.
  cx_ += textwidth(text);
}

void Graphics::outtextxy(int x, int y, std::string_view text) {
  draw_text(pages_[active_], clip_rect(), std::int64_t{vp_left_} + x, std::int64_t{vp_top_} + y, text,
            text_size_, colour_);
}

int Graphics::textheight(std::string_view /*text*/) const { return 8 * text_size_; }

int Graphics::textwidth(std::string_view text) const {
  return 8 * text_size_ * static_cast<int>(text.size());
}

bool Graphics::kbhit() {
  // Presenting first shows whatever was drawn on the visual page since the last key call.
  backend_.present(visual());
  return backend_.key_waiting();
}

int Graphics::getch() {
  backend_.present(visual());
  return backend_.read_key();
}

// Drawing is clipped to the viewport when clipping is on, and always to the
// page.
Rect Graphics::clip_rect() const {
  const Rect page = image_rect(pages_[active_]);
  if (!clip_) return page;
  return intersect(page, {vp_left_, vp_top_, vp_right_, vp_bottom_});
}

}  // namespace gfx
