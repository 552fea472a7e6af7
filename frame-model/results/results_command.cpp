/*
 * Declares the results subcommand and its options, and runs the job with its output sent to the
 * console.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "frame-model/commands.h"
#include "frame-model/results/results_job.h"

namespace frame_model {

// The options are bound to the fields of o and filled in during parsing, so o has to outlive the
// parse. Only MODEL is required.
CLI::App* setup_results(CLI::App& app, ResultsRequest& o) {
  CLI::App* cmd = app.add_subcommand(
      "results",
      "Read a frame report back in the model's names: joint displacements, support reactions, "
      "equilibrium, member end forces (exit 2 when the numbers must not be trusted)");
  cmd->add_option("MODEL", o.model_path, "the model file (TOML)")->required();
  cmd->add_option(
      "REPORT", o.report_path,
      "the frame report VORLP0.RES, with the map file next to it (default: where \"deck\" writes)");
  cmd->add_option("--case", o.case_name, "the load case (needed when the model has several)");
  cmd->add_option("--csv", o.csv_dir, "write joints.csv, reactions.csv, members.csv, equilibrium.csv there");
  cmd->add_option("--json", o.json_path, "write the results as one JSON file");
  return cmd;
}

// Passing a stream selects the other overload, which does the work.
int run_results(const ResultsRequest& o) { return run_results(o, std::cout); }

}  // namespace frame_model
