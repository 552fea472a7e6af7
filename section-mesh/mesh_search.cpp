#include "section-mesh/mesh_search.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <string>

#include "companion/isolated_run.h"
#include "section-mesh/mesh_codec.h"
#include "section-mesh/mesh_feasibility.h"
#include "section-mesh/mesh_ladder.h"
#include "section-mesh/mesh_resolution.h"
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
  // Starts at 1, so a mesh that fits gives exactly 1 and callers can test for more than 1. A band
  // store 8 times too large gives 8^(2/3) = 4: a quarter of the triangles.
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
  bool refined = false;  // gmsh's, refined towards the re-entrant corners (--grade)
};

// The search runs the ladder's levels from the smallest up to the budget
// (budget_ladder) and keeps the best mesh of them all. Below the capacity a
// level is quick: one mesh of each kind aimed at its count (the middle
// graded grid where the shape has grids, gmsh's uniform mesh where it has
// not). At the capacity the search is thorough: gmsh's size searched until
// its mesh lands in the window, every grid, the adapted mesh where gmsh's
// leads, and the nodes of the level's best placed. Every mesh competes that
// fits, resolves the section and keeps within the level's highest count.
class Search {
 public:
  Search(const MeshPlan& plan, const MeshOptions& options) : plan_(plan), options_(options) {}

  MeshedSection run() {
    const Capacity& c = options_.capacity;
    const int budget = options_.triangles > 0 ? std::min(options_.triangles, c.triangles) : c.triangles;
    const std::vector<BudgetLevel> ladder = budget_ladder(c.triangles);
    std::size_t next = 0;
    for (; next < ladder.size() && ladder[next].target <= budget; ++next) run_level(ladder[next]);
    if (!best_) refuse_with_the_smallest_that_works(ladder, next, budget);
    MeshedSection out;
    out.prepared = best_->prepared;
    out.j_mm4 = best_->j;
    out.meshes_made = meshes_;
    out.refined_towards_corners = best_->refined;
    out.refined_j_mm4 = refined_j_;
    return out;
  }

 private:
  void run_level(const BudgetLevel& level) {
    level_ = level;
    level_best_.reset();
    level_best_in_window_ = false;
    if (level.target == options_.capacity.triangles)
      thorough_level();
    else
      quick_level();
    if (!level_best_ || (best_ && !(level_best_->j > best_->j))) return;
    best_ = level_best_;
  }

  void quick_level() {
    if (plan_.structured) {
      for (const RawMesh& m : plan_.structured(level_.lowest, level_.highest, false))
        consider(prepare_deck(m), false);
      return;
    }
    if (!uniform_mesh_can_fit(plan_, options_.capacity)) return;
    // A mesh made for the level below that lands in this level's window has
    // competed already. Otherwise one is made near the top of the window, so
    // that it mostly serves the next level too; its size from the meshes made
    // so far, whose t h^2 / A stays nearly the same from one size to the next.
    for (const auto& [h, p] : uniform_meshes_)
      if (p.deck.ntri() >= level_.lowest && p.deck.ntri() <= level_.highest) return;
    const double aim = 0.97 * level_.highest;
    consider(uniform_mesh(std::min(plan_.thinnest, std::sqrt(density_ * plan_.area / aim))), grading());
  }

  void thorough_level() {
    uniform_search();
    const double uniform_j = level_best_ ? level_best_->j : 0.0;
    if (plan_.structured)
      for (const RawMesh& m : plan_.structured(level_.lowest, level_.highest, true))
        consider(prepare_deck(m), false);
    // Adapting gmsh's mesh gains less than a graded grid does over it, so
    // the adaptation runs only when no grid beat the uniform mesh; a pass
    // that finds no better mesh ends it.
    const bool grid_won = level_best_ && level_best_->j > uniform_j;
    for (int pass = 0; pass < options_.adapt_passes && level_best_ && !grid_won; ++pass) {
      const double before = level_best_->j;
      adapt_once();
      if (!(level_best_->j > before)) break;
    }
    if (level_best_) place_nodes(*level_best_);
  }

  // A mesh that fits, resolves the section and keeps within the level's
  // highest count competes: the first one in the level's window wins over
  // those outside it, then the larger constant.
  // `refined`: a mesh of gmsh's made with the field graded towards the
  // re-entrant corners.
  void consider(const PreparedDeck& p, bool refined) {
    if (!fits(p, options_.capacity) || p.deck.ntri() > level_.highest) return;
    if (!resolves_section(p.deck)) {
      unresolved_ = true;
      return;
    }
    const double j = companion::solve_torsion(p.deck).j_mm4();
    if (refined) refined_j_ = std::max(refined_j_, j);
    const bool in_window = p.deck.ntri() >= level_.lowest;
    if (!level_best_ || (in_window && !level_best_in_window_) ||
        ((in_window || !level_best_in_window_) && j > level_best_->j)) {
      level_best_ = Candidate{p, j, refined};
      level_best_in_window_ = in_window;
    }
  }

