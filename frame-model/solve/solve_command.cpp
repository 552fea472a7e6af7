/*
 * Describes the solve subcommand to the command-line parser and passes the filled request on to
 * the job with the standard streams. Setting up solves nothing: the request is filled during
 * parsing, and run_solve() has to be called after that.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "frame-model/commands.h"
#include "frame-model/solve/solve_job.h"

namespace frame_model {

// The options keep references to the members of o, so o must stay alive and in place until parsing
// is over. Defaults shown in the help are the values o holds at this call.
CLI::App* setup_solve(CLI::App& app, SolveRequest& o) {
  CLI::App* cmd = app.add_subcommand(
      "solve",
      "Solve the model in double precision: every load case and combination, forces along the members");
  cmd->add_option("MODEL", o.model_path, "the model file (TOML)")->required();
  cmd->add_option(
      "--json", o.json_path,
      "write the results as JSON to this file (-: to the standard output, instead of the tables)");
  cmd->add_option("--csv", o.csv_dir, "write the results as CSV files into this folder");
  cmd->add_option("--case", o.case_name, "only this load case (JSON: its results object alone)");
  cmd->add_option("--combination", o.combination_name,
                  "only this combination (JSON: its results object alone)");
  cmd->add_option("--stations", o.stations,
                  "equally spaced stations along each member, ends included (0: none), besides the places of "
                  "point loads and extremes")
      ->capture_default_str();
  cmd->add_flag("--summary", o.summary, "one line per load set on the console instead of the tables");
  cmd->add_flag(
      "--legacy", o.legacy,
      "also write the decks and compare frame's single-precision solution of them with the engine's");
  cmd->add_option("--deck-dir", o.deck_dir, "the folder for the decks of --legacy")->capture_default_str();
  return cmd;
}

// This calls the overload that takes streams, not itself.
int run_solve(const SolveRequest& o) { return run_solve(o, std::cout, std::cerr); }

}  // namespace frame_model
