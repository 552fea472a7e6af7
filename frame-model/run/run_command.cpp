/*
 * Ties the options of the run subcommand to a RunRequest and starts the job on the standard
 * streams.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "frame-model/commands.h"
#include "frame-model/run/run_job.h"

namespace frame_model {

// The options hold references into o and fill it when the command line is parsed, so o must
// outlive the parsing.
CLI::App* setup_run(CLI::App& app, RunRequest& o) {
  CLI::App* cmd = app.add_subcommand(
      "run",
      "Write the deck of every load case, run frame on each, and read each report back: one summary line "
      "per case (exit 2 when the numbers of a case must not be trusted)");
  cmd->add_option("MODEL", o.model_path, "the model file (TOML)")->required();
  // The default shown in the help is o.out_dir as it stands at this call.
  cmd->add_option("-o,--output", o.out_dir,
                  "the folder for the deck(s) and reports; one folder per case with several cases")
      ->capture_default_str();
  cmd->add_flag("--csv", o.csv, "write joints.csv, reactions.csv, members.csv, equilibrium.csv beside each report");
  cmd->add_flag("--json", o.json, "write results.json beside each report");
  return cmd;
}

int run_run(const RunRequest& o) { return run_model(o, std::cout, std::cerr); }

}  // namespace frame_model
