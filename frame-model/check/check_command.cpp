#include <CLI/CLI.hpp>

#include <iostream>

#include "frame-model/check/deck_check.h"
#include "frame-model/commands.h"
#include "recio/cp866.h"

namespace frame_model {

CLI::App* setup_check(CLI::App& app, CheckOptions& o) {
  CLI::App* check =
      app.add_subcommand("check", "Check any frame deck without running it (exit 1 on a fault)");
  check->add_option("DECK", o.deck_path, "the deck (VORLP0.DAT)")->required();
  return check;
}

int run_check(const CheckOptions& o) {
  const CheckReport report = check_deck(companion::read_frame_deck(o.deck_path));
  for (const std::string& line : report.lines) std::cout << recio::cp866_to_utf8(line) << "\n";
  return report.faults == 0 ? 0 : 1;
}

}  // namespace frame_model
