// A whole headless plotter run on the circle example of torsion: mesh screen
// and its print view, a deformation, three isolines with their bands and
// legend, the field print view; once drawing only, once saving every screen
// as a picture as well.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "plotter/flow.h"

namespace {

namespace fs = std::filesystem;

const std::string kKeys = "P\\rS0.00005\\rP\\r\\r20000\\r60000\\r40000\\r\\rP\\r";

// The plot file under a short name (the plotter takes names of at most 50
// characters).
std::string plot_file() {
  static const std::string path = [] {
    const fs::path dir = fs::temp_directory_path() / "bench-plotter";
    fs::create_directories(dir);
    fs::copy_file(fs::path(EXAMPLES_DIR) / "torsion/circle/expected/VORL1.izo", dir / "VORL1.izo",
                  fs::copy_options::overwrite_existing);
    return (dir / "VORL1.izo").string();
  }();
  return path;
}

int run_once(const std::vector<std::string>& extra) {
  std::vector<std::string> args{"--headless", "--keys", kKeys};
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back(plot_file());
  std::istringstream in;
  std::ostringstream out, err;
  const recio::Console con{in, out, err, recio::Charset::utf8};
  return plotter::run_plotter(args, con, false, plotter::default_backend);
}

void BM_headless_run(benchmark::State& state) {
  for (auto _ : state)
    if (run_once({}) != 0) state.SkipWithError("the run failed");
}
BENCHMARK(BM_headless_run)->Unit(benchmark::kMillisecond);

void BM_headless_run_saving_pictures(benchmark::State& state) {
  const std::string dir = (fs::temp_directory_path() / "bench-plotter" / "shots").string();
  for (auto _ : state)
    if (run_once({"--shots", dir}) != 0) state.SkipWithError("the run failed");
  fs::remove_all(dir);
}
BENCHMARK(BM_headless_run_saving_pictures)->Unit(benchmark::kMillisecond);

}  // namespace
