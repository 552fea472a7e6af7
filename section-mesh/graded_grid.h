// A structured mesh of a rectangle for the torsion problem: a grid of cells
// graded towards the sides, each cell cut by the diagonal that points to the
// rectangle's centre (so the diagonals run along the corner bisectors, as the
// stress contours do near the corners). At a few hundred triangles this beats
// an unstructured mesh of the same size on the rectangle.
#pragma once
#include <vector>

#include "section-mesh/gmsh_mesher.h"

namespace section_mesh {

// ny x nz cells over [-b/2, b/2] x [-h/2, h/2]; grading g in [0, 1) along each
// axis blends the uniform spacing with a sine spacing that is denser at both
// ends: x(s) = L/2 ((1 - g) u + g sin(pi u / 2)), u = 2s - 1.
RawMesh graded_rectangle(double b, double h, int ny, int nz, double grade_y, double grade_z);

// A convex polygon cut into one quadrilateral per corner (the corner, the
// midpoints of its two sides and the centroid), each an n x n grid graded
// towards the polygon's sides, cells cut along the diagonal that points from
// the corner to the centroid. 2 n^2 triangles per corner; the grids share the
// nodes of the lines between them.
RawMesh graded_convex_polygon(const std::vector<Point>& corners, int n, double grade);

// A polygon whose sides all run along Y or Z (an L, a T, a sharp-cornered
// I) as blocks between the lines through its corners, each block a grid graded
// towards its sides (spacing as in graded_rectangle), the cells of a block cut
// by the diagonals that point to its centre. Intervals that end on the line
// of a re-entrant corner are pulled towards it by corner_power (1: not). Interval i of the lines gets
// counts[i] cells; the blocks share their nodes. Empty when the polygon has a
// slanted side.
struct RectilinearLayout {
  std::vector<double> ys, zs;  // the lines through the corners, ascending
};
RectilinearLayout rectilinear_layout(const std::vector<Point>& corners);
// The number of triangles graded_rectilinear makes, without making them.
int rectilinear_triangle_count(const std::vector<Point>& corners, const RectilinearLayout& layout,
                               const std::vector<int>& y_cells, const std::vector<int>& z_cells);
RawMesh graded_rectilinear(const std::vector<Point>& corners, const RectilinearLayout& layout,
                           const std::vector<int>& y_cells, const std::vector<int>& z_cells, double grade,
                           const std::vector<Point>& reentrant = {}, double corner_power = 1.0);

}  // namespace section_mesh
