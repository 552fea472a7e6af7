// The plotter run: the text-mode phases (file name, reading, links), the
// graphics start, the screens and the end.
#include "plotter/flow.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <optional>

#include "plotter/matr_sw.h"
#include "plotter/readplot.h"
#include "plotter/textcon.h"

namespace plotter {

namespace {

constexpr const char* kAskName = "\n\n\n Введите имя файла исходных данных :";
constexpr const char* kCannotOpen = "\n Невозможно открыть файл : ";
constexpr const char* kReading = "\n Ввод исходных данных ...";
constexpr const char* kLinking = "\n Создание матрицы связи ...";
constexpr const char* kGraphicsError = "\n Ошибка графики : ";
constexpr const char* kNoMemory = "\n Проблема с памятью";
constexpr const char* kNameTooLong = "\n Имя файла длиннее 50 символов : ";
constexpr const char* kCrowdedNode = "\n Узел связан более чем со 100 узлами с большими номерами : ";
// Applies to typed names and to the command line alike, counted in bytes: 50 pass, 51 are refused.
constexpr std::size_t kMaxName = 50;

constexpr int kFailure = 1;

// Stands in for the window when this build has none.
class NoWindowBackend : public gfx::Backend {
 public:
  bool open(std::string& reason) override {
    reason = "this build has no window support (use --headless)";
    return false;
  }
  void present(const gfx::Image&) override {}
  // A key is reported at once and reads as Enter (13), so waiting for one does not block.
  bool key_waiting() override { return true; }
  int read_key() override { return 13; }
  void close() override {}
};

// A message in text mode, a key, the failure status.
int refuse(TextConsole& tc, std::string_view text, std::string_view raw = {}) {
  tc.print(text, raw);
  tc.wait_key();
  return kFailure;
}

std::string file_name(TextConsole& tc, const Options& o) {
  // Exactly one leftover argument is taken as the name; any other number leads to the prompt.
  if (o.rest.size() == 1) return o.rest[0];
  tc.print(kAskName);
  return tc.read_word(kMaxName);
}

bool can_open(const std::string& name, std::ifstream& file) {
  std::error_code ec;
  // Opening a directory as a stream can succeed on some systems and fail only on reading, so it is
  // turned away first. With the error code the test does not throw; a path it cannot examine is
  // left to the open below.
  if (std::filesystem::is_directory(name, ec)) return false;
  file.open(name, std::ios::binary);
  return file.is_open();
}

// Phases 1 to 5: the model read and linked, or the exit status of a refusal.
std::optional<int> text_phases(TextConsole& tc, const Options& o, Model& m) {
  // An empty result means the model is ready for graphics; a value is the exit status, its message
  // already shown and a key waited for.
  tc.clear_screen();
  const std::string name = file_name(tc, o);
  if (name.size() > kMaxName) return refuse(tc, kNameTooLong, name);
  std::ifstream file;
  if (!can_open(name, file)) return refuse(tc, kCannotOpen, name);
  tc.print(kReading);
  std::string message;
  if (!read_plot_file(file, m, message)) return refuse(tc, message);
  file.close();
  tc.print(kLinking);
  // On failure matr_sw leaves here the number of the node to name in the message.
  int crowded = 0;
  if (!matr_sw(m, crowded)) return refuse(tc, kCrowdedNode + std::to_string(crowded));
  return std::nullopt;
}

// Graphics start, the screens, the "end" picture and the close.
int graphics_phases(TextConsole& tc, const recio::Console& con, const Options& o, Model& m,
                    gfx::Backend& backend) {
  // Declared before the session, which keeps a plain pointer to it, and so destroyed after it.
  // Checking it here ends the run before graphics start when the directory cannot be used.
  std::optional<gfx::Shots> shots;
  if (!o.shots_dir.empty()) shots.emplace(o.shots_dir);
  if (shots && !shots->ok()) {
    con.err << "plotter: cannot write pictures in " << o.shots_dir << "\n";
    return kFailure;
  }
  gfx::Graphics g(backend);
  g.initgraph(0, 1, " ");
  // The result is read once and kept, serving both the test and the message text.
  if (const int code = g.graphresult(); code != 0) return refuse(tc, kGraphicsError, g.grapherrormsg(code));
  g.setgraphmode(1);
  Session s(g, shots ? &*shots : nullptr);
  try {
    show_screens(s, m);
  } catch (const std::bad_alloc&) {
    g.closegraph();
    return refuse(tc, kNoMemory);
  }
  // The last picture needs graphics still open. Pictures are checked again after it, so a failed
  // write during the screens still turns the status into 1.
  s.ending();
  g.closegraph();
  if (shots && !shots->ok()) {
    con.err << "plotter: some pictures could not be written in " << o.shots_dir << "\n";
    return kFailure;
  }
  return 0;
}

}  // namespace

std::unique_ptr<gfx::Backend> default_backend(const Options& o, std::string keys) {
  if (o.headless) return gfx::make_headless_backend(std::move(keys));
  return gfx::make_window_backend(std::move(keys), o.zoom);
}

// Runs options, text phases and graphics in that order, each able to end the run with its own
// status. Option errors and help return before any console or back end is made, so they wait for
// no key.
int run_plotter(const std::vector<std::string>& args, const recio::Console& con, bool terminal,
                const BackendFactory& make_backend) {
  Options o;
  std::string error;
  if (!parse_options(args, o, error)) {
    con.err << "plotter: " << error << "\n" << usage_text();
    return kFailure;
  }
  if (o.help) {
    con.out << usage_text();
    return 0;
  }
  TextConsole tc(con, terminal, o.keys);
  Model m;
  try {
    if (const auto status = text_phases(tc, o, m)) return *status;
  } catch (const std::bad_alloc&) {
    return refuse(tc, kNoMemory);
  }
  // The keys are taken only after the text phases have used theirs, so one script serves both
  // modes in sequence.
  std::unique_ptr<gfx::Backend> backend = make_backend(o, tc.take_keys());
  if (!backend) backend = std::make_unique<NoWindowBackend>();
  try {
    return graphics_phases(tc, con, o, m, *backend);
  } catch (const gfx::WindowClosed&) {
    return 0;  // the user closed the window: the end, as after the last key
  }
}

}  // namespace plotter
