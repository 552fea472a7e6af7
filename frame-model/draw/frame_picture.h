// The picture of a frame on a report page: members with their names, joints
// with theirs, support symbols, load arrows with their values, and with
// results the deformed shape (solid, heavy) over the undeformed one (thin
// grey) with its largest displacement marked, each member bent as its end displacements define (and as
// its member load bends it between held ends), or as a solution along the
// members gives it point by point; on request a diagram of a force along
// the members, and each member's axes y' and z'. A picture value in one of the
// views, rendered by the canvas adapter; every length on the page comes from
// one scale that fits the frame into the page above the legend and the
// caption. Every label goes through the shared placer: coincident ones are
// merged, none is dropped without a numbered mark and a note.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "companion/canvas/picture.h"
#include "companion/canvas/report_page.h"
#include "frame-model/draw/view_projection.h"
#include "frame-model/model/axes.h"
#include "frame-model/model/model.h"

namespace frame_model {

// A point of a member's axis (joint to joint, through its rigid offsets)
// and its displacement there, global.
struct MovedPoint {
  Vec3 at{}, u{};
};

struct Deformation {
  std::vector<std::array<double, 12>> member_u;  // per model member: end displacements, global
  std::vector<Vec3> joint_u;                     // per joint: translations, global
  std::optional<double> scale;                   // magnification; empty: the largest is a tenth of the size
  std::string case_name;
  // Per model member, when a solution along the members gives the shape:
  // its points in order (member_u then unused).
  std::vector<std::vector<MovedPoint>> curves;
  bool mode_shape = false;  // a buckling or vibration mode: its largest translation 1
};

// A quantity along the members, as the picture draws it: each member's
// values at points of its axis, drawn off the member along `side` (a unit
// vector, global) for a positive value.
struct MemberValues {
  std::vector<Vec3> at;
  std::vector<double> value;
  Vec3 side{};
};
struct Diagram {
  std::string quantity;               // "My"
  std::string unit;                   // "kg·cm", or ""
  std::string convention;             // for the legend: "moments on the tension side"
  std::vector<MemberValues> members;  // per model member
};

// What else a picture shows.
struct DrawExtras {
  const Diagram* diagram = nullptr;
  bool axes = false;     // each member's y' and z'
  std::string set_name;  // "combination \"ULS1\"" in the title, instead of the load case's
  const std::vector<Axes>* member_axes = nullptr;  // the axes drawn (default: the model's)
  companion::PageSize page;                        // the report page's size
  const std::vector<JointLoad>* reactions = nullptr;  // at the supports, to draw
  std::string warning;  // for the caption ("the model is nearly a mechanism: ..."), or empty
};

// Where the model lands on the page.
struct PageMapping {
  double scale = 1;        // points per model length unit
  PagePoint origin;        // page position of the model point that projects to (0, 0)
  double deformation = 0;  // magnification of the displacements (0 without results)
  PagePoint at(View view, const Vec3& p) const;
};

struct FramePicture {
  companion::Picture picture;
  PageMapping layout;
  companion::Box legend;  // the legend's samples and words
};

// load_case: the loads to draw (none when null, or with a diagram). Refuses
// (Refusal) a deformation whose magnified shape does not land at finite
// places on the page, naming --deformed when the magnification was given.
FramePicture draw_frame(const Model& model, const std::vector<Axes>& axes, const LoadCase* load_case,
                        const Deformation* deformation, View view, const DrawExtras& extras = {});

// The same on a sheet: the plan (xy), the elevations xz and yz and the iso
// view in a two by two grid, one legend and caption under them.
FramePicture draw_sheet(const Model& model, const std::vector<Axes>& axes, const LoadCase* load_case,
                        const Deformation* deformation, const DrawExtras& extras = {});

// The largest displacement along the deformed members (joints and the spans
// between them), and where it is.
struct LargestDisplacement {
  double value = 0;
  std::string member;
  Vec3 at{}, u{};  // the point of the axis and its displacement
};
LargestDisplacement largest_displacement(const Model& model, const std::vector<Axes>& axes,
                                         const LoadCase* load_case, const Deformation& deformation);

// The magnification that makes the largest displacement a tenth of the
// frame's size (1 when nothing moves).
double automatic_deformation_scale(const Model& model, const std::vector<Axes>& axes,
                                   const LoadCase* load_case, const Deformation& deformation);

}  // namespace frame_model
