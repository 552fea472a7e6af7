#include "section-mesh/graded_grid.h"

#include <cmath>
#include <numbers>

namespace section_mesh {
namespace {

double graded(int i, int n, double length, double g) {
    const double u = 2.0 * i / n - 1.0;
    return length / 2.0 * ((1.0 - g) * u + g * std::sin(std::numbers::pi / 2.0 * u));
}

}  // namespace

RawMesh graded_rectangle(double b, double h, int ny, int nz, double grade_y, double grade_z) {
    RawMesh m;
    auto id = [ny](int i, int j) { return j * (ny + 1) + i; };
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= ny; ++i) m.nodes.push_back({graded(i, ny, b, grade_y), graded(j, nz, h, grade_z)});
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < ny; ++i) {
            const int a = id(i, j), bb = id(i + 1, j), c = id(i + 1, j + 1), d = id(i, j + 1);
            // Lower-left and upper-right quarters: diagonal a-c; the others b-d.
            const bool left = 2 * i + 1 < ny, low = 2 * j + 1 < nz;
            if (left == low) {
                m.triangles.push_back({a, bb, c});
                m.triangles.push_back({a, c, d});
            } else {
                m.triangles.push_back({a, bb, d});
                m.triangles.push_back({bb, c, d});
            }
        }
    return m;
}

}  // namespace section_mesh
