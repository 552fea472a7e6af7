#include "section-mesh/graded_grid.h"

#include <cmath>
#include <algorithm>
#include <map>
#include <numbers>

namespace section_mesh {
namespace {

double graded(int i, int n, double length, double g) {
    const double u = 2.0 * i / n - 1.0;
    return length / 2.0 * ((1.0 - g) * u + g * std::sin(std::numbers::pi / 2.0 * u));
}

// Dense near 0: f(u) = (1 - g) u + g (1 - cos(pi u / 2)).
double towards_start(int i, int n, double g) {
    const double u = double(i) / n;
    return (1.0 - g) * u + g * (1.0 - std::cos(std::numbers::pi / 2.0 * u));
}

Point lerp(const Point& a, const Point& b, double t) { return {a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

}  // namespace

RawMesh graded_convex_polygon(const std::vector<Point>& corners, int n, double grade) {
    const std::size_t k = corners.size();
    Point centroid{0, 0};
    for (const Point& c : corners) centroid = {centroid.y + c.y / k, centroid.z + c.z / k};
    RawMesh m;
    std::map<std::pair<long long, long long>, int> at;  // merges the nodes of shared lines
    double extent = 0;
    for (const Point& c : corners) extent = std::max({extent, std::abs(c.y - centroid.y), std::abs(c.z - centroid.z)});
    const double quantum = extent * 1e-9;
    auto node = [&](const Point& p) {
        const std::pair<long long, long long> key{std::llround(p.y / quantum), std::llround(p.z / quantum)};
        const auto [it, fresh] = at.emplace(key, static_cast<int>(m.nodes.size()));
        if (fresh) m.nodes.push_back(p);
        return it->second;
    };
    for (std::size_t c = 0; c < k; ++c) {
        // Bilinear quadrilateral: (0,0) corner, (1,0) next midpoint, (1,1) centroid, (0,1) previous midpoint.
        const Point p00 = corners[c];
        const Point p10 = lerp(corners[c], corners[(c + 1) % k], 0.5);
        const Point p01 = lerp(corners[c], corners[(c + k - 1) % k], 0.5);
        const Point p11 = centroid;
        std::vector<int> id((n + 1) * (n + 1));
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const double s = towards_start(i, n, grade), t = towards_start(j, n, grade);
                const Point a = lerp(p00, p10, s), b = lerp(p01, p11, s);
                id[j * (n + 1) + i] = node(lerp(a, b, t));
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int a = id[j * (n + 1) + i], b = id[j * (n + 1) + i + 1];
                const int cc = id[(j + 1) * (n + 1) + i + 1], d = id[(j + 1) * (n + 1) + i];
                m.triangles.push_back({a, b, cc});
                m.triangles.push_back({a, cc, d});
            }
    }
    return m;
}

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
