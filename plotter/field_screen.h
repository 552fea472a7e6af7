// The plot-area pictures shared by the deformation, the animation and the
// print views.
#pragma once
#include <array>
#include <vector>

#include "plotter/gfx.h"
#include "plotter/model.h"

namespace plotter {

// The mesh screen: contour, domain fill, inner mesh lines, contour again, so
// that the contour stays unbroken on top.
void draw_mesh_screen(gfx::Graphics& g, const Model& m, const Colours& c);

// Clears the plot area inside the frame, then draws the contour, the domain
// fill, the isolines of every level in CG and the bands of value set T in the
// colours and patterns given.
void draw_field(gfx::Graphics& g, const Layout& l, const Model& m, const Colours& c, const Levels& lv,
                const std::vector<float>& T, const std::array<int, 9>& C, const std::array<int, 9>& pattern);

}  // namespace plotter
