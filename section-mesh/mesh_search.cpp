#include "section-mesh/mesh_search.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "companion/isolated_run.h"
#include "section-mesh/mesh_codec.h"
#include "section-mesh/mesh_feasibility.h"
#include "section-mesh/node_placement.h"
#include "section-mesh/renumber.h"
#include "section-mesh/size_field.h"
#include "companion/mesh_geometry.h"
#include "companion/p1_torsion.h"

namespace section_mesh {
namespace {

// Area of an equilateral triangle of side h: sqrt(3)/4 h^2.
double size_for(double area, double triangles) { return std::sqrt(area / (0.433 * triangles)); }

bool fits(const PreparedDeck& p, const Capacity& c) {
  return p.deck.nnode() <= c.nodes && p.deck.ntri() <= c.triangles && p.deck.ncont() <= c.contour &&
         p.mm <= c.band_store;
}

// How much the triangle count must shrink to fit, from the worst capacity.
double overshoot(const PreparedDeck& p, const Capacity& c) {
  double r = 1.0;
  r = std::max(r, double(p.deck.nnode()) / c.nodes);
  r = std::max(r, double(p.deck.ntri()) / c.triangles);
  r = std::max(r, double(p.deck.ncont()) / c.contour);
  // MM grows about as N^1.5 for a compact section.
  r = std::max(r, std::pow(double(p.mm) / c.band_store, 2.0 / 3.0));
  return r;
}

struct Candidate {
  PreparedDeck prepared;
  double j = 0.0;
};

class Search {
 public:
  Search(const MeshPlan& plan, const MeshOptions& options) : plan_(plan), options_(options) {
    const Capacity& c = options.capacity;
    target_ = options.triangles > 0 ? std::min(options.triangles, c.triangles) : c.triangles;
    lowest_ = options.triangles > 0 ? 0.9 * target_ : 0.93 * target_;
    highest_ = options.triangles > 0 ? std::min<double>(c.triangles, 1.1 * target_) : target_;
  }

  MeshedSection run() {
    uniform_search();
    const double uniform_j = best_ ? best_->j : 0.0;
    if (plan_.structured)
      for (const RawMesh& m :
           plan_.structured(static_cast<int>(std::ceil(lowest_)), static_cast<int>(highest_))) {
        PreparedDeck p = prepare_deck(m);
        if (fits(p, options_.capacity)) consider(p);
      }
    // Adapting gmsh's mesh gains less than a graded grid does over it, so
    // the adaptation runs only when no grid beat the uniform mesh; a pass
    // that finds no better mesh ends it.
    const bool grid_won = best_ && best_->j > uniform_j;
    for (int pass = 0; pass < options_.adapt_passes && best_ && !grid_won; ++pass) {
      const double before = best_->j;
      adapt_once();
      if (!(best_->j > before)) break;
    }
    if (!best_) refuse();
    place_nodes();
    MeshedSection out;
    out.prepared = best_->prepared;
    out.j_mm4 = best_->j;
    out.meshes_made = meshes_;
    return out;
  }

 private:
  // Meshes, prepares and, when it fits, solves; returns the triangle count.
  std::optional<PreparedDeck> make(double size, const SizeField& field) {
    ++meshes_;
    PreparedDeck p = prepare_deck(plan_.mesh(size, field));
    last_overshoot_ = overshoot(p, options_.capacity);
    if (fits(p, options_.capacity) && p.deck.ntri() <= highest_) consider(p);
    return p;
  }

  void consider(const PreparedDeck& p) {
    const double j = companion::solve_torsion(p.deck).j_mm4();
    const bool in_window = p.deck.ntri() >= lowest_;
    if (!best_ || (in_window && !best_in_window_) || ((in_window || !best_in_window_) && j > best_->j)) {
      best_ = Candidate{p, j};
      best_in_window_ = in_window;
    }
  }

  SizeField graded(SizeField field) const {
    if (!options_.grade || plan_.reentrant_corners.empty()) return field;
    const double reach = 4.0 * h0_;
    return [field, reach, corners = plan_.reentrant_corners](double y, double z) {
      double r = 1e300;
      for (const Point& c : corners) r = std::min(r, std::hypot(y - c.y, z - c.z));
      return field(y, z) * std::clamp(std::sqrt(r / reach), 0.25, 1.0);
    };
  }

  // Elements no larger than the thinnest part: a coarser mesh would not
  // resolve it, so a section that does not fit at that size is refused.
  void uniform_search() {
    if (!uniform_mesh_can_fit(plan_, options_.capacity)) return;
    double goal = target_;
    h0_ = std::min(size_for(plan_.area, goal), plan_.thinnest);
    for (int attempt = 0; attempt < 8; ++attempt) {
      const double h = h0_;
      const auto p = make(0.05 * h, graded([h](double, double) { return h; }));
      const int t = p->deck.ntri();
      if (best_in_window_) return;
      if (h >= plan_.thinnest && last_overshoot_ > 1.0) return;
      // Aim at the middle of the window, shrinking for any capacity exceeded.
      goal = (lowest_ + highest_) / 2.0 / last_overshoot_;
      h0_ = std::min(plan_.thinnest, h0_ * std::sqrt(t / goal) * (last_overshoot_ > 1.0 ? 1.02 : 1.0));
    }
  }

