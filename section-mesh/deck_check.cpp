/*
 * Examines a deck for what would stop the solver or spoil its result, and puts the findings into
 * words. check_deck() gathers everything into one DeckFindings without stopping at the first
 * fault; clean() and fits_capacity() judge that record, and print_findings() writes it out.
 * Indices count from 0 in the record and from 1 in the text. The deck itself is never changed.
 */
#include "section-mesh/deck_check.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "companion/mesh_geometry.h"

namespace section_mesh {
namespace {

// "3, 7, 12" from indices, numbered from 1; long lists shortened.
std::string numbers(const std::vector<int>& indices) {
  // At most 20 numbers are written: of 25 indices the first 20 appear, followed by ", ... (25 in
  // all)". Index 0 prints as 1.
  std::string s;
  const std::size_t shown = std::min<std::size_t>(indices.size(), 20);
  for (std::size_t i = 0; i < shown; ++i) s += (i ? ", " : "") + std::to_string(indices[i] + 1);
  if (indices.size() > shown) s += ", ... (" + std::to_string(indices.size()) + " in all)";
  return s;
}

}  // namespace

Capacity solver_capacity(bool report_only) {
  Capacity c;
  // Only the band store differs between the two cases; the limits on nodes, triangles and contour
  // keep their defaults.
  if (report_only) c.band_store = companion::kMaxBandStoreReportOnly;
  return c;
}

// The limits are inclusive: a deck that fills an array exactly still fits.
bool DeckFindings::fits_capacity() const {
  return nnode <= capacity.nodes && ntri <= capacity.triangles && ncont <= capacity.contour &&
         mm <= capacity.band_store;
}

// Being too large counts as not clean, so a deck without any geometric fault can still fail here.
// A new kind of finding must be added to this condition, or it will be printed without changing
// the verdict.
bool DeckFindings::clean() const {
  return clockwise.empty() && zero_area.empty() && boundary_not_in_contour.empty() &&
         contour_not_on_boundary.empty() && contour_repeated.empty() && unused_nodes.empty() &&
         coincident_nodes.empty() && holes == 0 && separate_parts == 0 && folded_edges == 0 &&
         fits_capacity();
}

std::vector<int> outer_contour(const companion::Deck& deck) {
  const auto loops = companion::boundary_loops(deck);
  if (loops.empty()) return {};
  std::vector<int> nodes = loops.front().nodes;
  // Sorting has to come first, since unique() removes only neighbouring duplicates: {4, 2, 7, 2}
  // becomes {2, 2, 4, 7} and then {2, 4, 7}. The result comes from the same first loop that
  // check_deck() treats as the outer one, so as a contour list for the same triangles it gives no
  // contour findings.
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

DeckFindings check_deck(const companion::Deck& deck, const Capacity& capacity) {
  DeckFindings f;
  f.capacity = capacity;
  for (int e = 0; e < deck.ntri(); ++e) {
    // The sign tells the direction, negative for clockwise. Zero is compared exactly, so a very
    // thin triangle with a tiny area is not reported.
    const double a = companion::signed_area(deck, e);
    if (a < 0) f.clockwise.push_back(e);
    if (a == 0) f.zero_area.push_back(e);
  }
  const auto loops = companion::boundary_loops(deck);
  // A set, because a loop may pass through a node twice and membership is all that matters below.
  std::set<int> outer;
  if (!loops.empty()) {
    outer.insert(loops[0].nodes.begin(), loops[0].nodes.end());
    // A loop turning the other way round than the outer one is a hole.
    for (std::size_t i = 1; i < loops.size(); ++i) {
      // Signs are compared with each other rather than with zero, so the result does not depend on
      // which way the outer loop turns. Loops of area 100, -20 and 30 give one hole and one
      // separate part.
      if ((loops[i].area > 0) == (loops[0].area > 0))
        ++f.separate_parts;
      else
        ++f.holes;
    }
  }
  // Counting the entries finds duplicates and gives the membership test in one pass: a contour of
  // 1, 2, 2 becomes {1: 1, 2: 2}, and node 2 is reported once as repeated.
  std::map<int, int> listed;
  for (int n : deck.contour) ++listed[n];
  for (int n : outer)
    if (!listed.count(n)) f.boundary_not_in_contour.push_back(n);
  for (const auto& [n, count] : listed) {
    if (!outer.count(n)) f.contour_not_on_boundary.push_back(n);
    if (count > 1) f.contour_repeated.push_back(n);
  }
  f.unused_nodes = companion::unused_nodes(deck);
  std::map<std::pair<double, double>, int> at;
  for (int i = 0; i < deck.nnode(); ++i) {
    // emplace() keeps the first node at a place, so three nodes a, b and c together yield the
    // pairs (a, b) and (a, c). Coordinates must be exactly equal; nodes merely close to each other
    // pass.
    const auto [it, fresh] = at.emplace(std::pair{deck.nodes[i].y, deck.nodes[i].z}, i);
    if (!fresh) f.coincident_nodes.emplace_back(it->second, i);
  }
  f.folded_edges = static_cast<int>(companion::overused_edges(deck).size());
  f.nnode = deck.nnode();
  f.ntri = deck.ntri();
  f.ncont = deck.ncont();
  f.jh = companion::half_bandwidth(deck);
  // Depends on the half bandwidth set just before, so the order of these two lines matters.
  f.mm = companion::band_store_size(deck.nnode(), f.jh);
  return f;
}

void print_findings(std::ostream& out, const DeckFindings& f) {
  if (!f.clockwise.empty()) out << "clockwise triangles: " << numbers(f.clockwise) << "\n";
  if (!f.zero_area.empty())
    out << "triangles of zero area (the solver stops on them): " << numbers(f.zero_area) << "\n";
  if (!f.boundary_not_in_contour.empty())
    out << "outer boundary nodes missing from the contour list: " << numbers(f.boundary_not_in_contour)
        << "\n";
  if (!f.contour_not_on_boundary.empty())
    out << "contour nodes not on the outer boundary: " << numbers(f.contour_not_on_boundary) << "\n";
  if (!f.contour_repeated.empty())
    out << "contour nodes listed more than once: " << numbers(f.contour_repeated) << "\n";
  if (!f.unused_nodes.empty())
    out << "nodes in no triangle (the solver divides by zero on them): " << numbers(f.unused_nodes) << "\n";
  // One line per pair, without the shortening that numbers() applies to the other lists.
  for (const auto& [a, b] : f.coincident_nodes)
    out << "nodes " << a + 1 << " and " << b + 1 << " stand at the same place\n";
  if (f.holes > 0)
    out << "holes: " << f.holes
        << " (the stress function is held at zero on the outer contour only, so the torsion constant of a "
           "section"
           " with holes comes out wrong)\n";
  if (f.separate_parts > 0) out << "separate parts besides the largest: " << f.separate_parts << "\n";
  if (f.folded_edges > 0) out << "edges shared by three or more triangles: " << f.folded_edges << "\n";
  const Capacity& c = f.capacity;
  if (f.nnode > c.nodes) out << "nodes: " << f.nnode << ", more than the solver holds (" << c.nodes << ")\n";
  if (f.ntri > c.triangles)
    out << "triangles: " << f.ntri << ", more than the solver holds (" << c.triangles << ")\n";
  if (f.ncont > c.contour)
    out << "contour nodes: " << f.ncont << ", more than the solver holds (" << c.contour << ")\n";
  // Printed for a clean deck as well, so the room left in the band store can be seen even when
  // nothing is wrong.
  out << "JH " << f.jh << ", MM " << f.mm << " (capacity " << f.capacity.band_store << ")";
  if (!f.fits_capacity()) out << ": the band store does not fit";
  out << "\n";
}

}  // namespace section_mesh
