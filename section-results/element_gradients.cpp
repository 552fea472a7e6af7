#include "section-results/element_gradients.h"

#include <cmath>

namespace section_results {
namespace {

constexpr double kMetresPerMillimetre = 1e-3;
constexpr double kMegaPerPascal = 1e-6;

// Element stresses with the area A given (signed or its absolute value).
Shear shear_with_area(const sectionlib::Deck& deck, int e, const std::vector<double>& PHI, double A_m2) {
    const sectionlib::Triangle& t = deck.triangles[e];
    double by = 0, cz = 0;  // sum(b_k F_k), sum(c_k F_k)
    for (int k = 0; k < 3; ++k) {
        const sectionlib::Point& p1 = deck.nodes[t[(k + 1) % 3]];
        const sectionlib::Point& p2 = deck.nodes[t[(k + 2) % 3]];
        const double b = (p1.z - p2.z) * kMetresPerMillimetre;
        const double c = (p2.y - p1.y) * kMetresPerMillimetre;
        by += b * PHI[t[k]];
        cz += c * PHI[t[k]];
    }
    return {cz / (2 * A_m2) * kMegaPerPascal, -by / (2 * A_m2) * kMegaPerPascal};
}

}  // namespace

double signed_area_mm2(const sectionlib::Deck& deck, int e) {
    const sectionlib::Triangle& t = deck.triangles[e];
    const sectionlib::Point& a = deck.nodes[t[0]];
    const sectionlib::Point& b = deck.nodes[t[1]];
    const sectionlib::Point& c = deck.nodes[t[2]];
    return 0.5 * ((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z));
}

double section_area_mm2(const sectionlib::Deck& deck) {
    double area = 0;
    for (int e = 0; e < deck.ntri(); ++e) area += std::abs(signed_area_mm2(deck, e));
    return area;
}

std::vector<int> badly_oriented_triangles(const sectionlib::Deck& deck) {
    std::vector<int> bad;
    for (int e = 0; e < deck.ntri(); ++e)
        if (!(signed_area_mm2(deck, e) > 0)) bad.push_back(e);
    return bad;
}

std::vector<Shear> element_shear(const sectionlib::Deck& deck, const std::vector<double>& PHI) {
    std::vector<Shear> shear(deck.ntri());
    for (int e = 0; e < deck.ntri(); ++e) {
        const double A = signed_area_mm2(deck, e) * kMetresPerMillimetre * kMetresPerMillimetre;
        shear[e] = A == 0 ? Shear{} : shear_with_area(deck, e, PHI, A);
    }
    return shear;
}

std::vector<Shear> solver_nodal_means(const sectionlib::Deck& deck, const std::vector<double>& PHI) {
    std::vector<Shear> sum(deck.nnode());
    std::vector<int> count(deck.nnode(), 0);
    for (int e = 0; e < deck.ntri(); ++e) {
        const double A = std::abs(signed_area_mm2(deck, e)) * kMetresPerMillimetre * kMetresPerMillimetre;
        if (A == 0) continue;
        const Shear s = shear_with_area(deck, e, PHI, A);
        for (int n : deck.triangles[e]) {
            sum[n].txy += s.txy;
            sum[n].txz += s.txz;
            ++count[n];
        }
    }
    for (int n = 0; n < deck.nnode(); ++n)
        if (count[n]) sum[n] = {sum[n].txy / count[n], sum[n].txz / count[n]};
    return sum;
}

}  // namespace section_results