  void adapt_once() {
    const companion::Deck base = best_->prepared.deck;
    const std::vector<double> eta2 = recovery_error(base, companion::solve_torsion(base).phi);
    double goal = (lowest_ + highest_) / 2.0;
    for (int attempt = 0; attempt < 4; ++attempt) {
      const MeshInterpolant field(base, equidistributing_sizes(base, eta2, goal));
      const auto p = make(0.05 * h0_, graded([&field](double y, double z) { return field(y, z); }));
      const int t = p->deck.ntri();
      const bool good = fits(*p, options_.capacity) && t <= highest_ && t >= lowest_;
      if (good) return;
      goal *= (lowest_ + highest_) / 2.0 / t / last_overshoot_;
    }
  }

  // Moves the nodes of the best mesh to raise its torsion constant; the
  // numbering and the counts stay.
  void place_nodes() {
    if (options_.placement_sweeps <= 0) return;
    const PlacementResult r = optimise_node_placement(best_->prepared.deck, options_.placement_sweeps);
    companion::Deck placed = companion::rounded_to_solver_precision(r.deck);
    const double j = companion::solve_torsion(placed).j_mm4();
    if (j > best_->j) {
      best_->prepared.deck = std::move(placed);
      best_->j = j;
    }
  }

  [[noreturn]] void refuse() const {
    const Capacity& c = options_.capacity;
    std::ostringstream thinnest;
    thinnest << plan_.thinnest;
    throw SectionError(
        "the section does not fit the solver even with elements as large as its thinnest part (" +
        thinnest.str() + " mm): at most " + std::to_string(c.nodes) + " nodes, " +
        std::to_string(c.triangles) + " triangles and a band store of " + std::to_string(c.band_store) +
        " coefficients");
  }

  const MeshPlan& plan_;
  const MeshOptions& options_;
  int target_ = 0;
  double lowest_ = 0, highest_ = 0;
  double h0_ = 1.0;
  double last_overshoot_ = 1.0;
  int meshes_ = 0;
  std::optional<Candidate> best_;
  bool best_in_window_ = false;
};

}  // namespace

PreparedDeck prepare_deck(const RawMesh& mesh) {
  companion::Deck deck;
  deck.nodes = mesh.nodes;
  deck.triangles = mesh.triangles;
  if (deck.triangles.empty()) throw SectionError("the mesher made no triangles");
  const DeckFindings f = check_deck(deck, Capacity{});
  if (f.holes > 0)
    throw SectionError(
        "the section has " + std::to_string(f.holes) + (f.holes == 1 ? " hole" : " holes") +
        ": the solver holds the stress function at zero on one outer contour only, so the "
        "boundary of a hole would get a wrong condition and the torsion constant would be wrong");
  if (f.separate_parts > 0)
    throw SectionError("the section falls into " + std::to_string(f.separate_parts + 1) +
                       " separate parts; mesh each part on its own");
  if (!f.coincident_nodes.empty())
    throw SectionError("nodes " + std::to_string(f.coincident_nodes[0].first + 1) + " and " +
                       std::to_string(f.coincident_nodes[0].second + 1) +
                       " of the mesh stand at the same place");
  if (!f.zero_area.empty())
    throw SectionError("triangle " + std::to_string(f.zero_area[0] + 1) + " of the mesh has zero area");
  if (f.folded_edges > 0)
    throw SectionError("the mesh folds onto itself: an edge belongs to three triangles");
  if (!f.unused_nodes.empty())
    throw SectionError("node " + std::to_string(f.unused_nodes[0] + 1) +
                       " of the mesh belongs to no triangle");
  for (companion::Triangle& t : deck.triangles)
    if (companion::signed_area(deck.nodes[t[0]], deck.nodes[t[1]], deck.nodes[t[2]]) < 0)
      std::swap(t[1], t[2]);
  deck.contour = outer_contour(deck);
  PreparedDeck p;
  p.mesher_jh = companion::half_bandwidth(deck);
  p.mesher_mm = companion::band_store_size(deck.nnode(), p.mesher_jh);
  // Reverse Cuthill-McKee, unless the mesher's order is narrower already
  // (a structured grid numbered row after row across its short side).
  companion::Deck rcm = renumbered(deck, reverse_cuthill_mckee(deck));
  const int rcm_jh = companion::half_bandwidth(rcm);
  const bool keep_order = p.mesher_jh < rcm_jh;
  p.deck = companion::rounded_to_solver_precision(keep_order ? deck : std::move(rcm));
  p.jh = companion::half_bandwidth(p.deck);
  p.mm = companion::band_store_size(p.deck.nnode(), p.jh);
  return p;
}

MeshedSection mesh_section(const MeshPlan& plan, const MeshOptions& options) {
  require_meshable(plan, options.capacity);
  if (!plan.session || companion::inside_isolated_run()) return Search(plan, options).run();
  return section_from_bytes(plan.session->isolated([&] { return section_bytes(Search(plan, options).run()); }));
}

}  // namespace section_mesh
