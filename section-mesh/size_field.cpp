#include "section-mesh/size_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sectionlib/mesh_geometry.h"

namespace section_mesh {
namespace {

struct Gradient {
    double gy = 0.0, gz = 0.0;
};

// dPHI/dy = (b . F) / 2A, dPHI/dz = (c . F) / 2A, coordinates in mm.
Gradient element_gradient(const sectionlib::Deck& d, int e, const std::vector<double>& phi) {
    const sectionlib::Triangle& t = d.triangles[e];
    const auto& p1 = d.nodes[t[0]];
    const auto& p2 = d.nodes[t[1]];
    const auto& p3 = d.nodes[t[2]];
    const double b[3] = {p2.z - p3.z, p3.z - p1.z, p1.z - p2.z};
    const double c[3] = {p3.y - p2.y, p1.y - p3.y, p2.y - p1.y};
    const double twice_area = 2.0 * sectionlib::signed_area(p1, p2, p3);
    Gradient g;
    for (int k = 0; k < 3; ++k) {
        g.gy += b[k] * phi[t[k]];
        g.gz += c[k] * phi[t[k]];
    }
    g.gy /= twice_area;
    g.gz /= twice_area;
    return g;
}

// The side of the equilateral triangle of area A: A = sqrt(3)/4 h^2.
double equilateral_side(double area) { return std::sqrt(4.0 * area / std::sqrt(3.0)); }

}  // namespace

std::vector<double> recovery_error(const sectionlib::Deck& deck, const std::vector<double>& phi) {
    const int nt = deck.ntri();
    std::vector<Gradient> g(nt);
    std::vector<Gradient> recovered(deck.nodes.size());
    std::vector<double> weight(deck.nodes.size(), 0.0);
    for (int e = 0; e < nt; ++e) {
        g[e] = element_gradient(deck, e, phi);
        const double a = std::abs(sectionlib::signed_area(deck, e));
        for (int n : deck.triangles[e]) {
            recovered[n].gy += a * g[e].gy;
            recovered[n].gz += a * g[e].gz;
            weight[n] += a;
        }
    }
    for (std::size_t n = 0; n < recovered.size(); ++n)
        if (weight[n] > 0) recovered[n] = {recovered[n].gy / weight[n], recovered[n].gz / weight[n]};
    std::vector<double> eta2(nt);
    for (int e = 0; e < nt; ++e) {
        double sum = 0.0;
        for (int n : deck.triangles[e]) {
            const double dy = recovered[n].gy - g[e].gy, dz = recovered[n].gz - g[e].gz;
            sum += dy * dy + dz * dz;
        }
        eta2[e] = std::abs(sectionlib::signed_area(deck, e)) / 3.0 * sum;
    }
    return eta2;
}

// Minimising sum k h^2 dA with sum dA / h^2 fixed gives k h^4 = const.
std::vector<double> equidistributing_sizes(const sectionlib::Deck& deck, const std::vector<double>& eta2,
                                           double triangles) {
    const int nt = deck.ntri();
    double total_area = 0.0, k_mean = 0.0;
    std::vector<double> k(nt), area(nt);
    for (int e = 0; e < nt; ++e) {
        area[e] = std::abs(sectionlib::signed_area(deck, e));
        const double h = equilateral_side(area[e]);
        k[e] = eta2[e] / (area[e] * h * h);
        total_area += area[e];
        k_mean += k[e] * area[e];
    }
    k_mean /= total_area;
    // A floor on k keeps triangles where the stress is nearly linear (the
    // estimate there is noise) from growing without bound.
    const double k_floor = 1e-3 * k_mean;
    std::vector<double> h(nt);
    double count = 0.0;  // sum A / (sqrt(3)/4 h^2) for unit scale
    for (int e = 0; e < nt; ++e) {
        h[e] = std::pow(std::max(k[e], k_floor), -0.25);
        count += area[e] / (std::sqrt(3.0) / 4.0 * h[e] * h[e]);
    }
    const double scale = std::sqrt(count / triangles);
    std::vector<double> nodal(deck.nodes.size(), std::numeric_limits<double>::infinity());
    for (int e = 0; e < nt; ++e)
        for (int n : deck.triangles[e]) nodal[n] = std::min(nodal[n], h[e] * scale);
    return nodal;
}

MeshInterpolant::MeshInterpolant(const sectionlib::Deck& deck, std::vector<double> nodal)
    : deck_(deck), nodal_(std::move(nodal)) {
    double y1 = -1e300, z1 = -1e300;
    y0_ = z0_ = 1e300;
    for (const auto& p : deck_.nodes) {
        y0_ = std::min(y0_, p.y);
        z0_ = std::min(z0_, p.z);
        y1 = std::max(y1, p.y);
        z1 = std::max(z1, p.z);
    }
    // About one triangle per cell.
    const double extent = std::max(y1 - y0_, z1 - z0_);
    cell_ = std::max(extent / std::max(1.0, std::sqrt(double(deck_.ntri()))), 1e-9);
    columns_ = static_cast<int>((y1 - y0_) / cell_) + 1;
    rows_ = static_cast<int>((z1 - z0_) / cell_) + 1;
    buckets_.assign(static_cast<std::size_t>(columns_) * rows_, {});
    for (int e = 0; e < deck_.ntri(); ++e) {
        double ya = 1e300, yb = -1e300, za = 1e300, zb = -1e300;
        for (int n : deck_.triangles[e]) {
            ya = std::min(ya, deck_.nodes[n].y);
            yb = std::max(yb, deck_.nodes[n].y);
            za = std::min(za, deck_.nodes[n].z);
            zb = std::max(zb, deck_.nodes[n].z);
        }
        const int c0 = static_cast<int>((ya - y0_) / cell_), c1 = static_cast<int>((yb - y0_) / cell_);
        const int r0 = static_cast<int>((za - z0_) / cell_), r1 = static_cast<int>((zb - z0_) / cell_);
        for (int r = r0; r <= std::min(r1, rows_ - 1); ++r)
            for (int c = c0; c <= std::min(c1, columns_ - 1); ++c) buckets_[r * columns_ + c].push_back(e);
    }
}

bool MeshInterpolant::inside_value(int e, double y, double z, double& value) const {
    const auto& t = deck_.triangles[e];
    const auto& p1 = deck_.nodes[t[0]];
    const auto& p2 = deck_.nodes[t[1]];
    const auto& p3 = deck_.nodes[t[2]];
    const double a = sectionlib::signed_area(p1, p2, p3);
    const double l1 = sectionlib::signed_area({y, z}, p2, p3) / a;
    const double l2 = sectionlib::signed_area(p1, {y, z}, p3) / a;
    const double l3 = 1.0 - l1 - l2;
    const double tol = -1e-9;
    if (l1 < tol || l2 < tol || l3 < tol) return false;
    value = l1 * nodal_[t[0]] + l2 * nodal_[t[1]] + l3 * nodal_[t[2]];
    return true;
}

double MeshInterpolant::operator()(double y, double z) const {
    const int c = static_cast<int>(std::floor((y - y0_) / cell_));
    const int r = static_cast<int>(std::floor((z - z0_) / cell_));
    if (c >= 0 && c < columns_ && r >= 0 && r < rows_) {
        double value = 0.0;
        for (int e : buckets_[r * columns_ + c])
            if (inside_value(e, y, z, value)) return value;
    }
    int best = 0;
    double best_d = 1e300;
    for (int n = 0; n < deck_.nnode(); ++n) {
        const double d = std::hypot(deck_.nodes[n].y - y, deck_.nodes[n].z - z);
        if (d < best_d) {
            best_d = d;
            best = n;
        }
    }
    return nodal_[best];
}

}  // namespace section_mesh
