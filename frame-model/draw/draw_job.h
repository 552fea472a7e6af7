// frame-model draw: model file (and, when there, its solved report, or with
// --solve the engine's solution, or with --buckle or --vibration one of its
// mode shapes) -> picture file in SVG, PNG or PDF.
#pragma once
#include <optional>
#include <ostream>
#include <string>

namespace frame_model {

struct DrawRequest {
  std::string model_path;
  std::string output_path = "frame.svg";
  std::string view = "iso";
  std::string case_name;           // the loads and results of this case
  std::string report_path;         // empty: the report where "deck" writes, if it is there
  std::optional<double> deformed;  // magnification of the displacements
  bool solve = false;              // the engine's solution instead of frame's report
  std::string combination_name;    // with solve: this combination
  std::string diagram;             // with solve: N Vy Vz T My Mz along the members
  bool axes = false;               // each member's y' and z'
  bool buckle = false;             // a buckling mode of the case (or combination) instead
  bool vibration = false;          // or a vibration mode
  int mode = 0;                    // with buckle or vibration: which, from 1 the lowest; 0: not given (1)
  std::string size = "170x120";     // the page, WIDTHxHEIGHT in mm
  bool sheet = false;              // plan, two elevations and the iso view on one page
};

// Writes the picture (temporary file, then renamed). A refusal (an input
// named as the picture, too) writes nothing.
void run_draw(const DrawRequest& request, std::ostream& out);

}  // namespace frame_model
