// What a picture of a solved model takes from the engine's solution of one
// load set: the deformed shape point by point along every member (its
// rigid offsets as straight links), a diagram of one quantity along the
// members, and the axes of their flexible parts.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "companion/frame_engine/prepared_member.h"
#include "companion/frame_engine/results.h"
#include "frame-model/draw/frame_picture.h"

namespace frame_model {

struct SolvedDrawingRequest {
  std::string case_name, combination_name;  // the load set (default: the only one)
  std::string diagram;                      // N Vy Vz T My Mz, or empty
};

struct SolvedDrawing {
  Deformation deformation;
  std::optional<Diagram> diagram;
  std::vector<Axes> axes;               // of the members' flexible parts
  std::string set_name;                 // "load case \"dead\"", "combination \"ULS1\""
  const LoadCase* load_case = nullptr;  // the case's loads; none for a combination
  std::vector<JointLoad> reactions;     // per supported joint, global
};

namespace engine = companion::frame_engine;

// Stations along each member for a picture: as many as make its curves
// smooth, besides those of point loads and extremes.
inline constexpr int PICTURE_STATIONS = 49;

// A member's axis moved point by point: joint, flexible start, the stations
// (the chord's displacement between the flexible ends plus the deflection
// from it), flexible end, joint; the rigid offsets as straight links.
std::vector<MovedPoint> moved_member(const Model& model, const engine::PreparedMember& member,
                                     const engine::Six& u_from, const engine::Six& u_to,
                                     const std::vector<engine::Station>& stations);

// The axes of a member's flexible part.
Axes axes_of(const engine::PreparedMember& member);

// Solves the model (refusing as solve refuses) and draws from the chosen
// load set; refuses an unknown quantity, and several load sets with none
// chosen.
SolvedDrawing solved_drawing(const Model& model, const std::string& model_path,
                             const SolvedDrawingRequest& request, View view);

}  // namespace frame_model
