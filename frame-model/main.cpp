// frame-model: frame decks from joints and members, and checks of any deck.
#include <iostream>

#include "frame-model/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"frame-model: frame decks (VORLP0.DAT) from a model of joints and members", "frame-model"};
  app.require_subcommand(1);
  frame_model::CommandResult result;
  frame_model::add_deck_command(app, result);
  frame_model::add_check_command(app, result);
  frame_model::add_results_command(app, result);
  frame_model::add_draw_command(app, result);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // The library throws for a help request too; exit prints the fitting text and gives 0 for
    // help, so help ends with 0 and every other parse error, whatever its own code, with 1.
    const int status = app.exit(error);
    return status == 0 ? 0 : 1;
  }
  return result.status;
}
