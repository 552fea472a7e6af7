// The window back end under the offscreen video driver: keys from pushed
// events, the picture in the window, and refusal without a video device;
// in a build without the window library, its absence.
#ifdef PLOTTER_HAVE_SDL
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "plotter/gfx.h"
#include "tests/plotter/gfx_picture.h"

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

// The offscreen runs render in software: no GL driver is needed, or loaded
// (its own leaks would fail a leak-checked build).
void use_offscreen_software_video() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}
const char* const kOffscreenSoftwareEnv =
    "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0";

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
  void SetUp() override { use_offscreen_software_video(); }
  void open(std::string keys = "", int zoom = 1) {
    backend = gfx::make_window_backend(std::move(keys), zoom);
    ASSERT_NE(backend, nullptr);
    std::string reason;
    ASSERT_TRUE(backend->open(reason)) << reason;
  }
  void TearDown() override {
    if (backend) backend->close();
  }
  std::unique_ptr<gfx::Backend> backend;
};

// One pushed event: a key-down of key, or else a text input of text.
struct Push {
  SDL_Keycode key = 0;
  std::string text;
};
Push down(SDL_Keycode key) { return {key, ""}; }
Push typed(std::string text) { return {0, std::move(text)}; }

struct KeyCase {
  std::string name;
  std::vector<Push> events;
  std::vector<int> keys;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

std::string key_case_name(const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

class WindowKeys : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

// Read through the graphics kit's key routines, as the plotter reads them.
TEST_P(WindowKeys, pushed_events_give_the_key_codes) {
  open();
  gfx::Graphics g(*backend);
  for (const Push& p : GetParam().events) p.key ? push_key(p.key) : push_text(p.text.c_str());
  std::vector<int> keys;
  while (g.kbhit()) keys.push_back(g.getch());
  EXPECT_EQ(keys, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeys,
    ::testing::Values(
        // A printable key sends a key-down and a text event; only the text
        // counts, so Shift and the layout decide the character.
        KeyCase{"printable_key", {down(SDLK_p), typed("p")}, {'p'}},
        KeyCase{"shifted_printable_key", {down(SDLK_p), typed("P")}, {'P'}},
        KeyCase{"typed_number", {typed("-1.5e3")}, {'-', '1', '.', '5', 'e', '3'}},
        KeyCase{"enter_backspace_escape",
                {down(SDLK_RETURN), down(SDLK_KP_ENTER), down(SDLK_BACKSPACE), down(SDLK_ESCAPE)},
                {13, 13, 8, 27}},
        KeyCase{"cursor_keys_are_extended",
                {down(SDLK_UP), down(SDLK_DOWN), down(SDLK_LEFT), down(SDLK_RIGHT)},
                {0, 72, 0, 80, 0, 75, 0, 77}},
        KeyCase{"paging_and_editing_keys_are_extended",
                {down(SDLK_HOME), down(SDLK_END), down(SDLK_PAGEUP), down(SDLK_PAGEDOWN), down(SDLK_INSERT),
                 down(SDLK_DELETE)},
                {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
        KeyCase{"function_keys_are_extended", {down(SDLK_F1), down(SDLK_F10)}, {0, 59, 0, 68}},
        KeyCase{"russian_letters_in_their_single_byte_codes",
                {typed("\xD0\x96\xD1\x8F")},  // Ж я
                {0x86, 0xEF}},
        KeyCase{"keys_without_a_code_are_dropped",
                {down(SDLK_LSHIFT), down(SDLK_CAPSLOCK), typed("\xE2\x82\xAC")},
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

TEST_F(WindowTest, zoom_0_takes_the_largest_factor_that_fits_the_display) {
  open("", 0);
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  const int factor = std::max(1, std::min(usable.w / 640, usable.h / 480));
  int w = 0, h = 0;
  SDL_GetWindowSize(plotter_window(), &w, &h);
  EXPECT_EQ(w, 640 * factor);
  EXPECT_EQ(h, 480 * factor);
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

TEST(WindowOpen, with_no_display_the_invisible_fallback_driver_is_refused) {
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  auto backend = gfx::make_window_backend("", 1);
  std::string reason;
  EXPECT_FALSE(backend->open(reason));
  EXPECT_FALSE(reason.empty());
}

// The back end reports the closed window by throwing WindowClosed from the
// key wait; the run itself turns that into exit status 0 (plotter flow tests).
TEST(WindowClose, closing_the_window_closes_it_and_throws_window_closed) {
  use_offscreen_software_video();
  auto backend = gfx::make_window_backend("", 1);
  std::string reason;
  ASSERT_TRUE(backend->open(reason)) << reason;
  push_window_event(SDL_WINDOWEVENT_CLOSE);
  EXPECT_THROW(backend->read_key(), gfx::WindowClosed);
}

// Whole plotter runs: the window under the offscreen driver and the
// headless mode, with the same file and keys, save the same pictures.
namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Exit status of the plotter run in dir with the given environment and
// arguments; a run that waits for a key nobody sends is stopped after a
// minute (status 124).
int run_plotter(const fs::path& dir, const std::string& env, const std::string& args,
                const std::string& output = "/dev/null") {
  const std::string command = "cd '" + dir.string() + "' && env " + env + " timeout 60 '" + PLOTTER_EXE +
                              "' " + args + " </dev/null >'" + output + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct SameRun {
  std::string name, plot_file, keys;
};

void PrintTo(const SameRun& r, std::ostream* os) { *os << r.name; }

std::string same_run_name(const ::testing::TestParamInfo<SameRun>& info) { return info.param.name; }

class WindowRun : public ::testing::TestWithParam<SameRun> {};

TEST_P(WindowRun, window_pictures_are_identical_to_headless_pictures) {
  const SameRun& run = GetParam();
  const fs::path dir = gfx_test::fresh_dir("window_run_" + run.name);
  std::ofstream(dir / "plot.izo", std::ios::binary) << run.plot_file;
  const std::string args = "--keys '" + run.keys + "' ";
  ASSERT_EQ(run_plotter(dir, "LC_ALL=C.UTF-8", "--headless " + args + "--shots headless plot.izo"), 0);
  ASSERT_EQ(run_plotter(dir, std::string("LC_ALL=C.UTF-8 ") + kOffscreenSoftwareEnv,
                        "--zoom 1 " + args + "--shots window plot.izo"),
            0);
  const std::string index = read_file(dir / "headless" / "index.txt");
  ASSERT_FALSE(index.empty());
  EXPECT_EQ(read_file(dir / "window" / "index.txt"), index);
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(dir / "headless")) {
    if (entry.path().extension() != ".png") continue;
    ++pictures;
    EXPECT_EQ(read_file(dir / "window" / entry.path().filename()), read_file(entry.path()))
        << entry.path().filename();
  }
  EXPECT_GT(pictures, 2);
}

std::string test_data_plot() { return read_file(fs::path(TEST_DATA_DIR) / "plotter" / "VORL1.izo"); }

// The 10 mm square in four triangles with three value sets: an animation.
const char* kAnimatedSquare =
    "5 4 3 0\n1 2 5\n2 3 5\n3 4 5\n4 1 5\n0 10 10 0 5\n0 0 10 10 5\n"
    "0 0 0 0 10\n0 0 0 0 20\n0 0 0 0 30\n";

// Every key the run waits for is scripted (the window would wait for the
// real keyboard after the script): prompts, levels, the print view.
INSTANTIATE_TEST_SUITE_P(Runs, WindowRun,
                         ::testing::Values(SameRun{"levels_bands_and_print_view", test_data_plot(),
                                                   "\\r\\r0.5\\r1\\r\\rp\\r"},
                                           SameRun{"animation", kAnimatedSquare, "\\r5\\r\\r\\r\\r\\r\\r"}),
                         same_run_name);

TEST(WindowRunFails, without_a_display_the_graphics_error_names_the_reason_and_the_headless_option) {
  const fs::path dir = gfx_test::fresh_dir("window_no_display");
  std::ofstream(dir / "plot.izo") << kAnimatedSquare;
  EXPECT_EQ(run_plotter(dir, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR LC_ALL=C.UTF-8",
                        "plot.izo", (dir / "out.txt").string()),
            1);
  const std::string out = read_file(dir / "out.txt");
  EXPECT_NE(out.find(" : no display to open a window on; plotter --headless works without one"),
            std::string::npos)
      << out;
  // The display libraries' own complaints stay out of it.
  EXPECT_EQ(out.find("XDG_RUNTIME_DIR"), std::string::npos) << out;
}

}  // namespace
#else
#include <gtest/gtest.h>

#include "plotter/gfx.h"

TEST(WindowSupport, a_build_without_the_window_library_has_no_window_back_end) {
  EXPECT_FALSE(gfx::window_support_built());
  EXPECT_EQ(gfx::make_window_backend("", 0), nullptr);
}
#endif
