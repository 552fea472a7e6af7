#include "frame-model/commands.h"

namespace frame_model {

void add_deck_command(CLI::App& app, CommandResult& result) {
  CLI::App* deck = app.add_subcommand("deck", "Write VORLP0.DAT and its map file for every load case of a model");
  deck->callback([&result] { result.status = 1; });
}

}  // namespace frame_model