  // gmsh's mesh of elements of size h everywhere, made once for each h.
  const PreparedDeck& uniform_mesh(double h) {
    auto made = uniform_meshes_.find(h);
    if (made == uniform_meshes_.end()) {
      ++meshes_;
      made = uniform_meshes_.emplace(h, prepare_deck(plan_.mesh(0.05 * h, graded(h, [h](double, double) { return h; }))))
                 .first;
      density_ = made->second.deck.ntri() * h * h / plan_.area;
    }
    return made->second;
  }

  bool grading() const { return options_.grade && !plan_.reentrant_corners.empty(); }

  SizeField graded(double h0, SizeField field) const {
    if (!grading()) return field;
    const double reach = 4.0 * h0;
    return [field, reach, corners = plan_.reentrant_corners](double y, double z) {
      double r = 1e300;
      for (const Point& c : corners) r = std::min(r, std::hypot(y - c.y, z - c.z));
      return field(y, z) * std::clamp(std::sqrt(r / reach), 0.25, 1.0);
    };
  }

  // Elements no larger than the thinnest part: a coarser mesh would not
  // resolve it. The size is searched until the mesh lands in the level's
  // window, shrinking for any capacity exceeded.
  void uniform_search() {
    if (!uniform_mesh_can_fit(plan_, options_.capacity)) return;
    h0_ = std::min(size_for(plan_.area, level_.target), plan_.thinnest);
    double h = h0_;
    for (int attempt = 0; attempt < 8; ++attempt) {
      const PreparedDeck& p = uniform_mesh(h);
      consider(p, grading());
      const int t = p.deck.ntri();
      const double over = overshoot(p, options_.capacity);
      if (level_best_in_window_) return;
      if (h >= plan_.thinnest && over > 1.0) return;
      const double goal = (level_.lowest + level_.highest) / 2.0 / over;
      const double next = std::min(plan_.thinnest, h * std::sqrt(t / goal) * (over > 1.0 ? 1.02 : 1.0));
      if (next == h) return;
      h = next;
    }
  }

  void adapt_once() {
    const companion::Deck base = level_best_->prepared.deck;
    const std::vector<double> eta2 = recovery_error(base, companion::solve_torsion(base).phi);
    double goal = (level_.lowest + level_.highest) / 2.0;
    for (int attempt = 0; attempt < 4; ++attempt) {
      const MeshInterpolant field(base, equidistributing_sizes(base, eta2, goal));
      ++meshes_;
      const PreparedDeck p = prepare_deck(plan_.mesh(0.05 * h0_, graded(h0_, [&field](double y, double z) {
        return field(y, z);
      })));
      consider(p, grading());
      const int t = p.deck.ntri();
      const double over = overshoot(p, options_.capacity);
      if (fits(p, options_.capacity) && t <= level_.highest && t >= level_.lowest) return;
      goal *= (level_.lowest + level_.highest) / 2.0 / t / over;
    }
  }

  // Moves the nodes of a mesh to raise its torsion constant; the numbering
  // and the counts stay.
  void place_nodes(Candidate& c) const {
    if (options_.placement_sweeps <= 0) return;
    const PlacementResult r = optimise_node_placement(c.prepared.deck, options_.placement_sweeps);
    companion::Deck placed = companion::rounded_to_solver_precision(r.deck);
    const double j = companion::solve_torsion(placed).j_mm4();
    if (j > c.j) {
      c.prepared.deck = std::move(placed);
      c.j = j;
    }
  }

  // No level up to the budget gave a mesh that resolves the section: the
  // levels above it are run until one does, and the budget is refused with
  // that level's count.
  [[noreturn]] void refuse_with_the_smallest_that_works(const std::vector<BudgetLevel>& ladder, std::size_t next,
                                                        int budget) {
    for (; next < ladder.size(); ++next) {
      run_level(ladder[next]);
      if (best_)
        throw SectionError("--triangles " + std::to_string(budget) + " is too few for this " + plan_.what +
                           ": at least " + std::to_string(ladder[next].target));
    }
    refuse();
  }

  [[noreturn]] void refuse() const {
    const Capacity& c = options_.capacity;
    if (unresolved_)
      throw SectionError("no mesh of at most " + std::to_string(c.triangles) +
                         " triangles resolves the section: its thin parts stay one triangle thick, with no node "
                         "inside where the stress function could rise above zero");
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
  BudgetLevel level_;
  double h0_ = 1.0;
  double density_ = 1.0 / 0.433;  // t h^2 / A of the last uniform mesh; equilateral triangles at first
  int meshes_ = 0;
  double refined_j_ = 0.0;  // the largest constant of the meshes refined towards the corners
  std::map<double, PreparedDeck> uniform_meshes_;
  std::optional<Candidate> level_best_;
  bool level_best_in_window_ = false;
  bool unresolved_ = false;  // a mesh fitted but did not resolve the section
  std::optional<Candidate> best_;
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
  try {
    if (!plan.session || companion::inside_isolated_run()) return Search(plan, options).run();
    return section_from_bytes(
        plan.session->isolated([&] { return section_bytes(Search(plan, options).run()); }));
  } catch (const std::bad_alloc&) {
    throw SectionError("out of memory while meshing the section");
  }
}

}  // namespace section_mesh
