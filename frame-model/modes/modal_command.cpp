/*
 * Defines the buckle and modes subcommands and hands their requests to the runners of modal_job.
 * Each setup function binds its options to fields of the caller's request, which parsing fills
 * later, so the request must outlive the parse. The short run functions then pass that request on
 * with the standard streams.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "frame-model/commands.h"
#include "frame-model/modes/modal_job.h"

namespace frame_model {
namespace {

// A BuckleRequest arrives here as its ModalRequest base, so both subcommands fill the same fields.
// The help shows the defaults the request holds at this moment: 1 mode and 11 stations unless the
// caller changed them.
void add_modal_options(CLI::App* cmd, ModalRequest& o, const char* json_what) {
  cmd->add_option("MODEL", o.model_path, "the model file (TOML)")->required();
  cmd->add_option("--modes", o.modes, "the number of lowest modes")->capture_default_str();
  cmd->add_option("--json", o.json_path,
                  std::string("write ") + json_what + " as JSON to this file (-: to the standard output)");
  cmd->add_option("--csv", o.csv_dir,
                  "write them as CSV files into this folder, the mode shapes with stations");
  cmd->add_option("--stations", o.stations,
                  "equally spaced stations along each member in the CSV mode shapes, ends included (0: none)")
      ->capture_default_str();
}

}  // namespace

CLI::App* setup_buckle(CLI::App& app, BuckleRequest& o) {
  CLI::App* cmd = app.add_subcommand(
      "buckle", "Elastic critical load factors of a load case and their mode shapes, with effective lengths");
  add_modal_options(cmd, o, "the factors and mode shapes");
  // Parsing accepts --case and --combination together; load_set_of refuses the pair later.
  cmd->add_option("--case", o.case_name, "the load case that grows (default: the model's only load set)");
  cmd->add_option("--combination", o.combination_name, "or the combination that grows");
  return cmd;
}

int run_buckle(const BuckleRequest& o) { return run_buckle(o, std::cout, std::cerr); }

CLI::App* setup_modes(CLI::App& app, ModalRequest& o) {
  CLI::App* cmd = app.add_subcommand(
      "modes", "Natural frequencies and mode shapes from the members' density and the joints' masses");
  add_modal_options(cmd, o, "the frequencies, participation and mode shapes");
  return cmd;
}

int run_modes(const ModalRequest& o) { return run_modes(o, std::cout, std::cerr); }

}  // namespace frame_model
