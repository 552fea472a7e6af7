// The subcommands of frame-model, one per stage folder: each is a struct of
// its options, a setup that registers them on the command line, and a run
// of its stages that returns the exit status. main only parses and runs the
// chosen one (companion/program.h).
#pragma once
#include <string>

#include "frame-model/draw/draw_job.h"
#include "frame-model/results/results_job.h"
#include "frame-model/run/run_job.h"
#include "frame-model/solve/solve_job.h"

namespace CLI {
class App;
}

namespace frame_model {

struct DeckOptions {
  std::string model_path;
  std::string out_dir = ".";
};
CLI::App* setup_deck(CLI::App& app, DeckOptions& options);
int run_deck(const DeckOptions& options);

struct CheckOptions {
  std::string deck_path;
};
CLI::App* setup_check(CLI::App& app, CheckOptions& options);
int run_check(const CheckOptions& options);

CLI::App* setup_results(CLI::App& app, ResultsRequest& options);
int run_results(const ResultsRequest& options);

CLI::App* setup_draw(CLI::App& app, DrawRequest& options);
int run_draw(const DrawRequest& options);

CLI::App* setup_run(CLI::App& app, RunRequest& options);
int run_run(const RunRequest& options);

CLI::App* setup_solve(CLI::App& app, SolveRequest& options);
int run_solve(const SolveRequest& options);

}  // namespace frame_model
