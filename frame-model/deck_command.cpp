/*
 * Registers the "deck" subcommand, whose callback runs the job once the command line has been
 * parsed and turns its outcome into status 0 or 1.
 */
#include <iostream>

#include "frame-model/commands.h"
#include "frame-model/deck_job.h"
#include "frame-model/model_error.h"

namespace frame_model {

void add_deck_command(CLI::App& app, CommandResult& result) {
  CLI::App* deck =
      app.add_subcommand("deck", "Write VORLP0.DAT and its map file for every load case of a model");
  // The callback runs after this function has returned, so the option values live in shared
  // storage that it co-owns. The result is held by reference and must outlive parsing.
  auto model_path = std::make_shared<std::string>();
  auto out_dir = std::make_shared<std::string>(".");
  deck->add_option("MODEL", *model_path, "the model file (TOML)")->required();
  deck->add_option("-o,--output", *out_dir,
                   "the folder for the deck(s); one folder per case with several cases")
      ->capture_default_str();
  deck->callback([&result, model_path, out_dir] {
    try {
      run_deck(*model_path, *out_dir, std::cout, std::cerr);
      result.status = 0;
    } catch (const ModelError& error) {
      std::cerr << "frame-model: " << error.what() << "\n";
      result.status = 1;
    } catch (const std::exception& error) {
      std::cerr << "frame-model: " << error.what() << "\n";
      result.status = 1;
    }
  });
}

}  // namespace frame_model
