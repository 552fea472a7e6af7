// The layers of a frame picture that draw_frame adds one after the other:
// the loads of a case, a diagram along the members, the members' axes.
#pragma once
#include <string>
#include <vector>

#include "frame-model/draw/frame_picture.h"
#include "frame-model/draw/sketch.h"

namespace frame_model {

// Joint loads, member loads over their stretch (arrows as long as the load
// is large there) and point loads on members, with their values.
void draw_loads(Sketch& sketch, const Model& model, const std::vector<Axes>& axes, const LoadCase& load_case,
                View view, const PageMapping& layout);

// The reactions on the frame at its supports, as arrows onto the joints in
// the supports' colour with their values ("R 12 kN", "R M 3 kN·m").
void draw_reactions(Sketch& sketch, const Model& model, const std::vector<JointLoad>& reactions, View view,
                    const PageMapping& layout);

// The model length of the largest value of a diagram off its member.
double diagram_reach(const Model& model);
// The points of the diagram off the members, at the reach, for the fit.
std::vector<Vec3> diagram_points(const Diagram& diagram, double reach);
// Each member's values as a band off the member with its outline, and the
// least and greatest of each member written where they are (those that
// would cover an earlier label left out, the largest written first).
// Gives the legend's text.
std::string draw_diagram(Sketch& sketch, const Model& model, const Diagram& diagram, double reach, View view,
                         const PageMapping& layout);

// y' (green) and z' (blue) of each member as arrows from its middle.
void draw_member_axes(Sketch& sketch, const Model& model, const std::vector<Axes>& axes, View view,
                      const PageMapping& layout);

}  // namespace frame_model
