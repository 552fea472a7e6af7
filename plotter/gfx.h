// The drawing layer: a 640 x 480, 16-colour, two-page framebuffer with the
// drawing operations the plotter uses (pages, viewports with clipping, lines,
// rectangles, pixel read-back, pattern flood fill, 8 x 8 bitmap text), and the
// keyboard. Pictures reach a screen only through a Backend.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

struct Rect;

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;
inline constexpr int kPages = 2;

// A page of colour indices 0..15, row after row.
struct Image {
  int width = kWidth;
  int height = kHeight;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kHeight, 0);
  std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
  std::uint8_t& at(int x, int y) { return pixels[y * width + x]; }
};

// Fill patterns by number: 0 empty (background), 1 solid, 2 horizontal lines,
// 3 light slashes, 4 thick slashes, 5 thick back-slashes, 6 light
// back-slashes, 7 light hatch, 8 heavy cross-hatch, 9 interleaving lines,
// 10 widely spaced dots, 11 closely spaced dots.
inline constexpr int kPatternCount = 12;
// Row r of pattern p: bit (7 - x % 8) set means fill colour at x.
std::uint8_t pattern_row(int pattern, int row);

// RGB of the 16 palette colours, 0xRRGGBB.
std::uint32_t palette_rgb(int colour);

// Row 0..7 of the 8 x 8 glyph of a character (codes 32..126; others blank):
// bit (7 - column) set means ink.
std::uint8_t font_row(unsigned char c, int row);

// Where pictures and keys come from: memory only (headless) or a window.
class Backend {
 public:
  virtual ~Backend() = default;
  // Graphics start. False with a reason when no screen can be had.
  virtual bool open(std::string& reason) = 0;
  // The visual page is now this picture (called when the shown page or its
  // contents may have changed, before every key read or test).
  virtual void present(const Image& visual) = 0;
  virtual bool key_waiting() = 0;
  // Waits for a key; an extended key arrives as 0, then its second code.
  virtual int read_key() = 0;
  virtual void close() = 0;
};

// Headless: renders into memory only. Once its scripted keys are used up a
// key is always waiting and every key is Enter (13).
std::unique_ptr<Backend> make_headless_backend(std::string scripted_keys);
// A window (null when this build has no window support); scripted keys come
// before the real keyboard. zoom 0 picks the largest factor that fits.
// Closing the window ends the program at once with exit status 0, as the
// last key would: the window is closed and WindowClosed is thrown from
// inside key_waiting/read_key/present.
std::unique_ptr<Backend> make_window_backend(std::string scripted_keys, int zoom);

// Thrown by a back end whose window the user has closed; run_plotter ends
// the run with exit status 0 on it.
struct WindowClosed {};
bool window_support_built();

// Decodes the --keys escapes: \r \n \b \e \\ \xHH.
std::string decode_key_script(std::string_view text);

// Saves pictures as DIR/001.png, 002.png, ... and lines "NNN EVENT" in
// DIR/index.txt. DIR is created when missing and index.txt starts empty.
class Shots {
 public:
  explicit Shots(std::string dir);
  void save(const Image& visual, std::string_view event);  // key, line, frame, end
  int count() const { return count_; }
  // False once the directory, the index or a picture could not be written.
  bool ok() const { return ok_; }

 private:
  std::string dir_;
  int count_ = 0;
  bool ok_ = true;
};

// Writes an image as a PNG whose pixels are exactly the palette colours.
// False when the file cannot be written.
bool write_png(const std::string& path, const Image& image);

// The graphics kit. Coordinates are pixels of the active page; drawing
// operations work relative to the viewport and are clipped to it when
// clipping is on.
class Graphics {
 public:
  explicit Graphics(Backend& backend);

  // Graphics start: driver 0 (detect), mode 1. graphresult() is 0 on
  // success; grapherrormsg() gives the reason otherwise.
  void initgraph(int driver, int mode, std::string_view path);
  int graphresult() const { return result_; }
  std::string grapherrormsg(int code) const;
  // Clears both pages and restores the default state: page 0 active and
  // shown, full-screen clipped viewport, colour 15, solid fill in 15, text
  // size 1, position (0, 0).
  void setgraphmode(int mode);
  void closegraph();

  int getmaxx() const { return kWidth - 1; }
  int getmaxy() const { return kHeight - 1; }
  void getaspectratio(int& xasp, int& yasp) const;

  // Pages other than 0 and 1 are ignored. Showing a page presents it.
  void setactivepage(int page);
  void setvisualpage(int page);
  int activepage() const { return active_; }
  int visualpage() const { return visual_; }

  // A rectangle off the screen or inside out is ignored; otherwise the
  // position moves to the viewport's (0, 0).
  void setviewport(int left, int top, int right, int bottom, int clip);
  // Colour 0 over the viewport rectangle of the active page; position (0, 0).
  void clearviewport();
  // Colour 0 over the whole active page; position (0, 0); viewport kept.
  void cleardevice();

  void setcolor(int colour);
  int getcolor() const { return colour_; }
  void putpixel(int x, int y, int colour);
  // Viewport-relative like drawing, but not clipped; 0 off the page.
  int getpixel(int x, int y) const;
  // Bresenham, both end points drawn; a line and its reverse are the same.
  void line(int x1, int y1, int x2, int y2);
  void rectangle(int left, int top, int right, int bottom);

  void setfillstyle(int pattern, int colour);
  // 4-connected from the seed over every pixel not of the border colour
  // (within the viewport when clipping is on), each reached pixel painted
  // once: pattern bit set -> fill colour, clear -> 0. Patterns are aligned
  // to the page, not the viewport. A seed on a border pixel fills nothing.
  void floodfill(int x, int y, int border);

  void moveto(int x, int y);
  int getx() const { return cx_; }
  int gety() const { return cy_; }
  // font 0 (8 x 8 bitmap), direction 0 (horizontal), size 1 or 2 (any
  // size is clamped to 1..10, each glyph pixel a size x size block).
  void settextstyle(int font, int direction, int size);
  // Text with its top-left corner at the position, in the current colour;
  // the position moves right by textwidth(text).
  void outtext(std::string_view text);
  // The same at (x, y); the position stays.
  void outtextxy(int x, int y, std::string_view text);
  int textheight(std::string_view text) const;
  int textwidth(std::string_view text) const;

  // Keyboard, through the backend (the visual page is presented first).
  bool kbhit();
  int getch();

  const Image& page(int n) const { return pages_[n]; }
  Image& page(int n) { return pages_[n]; }
  const Image& visual() const { return pages_[visual_]; }

 private:
  Rect clip_rect() const;

  Backend& backend_;
  Image pages_[kPages];
  int result_ = 0;
  std::string error_;
  int active_ = 0, visual_ = 0;
  int vp_left_ = 0, vp_top_ = 0, vp_right_ = kWidth - 1, vp_bottom_ = kHeight - 1;
  bool clip_ = true;
  int colour_ = 15;
  int fill_pattern_ = 1, fill_colour_ = 15;
  int cx_ = 0, cy_ = 0;
  int text_size_ = 1;
  bool open_ = false;
};

}  // namespace gfx
