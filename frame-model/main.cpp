// frame-model: frame decks from joints and members, checks of any deck, the
// results of a solved deck in the model's names, pictures, the whole way
// from a model to frame's results in one run, and the model solved by the
// companion library's engine.
#include <CLI/CLI.hpp>

#include "companion/blas_threads.h"
#include "companion/program.h"
#include "frame-model/commands.h"

int main(int argc, char** argv) {
  companion::restart_with_one_blas_thread_under_a_memory_limit(argv);
  using namespace frame_model;
  CLI::App app{"frame-model: frame decks (VORLP0.DAT) from a model of joints and members", "frame-model"};
  app.require_subcommand(1);
  DeckOptions deck;
  CheckOptions check;
  ResultsRequest results;
  DrawRequest draw;
  RunRequest run;
  SolveRequest solve;
  const CLI::App* deck_command = setup_deck(app, deck);
  const CLI::App* check_command = setup_check(app, check);
  const CLI::App* results_command = setup_results(app, results);
  const CLI::App* draw_command = setup_draw(app, draw);
  const CLI::App* solve_command = setup_solve(app, solve);
  setup_run(app, run);
  return companion::run_program("frame-model", app, argc, argv, [&] {
    if (deck_command->parsed()) return run_deck(deck);
    if (check_command->parsed()) return run_check(check);
    if (results_command->parsed()) return run_results(results);
    if (draw_command->parsed()) return run_draw(draw);
    if (solve_command->parsed()) return run_solve(solve);
    return run_run(run);
  });
}
