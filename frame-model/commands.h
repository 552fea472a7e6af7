// The subcommands of frame-model. Each registers itself on the command line
// and runs its stages when chosen; main only parses.
#pragma once
#include <CLI/CLI.hpp>

namespace frame_model {

// The exit status of a run: 0 done (or clean), 1 refused or faults found.
// A command's callback stores it here.
struct CommandResult {
  int status = 0;
};

void add_deck_command(CLI::App& app, CommandResult& result);
void add_check_command(CLI::App& app, CommandResult& result);
void add_results_command(CLI::App& app, CommandResult& result);
void add_draw_command(CLI::App& app, CommandResult& result);

}  // namespace frame_model
