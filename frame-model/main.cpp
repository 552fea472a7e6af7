// frame-model: frame decks from joints and members, checks of any deck, the
// results of a solved deck in the model's names, pictures, the whole way
// from a model to frame's results in one run, and the model solved by the
// companion library's engine: statically, to second order, its critical
// loads and its natural modes.
#include <CLI/CLI.hpp>

#include "companion/program.h"
#include "frame-model/commands.h"

int main(int argc, char** argv) {
  using namespace frame_model;
  CLI::App app{"frame-model: frame decks (VORLP0.DAT) from a model of joints and members", "frame-model"};
  app.require_subcommand(1);
  DeckOptions deck;
  CheckOptions check;
  ResultsRequest results;
  DrawRequest draw;
  RunRequest run;
  SolveRequest solve;
  BuckleRequest buckle;
  ModalRequest modes;
  const CLI::App* deck_command = setup_deck(app, deck);
  const CLI::App* check_command = setup_check(app, check);
  const CLI::App* results_command = setup_results(app, results);
  const CLI::App* draw_command = setup_draw(app, draw);
  const CLI::App* solve_command = setup_solve(app, solve);
  const CLI::App* buckle_command = setup_buckle(app, buckle);
  const CLI::App* modes_command = setup_modes(app, modes);
  setup_run(app, run);
  return companion::run_program("frame-model", app, argc, argv, [&] {
    if (deck_command->parsed()) return run_deck(deck);
    if (check_command->parsed()) return run_check(check);
    if (results_command->parsed()) return run_results(results);
    if (draw_command->parsed()) return run_draw(draw);
    if (solve_command->parsed()) return run_solve(solve);
    if (buckle_command->parsed()) return run_buckle(buckle);
    if (modes_command->parsed()) return run_modes(modes);
    return run_run(run);
  });
}
