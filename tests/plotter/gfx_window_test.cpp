// The window back end under the offscreen video driver: keys from pushed
// events, the picture in the window, and refusal without a video device.
#ifdef PLOTTER_HAVE_SDL
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "plotter/gfx.h"

namespace {

void push_key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

void push_text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void push_window_event(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  SDL_PushEvent(&e);
}

SDL_Window* plotter_window() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::strcmp(SDL_GetWindowTitle(w), "plotter") == 0)
      return w;
  return nullptr;
}

// One pixel of what the window shows, 0xRRGGBB.
std::uint32_t window_pixel(int x, int y) {
  SDL_Renderer* renderer = SDL_GetRenderer(plotter_window());
  SDL_Rect one{x, y, 1, 1};
  std::uint32_t pixel = 0;
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4);
  return pixel & 0xFFFFFF;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
  void open(std::string keys = "", int zoom = 1) {
    backend = gfx::make_window_backend(std::move(keys), zoom);
    ASSERT_NE(backend, nullptr);
    std::string reason;
    ASSERT_TRUE(backend->open(reason)) << reason;
  }
  void TearDown() override {
    if (backend) backend->close();
  }
  std::vector<int> read_keys(int n) {
    std::vector<int> keys;
    for (int i = 0; i < n; ++i) keys.push_back(backend->read_key());
    return keys;
  }
  std::unique_ptr<gfx::Backend> backend;
};

struct KeyCase {
  std::string name;
  std::function<void()> push;
  std::vector<int> keys;
};

std::string key_case_name(const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

class WindowKeys : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

// Read through the graphics kit's key routines, as the plotter reads them.
TEST_P(WindowKeys, pushed_events_give_the_key_codes) {
  open();
  gfx::Graphics g(*backend);
  GetParam().push();
  std::vector<int> keys;
  while (g.kbhit()) keys.push_back(g.getch());
  EXPECT_EQ(keys, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeys,
    ::testing::Values(
        // A printable key sends a key-down and a text event; only the text
        // counts, so Shift and the layout decide the character.
        KeyCase{"printable_key", [] { push_key(SDLK_p); push_text("p"); }, {'p'}},
        KeyCase{"shifted_printable_key", [] { push_key(SDLK_p); push_text("P"); }, {'P'}},
        KeyCase{"typed_number", [] { push_text("-1.5e3"); }, {'-', '1', '.', '5', 'e', '3'}},
        KeyCase{"enter_backspace_escape",
                [] { push_key(SDLK_RETURN); push_key(SDLK_KP_ENTER); push_key(SDLK_BACKSPACE); push_key(SDLK_ESCAPE); },
                {13, 13, 8, 27}},
        KeyCase{"cursor_keys_are_extended",
                [] { push_key(SDLK_UP); push_key(SDLK_DOWN); push_key(SDLK_LEFT); push_key(SDLK_RIGHT); },
                {0, 72, 0, 80, 0, 75, 0, 77}},
        KeyCase{"paging_and_editing_keys_are_extended",
                [] {
                  for (SDL_Keycode k : {SDLK_HOME, SDLK_END, SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_INSERT, SDLK_DELETE})
                    push_key(k);
                },
                {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
        KeyCase{"function_keys_are_extended",
                [] { push_key(SDLK_F1); push_key(SDLK_F10); },
                {0, 59, 0, 68}},
        KeyCase{"russian_letters_in_their_single_byte_codes",
                [] { push_text("\xD0\x96\xD1\x8F"); },  // Ж я
                {0x86, 0xEF}},
        KeyCase{"keys_without_a_code_are_dropped",
                [] { push_key(SDLK_LSHIFT); push_key(SDLK_CAPSLOCK); push_text("\xE2\x82\xAC"); },
                {}}),
    key_case_name);

TEST_F(WindowTest, scripted_keys_come_before_the_keyboard) {
  open("s\r");
  push_text("x");
  std::vector<int> keys;
  while (backend->key_waiting()) keys.push_back(backend->read_key());
  EXPECT_EQ(keys, (std::vector<int>{'s', 13, 'x'}));
}

TEST_F(WindowTest, key_waiting_does_not_block_when_no_key_is_there) {
  open();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  EXPECT_FALSE(backend->key_waiting());
}

TEST_F(WindowTest, window_shows_the_presented_page_scaled_by_the_zoom) {
  open("", 2);
  int w = 0, h = 0;
  SDL_GetWindowSize(plotter_window(), &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 960);
  gfx::Image page;
  page.at(3, 4) = 12;
  page.at(639, 479) = 15;
  backend->present(page);
  EXPECT_EQ(window_pixel(6, 8), 0xFF5555u);
  EXPECT_EQ(window_pixel(7, 9), 0xFF5555u);
  EXPECT_EQ(window_pixel(8, 8), 0x000000u);
  EXPECT_EQ(window_pixel(1279, 959), 0xFFFFFFu);
}

TEST_F(WindowTest, an_exposed_window_is_drawn_again) {
  open();
  gfx::Image page;
  page.at(10, 10) = 14;
  backend->present(page);
  SDL_Renderer* renderer = SDL_GetRenderer(plotter_window());
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  ASSERT_EQ(window_pixel(10, 10), 0x000000u);
  push_window_event(SDL_WINDOWEVENT_EXPOSED);
  backend->key_waiting();
  EXPECT_EQ(window_pixel(10, 10), 0xFFFF55u);
}

TEST(WindowOpen, without_a_video_device_open_fails_with_the_reason) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  auto backend = gfx::make_window_backend("", 1);
  ASSERT_NE(backend, nullptr);
  std::string reason;
  EXPECT_FALSE(backend->open(reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_TRUE(gfx::window_support_built());
}

TEST(WindowClose, closing_the_window_ends_the_program_with_status_0) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  EXPECT_EXIT(
      {
        auto backend = gfx::make_window_backend("", 1);
        std::string reason;
        if (!backend->open(reason)) std::exit(3);
        push_window_event(SDL_WINDOWEVENT_CLOSE);
        backend->read_key();
        std::exit(4);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
#endif
