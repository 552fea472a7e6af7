// frame-model: frame decks from joints and members, checks of any deck, the
// results of a solved deck in the model's names, pictures, and the whole
// way from a model to its results in one run.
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
  const CLI::App* deck_command = setup_deck(app, deck);
  const CLI::App* check_command = setup_check(app, check);
  const CLI::App* results_command = setup_results(app, results);
  const CLI::App* draw_command = setup_draw(app, draw);
  setup_run(app, run);
  return companion::run_program("frame-model", app, argc, argv, [&] {
    if (deck_command->parsed()) return run_deck(deck);
    if (check_command->parsed()) return run_check(check);
    if (results_command->parsed()) return run_results(results);
    if (draw_command->parsed()) return run_draw(draw);
    return run_run(run);
  });
}
