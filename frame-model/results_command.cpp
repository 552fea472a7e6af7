/*
 * Adds the "results" subcommand to the command line. CLI11 fills a ResultsRequest from the options
 * and then runs the callback, which passes it to run_results and leaves the exit status in the
 * caller's CommandResult.
 */
#include <iostream>
#include <memory>

#include "frame-model/commands.h"
#include "frame-model/model_error.h"
#include "frame-model/results_job.h"

namespace frame_model {

void add_results_command(CLI::App& app, CommandResult& result) {
  CLI::App* cmd = app.add_subcommand(
      "results",
      "Read a frame report back in the model's names: joint displacements, support reactions, "
      "equilibrium, member end forces (exit 2 when the numbers must not be trusted)");
  // Options are bound to these fields by reference and the callback runs after this function has
  // returned, so the callback's shared copy keeps the request alive. `result` is captured by
  // reference and must outlive the parsing.
  auto request = std::make_shared<ResultsRequest>();
  cmd->add_option("MODEL", request->model_path, "the model file (TOML)")->required();
  cmd->add_option(
      "REPORT", request->report_path,
      "the frame report VORLP0.RES, with the map file next to it (default: where \"deck\" writes)");
  cmd->add_option("--case", request->case_name, "the load case (needed when the model has several)");
  cmd->add_option("--csv", request->csv_dir,
                  "write joints.csv, reactions.csv, members.csv, equilibrium.csv there");
  cmd->add_option("--json", request->json_path, "write the results as one JSON file");
  cmd->callback([&result, request] {
    try {
      result.status = run_results(*request, std::cout);
    } catch (const std::exception& error) {
      std::cerr << "frame-model: " << error.what() << "\n";
      // Status 1 means that the run failed, as distinct from 2, where results were printed but
      // cannot be relied on.
      result.status = 1;
    }
  });
}

}  // namespace frame_model
