/*
 * Registers the "check" subcommand, which reads a deck, prints the report as UTF-8 and turns the
 * fault count or an exception into the exit status.
 */
#include <iostream>

#include "frame-model/commands.h"
#include "frame-model/deck_check.h"
#include "frame-model/model_error.h"
#include "recio/cp866.h"

namespace frame_model {

void add_check_command(CLI::App& app, CommandResult& result) {
  CLI::App* check =
      app.add_subcommand("check", "Check any frame deck without running it (exit 1 on a fault)");
  // Shared with the callback, which runs during parsing, after this function has returned. The
  // result is held by reference and must outlive that parse.
  auto deck_path = std::make_shared<std::string>();
  check->add_option("DECK", *deck_path, "the deck (VORLP0.DAT)")->required();
  check->callback([&result, deck_path] {
    try {
      const CheckReport report = check_deck(read_deck(*deck_path));
      for (const std::string& line : report.lines) std::cout << recio::cp866_to_utf8(line) << "\n";
      result.status = report.faults == 0 ? 0 : 1;
    } catch (const std::exception& error) {
      std::cerr << "frame-model: " << error.what() << "\n";
      result.status = 1;
    }
  });
}

}  // namespace frame_model
