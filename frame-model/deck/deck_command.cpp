/*
 * Ties the deck subcommand to its job: parsing writes straight into the caller's DeckOptions,
 * which must therefore live until the command has run.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "frame-model/commands.h"
#include "frame-model/deck/deck_job.h"

namespace frame_model {

CLI::App* setup_deck(CLI::App& app, DeckOptions& o) {
  CLI::App* deck =
      app.add_subcommand("deck", "Write VORLP0.DAT and its map file for every load case of a model");
  deck->add_option("MODEL", o.model_path, "the model file (TOML)")->required();
  deck->add_option("-o,--output", o.out_dir,
                   "the folder for the deck(s); one folder per case with several cases")
      ->capture_default_str();
  return deck;
}

int run_deck(const DeckOptions& o) {
  // Calls the overload with streams from deck_job.h; an exception passes through, so 0 is returned
  // only after success.
  run_deck(o.model_path, o.out_dir, std::cout, std::cerr);
  return 0;
}

}  // namespace frame_model
