#include "section-mesh/structured_meshes.h"

#include <algorithm>
#include <cmath>

#include "section-mesh/graded_grid.h"

namespace section_mesh {
namespace {

// Graded grids of the rectangle with near-equal cell counts along both sides
// (the thinner cells then lie along the longer side) and a few gradings.
StructuredMeshes rectangle_grids(double b, double h) {
    return [b, h](int min_triangles, int max_triangles) {
        std::vector<RawMesh> grids;
        for (int ny = 2; ny <= 60; ++ny)
            for (int nz = std::max(2, ny - 3); nz <= ny + 3; ++nz) {
                const int t = 2 * ny * nz;
                if (t < min_triangles || t > max_triangles) continue;
                for (double gy : {0.2, 0.5, 0.8})
                    for (double gz : {0.2, 0.5, 0.8}) grids.push_back(graded_rectangle(b, h, ny, nz, gy, gz));
            }
        return grids;
    };
}

// Corner-quadrilateral grids of a convex polygon with a few gradings.
StructuredMeshes convex_polygon_grids(const Outline& outline) {
    std::vector<Point> corners;
    for (const OutlineEdge& e : outline.edges) corners.push_back(e.from);
    return [corners](int min_triangles, int max_triangles) {
        std::vector<RawMesh> grids;
        const int per_cell = 2 * static_cast<int>(corners.size());
        for (int n = 1; per_cell * n * n <= max_triangles; ++n) {
            if (per_cell * n * n < min_triangles) continue;
            for (double g : {0.4, 0.6, 0.8}) grids.push_back(graded_convex_polygon(corners, n, g));
        }
        return grids;
    };
}

// Grids between the corner lines of a rectilinear outline. Interval k gets
// round(c L_k^alpha) cells: alpha 0 gives every interval the same count (thin
// walls then get as many cells across as along, as the rectangle prefers),
// larger alpha follows the lengths more. c is the largest that fits.
StructuredMeshes rectilinear_grids(const SectionGeometry& g) {
    std::vector<Point> corners;
    for (const OutlineEdge& e : g.outline.edges) {
        if (e.kind != OutlineEdge::Kind::line) return {};
        corners.push_back(e.from);
    }
    const RectilinearLayout layout = rectilinear_layout(corners);
    if (layout.ys.size() < 2) return {};
    return [corners, layout](int min_triangles, int max_triangles) {
        std::vector<RawMesh> grids;
        auto counts = [](const std::vector<double>& lines, double c, double alpha) {
            std::vector<int> n;
            for (std::size_t k = 0; k + 1 < lines.size(); ++k)
                n.push_back(std::max(1, static_cast<int>(std::lround(c * std::pow(lines[k + 1] - lines[k], alpha)))));
            return n;
        };
        for (double alpha : {0.0, 0.25, 0.5}) {
            RawMesh largest;
            for (double c = 0.5; c < 200; c *= 1.03) {
                RawMesh m = graded_rectilinear(corners, layout, counts(layout.ys, c, alpha), counts(layout.zs, c, alpha), 0.5);
                const int t = static_cast<int>(m.triangles.size());
                if (t > max_triangles) break;
                if (t >= min_triangles) largest = std::move(m);
            }
            if (largest.triangles.empty()) continue;
            grids.push_back(std::move(largest));
        }
        return grids;
    };
}

}  // namespace

StructuredMeshes structured_meshes(const std::string& shape, const SectionGeometry& g) {
    if (shape == "rect") {
        const double b = g.outline.edges[1].from.y - g.outline.edges[0].from.y;
        const double h = g.outline.edges[2].from.z - g.outline.edges[1].from.z;
        return rectangle_grids(b, h);
    }
    if (shape == "triangle") return convex_polygon_grids(g.outline);
    return rectilinear_grids(g);
}

}  // namespace section_mesh
