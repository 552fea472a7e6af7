/*
 * Turns a DrawRequest into a picture file and one line of text saying what was drawn. run_draw
 * refuses contradictory options first, reads the model and its member axes, then takes one of
 * three paths: the engine's solution, a mode shape, or the model with the displacements of a
 * solved report if there is one. Each path gathers a load case, a deformation and the extras, has
 * draw_frame or draw_sheet compose the page, and ends in write_picture before it prints its line.
 */
#include "frame-model/draw/draw_job.h"

#include <filesystem>

#include "companion/canvas/cairo_canvas.h"
#include "companion/error.h"
#include "companion/io/staged_outputs.h"
#include "frame-model/check/model_checks.h"
#include "frame-model/deck/numbering.h"
#include "frame-model/draw/frame_picture.h"
#include "frame-model/draw/mode_drawing.h"
#include "frame-model/draw/solved_drawing.h"
#include "frame-model/model/toml_reader.h"
#include "frame-model/results/results_job.h"
#include "frame-model/results/solver_indicator.h"

namespace frame_model {
namespace fs = std::filesystem;
namespace {

// The result points into model.cases and is good only while the model lives. A name that matches
// nothing is refused, so null means that no name was given, never a misspelt one.
const LoadCase* case_to_draw(const Model& model, const std::string& name) {
  for (const LoadCase& c : model.cases)
    if (c.name == name || (name.empty() && model.cases.size() == 1)) return &c;
  if (name.empty()) return nullptr;  // several cases and none chosen: no loads
  throw companion::Refusal("the model has no load case \"" + name + "\"");
}

// The members' end displacements and the joints' translations, by the
// model's member and joint order.
Deformation deformation_of(const Model& model, const CaseResults& c) {
  Deformation d;
  d.case_name = c.map.case_name;
  d.member_u.resize(model.members.size());
  for (const MapMember& mm : c.map.members)
    for (std::size_t m = 0; m < model.members.size(); ++m) {
      // Map and model members are paired by name, not by position, because deformed_axis later
      // indexes member_u in the model's order.
      if (model.members[m].name != mm.name) continue;
      // Codes count the entries of PVEC from 1, and 0 marks a component without one, drawn as not
      // moved: code 7 reads PVEC[6], code 0 gives 0.0.
      for (std::size_t p = 0; p < 12; ++p)
        d.member_u[m][p] = mm.codes[p] ? c.report.PVEC[static_cast<std::size_t>(mm.codes[p] - 1)] : 0.0;
    }
  for (const Six& u : c.results.joint_u) d.joint_u.push_back({u[0], u[1], u[2]});
  return d;
}

// The drawing paths lean on these refusals: run_draw tests solve before the modes, so --solve with
// --buckle would otherwise draw the solution and drop the mode without a word.
void check_request(const DrawRequest& request) {
  // Written as "not greater than 0" so that NaN is refused along with zero and negative values.
  // Infinity passes here and is refused once the points are mapped to the page.
  if (request.deformed && !(*request.deformed > 0))
    throw companion::Refusal("--deformed: the magnification must be a positive number");
  if (request.solve && !request.report_path.empty())
    throw companion::Refusal("--solve and --report: draw the engine's solution or frame's report, not both");
  if (!request.solve && !request.diagram.empty())
    throw companion::Refusal("--diagram needs --solve: the forces along the members come from the engine");
  const bool mode = request.buckle || request.vibration;
  if (request.mode != 0 && !mode)
    throw companion::Refusal("--mode needs --buckle or --vibration: the kind of mode");
  if (request.buckle && request.vibration)
    throw companion::Refusal("--buckle and --vibration: draw one kind of mode, not both");
  if (mode && (request.solve || !request.report_path.empty() || !request.diagram.empty()))
    throw companion::Refusal(
        "--buckle and --vibration draw a mode shape alone: not with --solve, --report or --diagram");
  if (request.vibration && !(request.case_name.empty() && request.combination_name.empty()))
    throw companion::Refusal(
        "--vibration: the modes have no load case; --case and --combination are for --buckle");
  if (!request.solve && !request.buckle && !request.combination_name.empty())
    throw companion::Refusal("--combination needs --solve or --buckle: frame solves cases only");
}

// What the mechanism test says of a structure that frame's single
// precision solves badly (its report drawn), as the deck command warns.
std::string single_precision_warning(const Model& model, const std::vector<Axes>& axes) {
  int input_JH = 0;
  return check_not_mechanism(model, choose_numbering(model, input_JH), axes);
}

std::string views_said(const DrawRequest& request, View view) {
  return request.sheet ? "plan, elevations and iso view" : std::string("view ") + view_name(view);
}

// The picture is rendered while the arguments are evaluated, before write_outputs is entered, so a
// rendering that throws leaves no file. inputs names the files the picture was made from, which it
// must not replace.
void write_picture(const DrawRequest& request, const companion::ImageKind kind, const FramePicture& picture,
                   const std::vector<fs::path>& inputs) {
  companion::write_outputs({{request.output_path, companion::render_picture(picture.picture, kind)}}, inputs,
                           companion::StagedOutputs::Folders::made);
}

// The engine's solution of the chosen load set: its deformed shape (unless
// only a diagram is asked for), the diagram, the axes of the flexible parts.
void draw_solved(const DrawRequest& request, companion::ImageKind kind, View view, const Model& model,
                 const std::vector<Axes>& axes, std::ostream& out) {
  // solved must live until the picture is drawn, since extras holds pointers to its diagram, axes
  // and reactions.
  const SolvedDrawing solved = solved_drawing(
      model, request.model_path, {request.case_name, request.combination_name, request.diagram}, view);
  // A copy, so that the requested scale can be set. Without --deformed the scale stays empty and
  // frame_scene chooses the magnification.
  Deformation deformation = solved.deformation;
  deformation.scale = request.deformed;
  // "--diagram My" alone shows the undeformed frame with the diagram; adding "--deformed 50" shows
  // both.
  const bool shape = request.diagram.empty() || request.deformed;
  DrawExtras extras{solved.diagram ? &*solved.diagram : nullptr, request.axes, solved.set_name, &solved.axes,
                    companion::parse_page_size(request.size), &solved.reactions};
  const FramePicture picture = request.sheet
                                    ? draw_sheet(model, axes, solved.load_case, shape ? &deformation : nullptr, extras)
                                    : draw_frame(model, axes, solved.load_case, shape ? &deformation : nullptr, view, extras);
  write_picture(request, kind, picture, {request.model_path});
  out << request.output_path << ": " << views_said(request, view) << ", " << solved.set_name;
  if (shape) out << ", deformed shape x " << picture.layout.deformation;
  if (solved.diagram) out << ", " << solved.diagram->quantity << " along the members";
  out << "\n";
}

// A buckling or vibration mode shape, its factor or frequency in the caption.
void draw_mode(const DrawRequest& request, companion::ImageKind kind, View view, const Model& model,
               const std::vector<Axes>& axes, std::ostream& out) {
  const SolvedDrawing drawing = mode_drawing(
      model, request.model_path,
      {request.mode == 0 ? 1 : request.mode, request.buckle, request.case_name, request.combination_name});
  Deformation deformation = drawing.deformation;
  deformation.scale = request.deformed;
  const DrawExtras extras{nullptr, request.axes, drawing.set_name, &drawing.axes,
                          companion::parse_page_size(request.size)};
  const FramePicture picture = request.sheet ? draw_sheet(model, axes, drawing.load_case, &deformation, extras)
                                             : draw_frame(model, axes, drawing.load_case, &deformation, view, extras);
  write_picture(request, kind, picture, {request.model_path});
  out << request.output_path << ": " << views_said(request, view) << ", " << drawing.set_name << ", drawn x "
      << picture.layout.deformation << "\n";
}

}  // namespace

void run_draw(const DrawRequest& request, std::ostream& out) {
  const companion::ImageKind kind = companion::image_kind_for(request.output_path);
  const View view = view_named(request.view);
  check_request(request);
  // Parsed for its errors alone, before the model is read; each drawing path parses it again for
  // the value.
  companion::parse_page_size(request.size);
  const Model model = read_model(request.model_path);
  const std::vector<Axes> axes = check_geometry(model);
  if (request.solve) return draw_solved(request, kind, view, model, axes, out);
  if (request.buckle || request.vibration) return draw_mode(request, kind, view, model, axes, out);
  const LoadCase* load_case = case_to_draw(model, request.case_name);

  std::vector<fs::path> inputs{request.model_path};
  std::optional<Deformation> deformation;
  std::string report_path = request.report_path;
  // The default path depends on the case's name, so with no case chosen it stays empty and only
  // --report can supply one.
  if (report_path.empty() && load_case) report_path = default_report_path(model, load_case->name);
  // A report asked for, by --report or --deformed, is read without first testing that it exists.
  // When nothing was asked, a missing default report just leaves the frame undeformed.
  const bool asked = !request.report_path.empty() || request.deformed;
  if (!report_path.empty() && (asked || fs::exists(report_path))) {
    const CaseResults c =
        read_case_results(model, request.model_path, report_path, load_case ? load_case->name : "");
    if (indicator_trust(c.results.IER) == Trust::meaningless)
      throw companion::Refusal(report_path + ": " + indicator_words(c.map, c.results.IER) +
                               " No deformed shape is drawn.");
    // Report and map count as inputs too, so neither can be named as the picture.
    inputs.insert(inputs.end(), {report_path, map_path_of(report_path)});
    deformation = deformation_of(model, c);
    deformation->scale = request.deformed;
    if (!load_case) load_case = &model.cases.front();
    // With --report and no --case, the map tells whose results these are. The loads must be of
    // that same case, since bending_of also uses them to shape the curve between a member's ends.
    for (const LoadCase& lc : model.cases)
      if (lc.name == c.map.case_name) load_case = &lc;
  } else if (asked) {
    // Reached only by --deformed without --report and without a case: in the other requests that
    // ask for a report the path is not empty.
    throw companion::Refusal("--deformed needs a solved report: no load case chosen (use --case)");
  }
  DrawExtras extras{nullptr, request.axes, "", nullptr, companion::parse_page_size(request.size)};
  if (deformation) extras.warning = single_precision_warning(model, axes);
  const Deformation* shape = deformation ? &*deformation : nullptr;
  const FramePicture picture = request.sheet ? draw_sheet(model, axes, load_case, shape, extras)
                                             : draw_frame(model, axes, load_case, shape, view, extras);
  write_picture(request, kind, picture, inputs);
  out << request.output_path << ": " << views_said(request, view);
  if (deformation)
    out << ", deformed shape of case \"" << deformation->case_name << "\" x " << picture.layout.deformation;
  out << "\n";
}

}  // namespace frame_model
