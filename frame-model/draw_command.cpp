/*
 * Registers the "draw" subcommand: parsing fills a DrawRequest, and the callback passes it to
 * run_draw and sets status 0, or 1 with a message when it throws.
 */
#include <iostream>
#include <memory>

#include "frame-model/commands.h"
#include "frame-model/draw_job.h"

namespace frame_model {

void add_draw_command(CLI::App& app, CommandResult& result) {
  CLI::App* cmd = app.add_subcommand(
      "draw", "Draw the frame: members, joints, supports, loads; with a solved report the deformed shape");
  // Shared with the callback, which runs after this function has returned. The options write
  // straight into its fields, and the defaults shown in the help are those fields' initial values.
  auto request = std::make_shared<DrawRequest>();
  auto deformed = std::make_shared<double>(0.0);
  cmd->add_option("MODEL", request->model_path, "the model file (TOML)")->required();
  cmd->add_option("-o,--output", request->output_path, "the picture: .svg, .png or .pdf")
      ->capture_default_str();
  cmd->add_option("--view", request->view, "iso, xy, xz or yz")->capture_default_str();
  cmd->add_option("--case", request->case_name, "the load case whose loads and results are drawn");
  cmd->add_option("--report", request->report_path,
                  "the solved report VORLP0.RES (default: where \"deck\" writes)");
  CLI::Option* scale =
      cmd->add_option("--deformed", *deformed,
                      "magnification of the displacements (default: the largest is a tenth of "
                      "the frame's size)");
  cmd->callback([&result, request, deformed, scale] {
    // The option's count tells a given 0 from no option at all: "--deformed 0" is passed on as 0,
    // while without the option the request keeps its own initial value.
    if (scale->count()) request->deformed = *deformed;
    try {
      run_draw(*request, std::cout);
      result.status = 0;
    } catch (const std::exception& error) {
      std::cerr << "frame-model: " << error.what() << "\n";
      result.status = 1;
    }
  });
}

}  // namespace frame_model
