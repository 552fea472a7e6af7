/*
 * Binds the draw subcommand's options to the fields of a DrawRequest and hands the filled request
 * to the job that makes the picture. setup_draw has to run before the command line is parsed and
 * run_draw after it, because CLI11 writes the values into the request while parsing.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "frame-model/commands.h"
#include "companion/canvas/report_page.h"
#include "frame-model/draw/draw_job.h"

namespace frame_model {

// The options keep references to the fields of o, so o must outlive the parsing of app. The
// defaults captured for the help are the values o holds at this call.
CLI::App* setup_draw(CLI::App& app, DrawRequest& o) {
  CLI::App* cmd = app.add_subcommand(
      "draw", "Draw the frame: members, joints, supports, loads; solved, the deformed shape or a diagram");
  cmd->add_option("MODEL", o.model_path, "the model file (TOML)")->required();
  cmd->add_option("-o,--output", o.output_path, "the picture: .svg, .png or .pdf")->capture_default_str();
  CLI::Option* view = cmd->add_option("--view", o.view, "iso, xy, xz or yz")->capture_default_str();
  cmd->add_option("--case", o.case_name, "the load case whose loads and results are drawn");
  cmd->add_option("--report", o.report_path, "the solved report VORLP0.RES (default: where \"deck\" writes)");
  cmd->add_option("--deformed", o.deformed,
                  "magnification of the displacements (default: the largest is a tenth of the frame's size)");
  cmd->add_flag("--solve", o.solve,
                "draw the model solved by the engine (double precision), not frame's report");
  cmd->add_option("--combination", o.combination_name, "with --solve: the combination drawn");
  cmd->add_option("--diagram", o.diagram,
                  "with --solve: N, Vy, Vz, T, My or Mz along the members, extremes written");
  cmd->add_flag("--axes", o.axes, "draw each member's y' and z' (green and blue)");
  cmd->add_flag("--buckle", o.buckle,
                "draw a buckling mode of the load case (--case) or combination (--combination) instead");
  cmd->add_flag("--vibration", o.vibration, "draw a natural vibration mode instead");
  cmd->add_option("--mode", o.mode, "with --buckle or --vibration: the mode drawn, 1 the lowest (default)");
  cmd->add_option("--size", o.size, companion::page_size_help());
  // Only a --view given on the command line clashes with --sheet; the default "iso" does not.
  cmd->add_flag("--sheet", o.sheet, "the plan, the elevations xz and yz and the iso view on one page")
      ->excludes(view);
  return cmd;
}

// Refusals pass through as exceptions; 0 is returned only when the job came back normally.
int run_draw(const DrawRequest& o) {
  run_draw(o, std::cout);
  return 0;
}

}  // namespace frame_model
