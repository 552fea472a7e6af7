// The window back end: the visual page in a window, scaled by an integer
// zoom, and the keyboard as the key routines deliver it. Printable
// characters come from text input events (so Shift and the keyboard layout
// are honoured), every other key from key-down events; cursor and function
// keys arrive as 0 followed by their second code.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "plotter/gfx.h"
#include "recio/cp866.h"

namespace gfx {

namespace {

constexpr int kEnter = 13;
constexpr Uint32 kIdlePollMs = 1;

// Second codes of the extended keys.
int extended_code(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return 72;
    case SDLK_DOWN: return 80;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_HOME: return 71;
    case SDLK_END: return 79;
    case SDLK_PAGEUP: return 73;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    case SDLK_F11: return 133;
    case SDLK_F12: return 134;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return 59 + (key - SDLK_F1);
  return -1;
}

// Single-byte codes of the control keys.
int control_code(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kEnter;
    case SDLK_BACKSPACE: return 8;
    case SDLK_ESCAPE: return 27;
    case SDLK_TAB: return 9;
    default: return -1;
  }
}

// One character of UTF-8 text as a single byte: printable ASCII as is, the
// other characters of CP866 in their codes, -1 for anything else.
int byte_of(std::uint32_t code_point) {
  if (code_point < 32 || code_point == 127) return -1;
  return recio::cp866_byte(code_point);
}

std::vector<int> text_bytes(const char* utf8) {
  std::vector<int> bytes;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    std::uint32_t cp = *s;
    int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
    if (extra) cp &= 0x3F >> extra;
    ++s;
    for (; extra > 0 && (*s & 0xC0) == 0x80; --extra, ++s) cp = cp << 6 | (*s & 0x3F);
    if (const int b = byte_of(cp); b >= 0) bytes.push_back(b);
  }
  return bytes;
}

// A driver that shows nothing (offscreen, dummy) is taken only when asked
// for by name: SDL falls back to it when there is no display, and a window
// nobody sees would wait for keys for ever.
bool invisible_driver_not_asked_for() {
  const char* current = SDL_GetCurrentVideoDriver();
  if (!current) return true;
  const std::string name = current;
  if (name != "offscreen" && name != "dummy") return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !asked || SDL_strcasecmp(asked, current) != 0;
}

// The display libraries SDL tries in turn write their own complaints to the
// standard error while it looks for a display ("XDG_RUNTIME_DIR is invalid"),
// next to the program's one clear message about it; SDL's own reason is kept
// in SDL_GetError. The error stream is quiet while the video part starts.
int start_video_quietly() {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  const int status = SDL_InitSubSystem(SDL_INIT_VIDEO);
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (null >= 0) close(null);
  return status;
}

// The largest integer factor at which the page fits the display, at least 1.
int fitting_zoom() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kWidth, usable.h / kHeight));
}

class WindowBackend : public Backend {
 public:
  WindowBackend(std::string keys, int zoom) : zoom_(zoom) {
    for (const char c : keys) keys_.push_back(static_cast<unsigned char>(c));
  }
  ~WindowBackend() override { close(); }

  // Interrupts keep their usual effect: only closing the window is taken as
  // the end of the program.
  bool open(std::string& reason) override {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (start_video_quietly() != 0) {
      reason = SDL_GetError();
      return false;
    }
    if (invisible_driver_not_asked_for()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      reason = "no display to open a window on; plotter --headless works without one";
      return false;
    }
    if (!create_window()) {
      reason = SDL_GetError();
      close();
      return false;
    }
    SDL_StartTextInput();
    shown_valid_ = false;
    return true;
  }

  void present(const Image& visual) override {
    if (!window_) return;
    pump_events();
    if (shown_valid_ && visual.pixels == shown_.pixels) return;
    shown_ = visual;
    shown_valid_ = true;
    redraw();
  }

  // With no key there the test gives up the processor for a millisecond:
  // polling loops such as the blinking cursor then neither spin the
  // processor nor blink faster than the eye can follow.
  bool key_waiting() override {
    if (keys_.empty() && window_) pump_events();
    if (keys_.empty() && window_) SDL_Delay(kIdlePollMs);
    return !keys_.empty();
  }

  // With the window closed and no key left, a wait would never end: the
  // read gives Enter.
  int read_key() override {
    SDL_Event event;
    while (keys_.empty() && window_ && SDL_WaitEvent(&event)) handle(event);
    if (keys_.empty()) return kEnter;
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }

  void close() override {
    if (!video_) return;
    SDL_StopTextInput();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_ = false;
  }

 private:
  bool create_window() {
    video_ = true;
    const int factor = zoom_ > 0 ? zoom_ : fitting_zoom();
    window_ = SDL_CreateWindow("plotter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * factor,
                               kHeight * factor, SDL_WINDOW_SHOWN);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    return texture_ != nullptr;
  }

  // Palette colours into the texture, the texture over the whole window.
  void redraw() {
    if (!shown_valid_) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < shown_.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < shown_.width; ++x) row[x] = palette_rgb(shown_.at(x, y));
    }
    SDL_UnlockTexture(texture_);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void pump_events() {
    SDL_Event event;
    while (window_ && SDL_PollEvent(&event)) handle(event);
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: end_program();
      case SDL_WINDOWEVENT: handle_window_event(event.window); break;
      case SDL_TEXTINPUT:
        for (const int b : text_bytes(event.text.text)) keys_.push_back(b);
        break;
      case SDL_KEYDOWN: queue_key(event.key.keysym.sym); break;
      default: break;
    }
  }

  void handle_window_event(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_CLOSE) end_program();
    if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw();
  }

  void queue_key(SDL_Keycode key) {
    if (const int c = control_code(key); c >= 0) {
      keys_.push_back(c);
    } else if (const int e = extended_code(key); e >= 0) {
      keys_.push_back(0);
      keys_.push_back(e);
    }
  }

  // Closing the window ends the program the way its last key does.
  [[noreturn]] void end_program() {
    close();
    throw WindowClosed{};
  }

  int zoom_;
  std::deque<int> keys_;
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Image shown_;
  bool shown_valid_ = false;
};

}  // namespace

std::unique_ptr<Backend> make_window_backend(std::string scripted_keys, int zoom) {
  return std::make_unique<WindowBackend>(std::move(scripted_keys), zoom);
}

bool window_support_built() { return true; }

}  // namespace gfx
