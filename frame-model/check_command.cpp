#include "frame-model/commands.h"

namespace frame_model {

void add_check_command(CLI::App& app, CommandResult& result) {
  CLI::App* check = app.add_subcommand("check", "Check any frame deck without running it");
  check->callback([&result] { result.status = 1; });
}

}  // namespace frame_model
