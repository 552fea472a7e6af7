/*
 * Examines one frame deck and gathers its report: lines in the order found and a count of faults.
 * Checker::run first tests the capacities and stops there if they fail, because later checks size
 * their arrays by NEQ. It then takes the rods one by one, the code numbers, the band and last the
 * assembled stiffness, where unused, unheld and freely moving unknowns show. Past the capacities a
 * fault is recorded and the next check still runs, so one run tells as much as it can; warnings
 * leave the count alone.
 */
#include "frame-model/check/deck_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <numbers>

#include "companion/solver_facts.h"
#include "frame-model/check/mechanism.h"
#include "frame-model/check/rod_stiffness.h"
#include "frame-model/deck/numbering.h"

namespace frame_model {
namespace {

// The solver's cosine stops the run with a total-loss-of-precision error
// beyond pi x 2^52 radians.
constexpr double COSINE_LIMIT = std::numbers::pi * 4503599627370496.0;

std::string scientific(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1E", value);
  return text;
}

class Checker {
 public:
  explicit Checker(const companion::ReadFrameDeck& read) : read_(read), deck_(read.deck) {}

  CheckReport run() {
    line("title: \"" + deck_.title + "\"");
    line("NEQ = " + std::to_string(deck_.NEQ) + ", NROD = " + std::to_string(read_.NROD));
    if (!capacities_hold()) return finish();
    for (std::size_t r = 0; r < deck_.rods.size(); ++r) check_rod(static_cast<int>(r) + 1, deck_.rods[r]);
    check_code_range();
    check_band();
    check_unknowns();
    return finish();
  }

 private:
  void line(const std::string& text) { report_.lines.push_back(text); }
  void fault(const std::string& text) {
    line("fault: " + text);
    ++report_.faults;
  }

  bool capacities_hold() {
    bool held = true;
    if (read_.NROD < 1 || read_.NROD > companion::kMaxRods) {
      fault("NROD = " + std::to_string(read_.NROD) + ": the solver takes 1 to " +
            std::to_string(companion::kMaxRods) + " rods");
      held = false;
    }
    if (deck_.NEQ < 0 || deck_.NEQ > companion::kMaxUnknowns) {
      fault("NEQ = " + std::to_string(deck_.NEQ) + ": the solver takes at most " +
            std::to_string(companion::kMaxUnknowns) + " unknowns");
      held = false;
    }
    if (held) {
      // NEQ of 0 or 1 is a fault, yet held stays true: the arrays of the later checks can take it,
      // and only a count outside the capacities ends the run.
      if (deck_.NEQ < 2)
        fault("NEQ = " + std::to_string(deck_.NEQ) + ": the solver needs at least 2 unknowns");
      line("capacities: " + std::to_string(read_.NROD) + " of " + std::to_string(companion::kMaxRods) +
           " rods, " + std::to_string(deck_.NEQ) + " of " + std::to_string(companion::kMaxUnknowns) +
           " unknowns: held");
    }
    return held;
  }

  // lambda(r, c) = cos(angle 3r+c) as the solver forms it
  static std::array<double, 9> solver_lambda(const companion::FrameRod& rod) {
    std::array<double, 9> lambda{};
    for (int k = 0; k < 9; ++k) lambda[k] = companion::frame_cosine(rod.angle[k]);
    return lambda;
  }

  void check_rod(int L, const companion::FrameRod& rod) {
    const std::string item = "rod " + std::to_string(L);
    // Written as a negated comparison so that a NaN length is a fault too; the same form serves
    // the angle limit below.
    if (!(rod.L > 0.0f)) {
      char length[32];
      std::snprintf(length, sizeof length, "%g", rod.L);
      fault(item + ": length " + length + " is not positive");
    }
    for (int k = 0; k < 9; ++k)
      if (!(std::fabs(companion::frame_radians(rod.angle[k])) <= COSINE_LIMIT)) {
        char angle[32];
        std::snprintf(angle, sizeof angle, "%g", rod.angle[k]);
        fault(item + ", angle " + std::to_string(k + 1) + ": " + angle +
              " degrees is beyond the solver's cosine (it stops with a run-time error)");
        // One angle out of range ends this rod's check, since the triad test below needs all nine
        // cosines.
        return;
      }
    const std::array<double, 9> l = solver_lambda(rod);
    double deviation = 0.0;
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        // Row a times row b: 1 for a row with itself and 0 for two different rows when the axes
        // are orthonormal.
        const double product =
            l[a * 3] * l[b * 3] + l[a * 3 + 1] * l[b * 3 + 1] + l[a * 3 + 2] * l[b * 3 + 2];
        deviation = std::max(deviation, std::fabs(product - (a == b ? 1.0 : 0.0)));
      }
    // det = x' . (y' x z')
    const double det = l[0] * (l[4] * l[8] - l[5] * l[7]) - l[1] * (l[3] * l[8] - l[5] * l[6]) +
                       l[2] * (l[3] * l[7] - l[4] * l[6]);
    const std::string how_far = " (largest entry of lambda lambda^T - I: " + scientific(deviation) + ")";
    // Orthonormality comes first, as the determinant's sign tells handedness only for a true
    // triad. The axes (1, 0, 0), (0, 1, 0), (0, 0, -1) have deviation 0 but det = 1 x (1 x -1 - 0)
    // = -1, so they are left-handed.
    if (deviation > TRIAD_TOLERANCE)
      fault(item + ": the nine angles do not give an orthonormal triad" + how_far);
    else if (det < 0.0)
      fault(item + ": the nine angles give a left-handed triad (z' = -x' x y')" + how_far);
    else
      line(item + ": right-handed orthonormal triad" + how_far);
    if (std::all_of(rod.codes.begin(), rod.codes.end(), [](int c) { return c == 0; }))
      line("warning: " + item + ": all twelve code numbers are 0; the rod takes no part");
  }

  void check_code_range() {
    int outside = 0;
    for (std::size_t r = 0; r < deck_.rods.size(); ++r)
      for (int k = 0; k < 12; ++k) {
        const int code = deck_.rods[r].codes[k];
        if (code < 0 || code > deck_.NEQ) {
          fault("rod " + std::to_string(r + 1) + ", code position " + std::to_string(k + 1) +
                ": code number " + std::to_string(code) +
                " is outside 0 .. NEQ = " + std::to_string(deck_.NEQ));
          ++outside;
        }
      }
    if (outside == 0) line("code numbers: all within 0 .. " + std::to_string(deck_.NEQ));
  }

  void check_band() {
    std::vector<std::array<int, 12>> codes;
    for (const companion::FrameRod& rod : deck_.rods) {
      // Codes outside 1 .. NEQ become 0 here, so that one mistyped number, already reported by
      // check_code_range, does not set JH. With NEQ = 12 a code of 15 counts as 0.
      std::array<int, 12> valid{};
      for (int k = 0; k < 12; ++k)
        valid[k] = rod.codes[k] >= 1 && rod.codes[k] <= deck_.NEQ ? rod.codes[k] : 0;
      codes.push_back(valid);
    }
    const int JH = half_bandwidth(codes);
    const int MM = static_cast<int>(companion::band_store_size(deck_.NEQ, JH));
    line("JH = " + std::to_string(JH) + ", MM = " + std::to_string(MM) + " (band store " +
         std::to_string(MM) + " of " + std::to_string(companion::kFrameBandCapacity) + ")");
    if (JH > companion::kWideBandJH)
      line("warning: JH above " + std::to_string(companion::kWideBandJH) +
           ": the solver warns of a wide band");
  }

  void check_unknowns() {
    std::vector<RodData> rods;
    // Indexed by the code number itself, hence NEQ + 1 places with place 0 left idle.
    std::vector<bool> used(deck_.NEQ + 1, false);
    for (const companion::FrameRod& rod : deck_.rods) {
      for (int code : rod.codes)
        if (code >= 1 && code <= deck_.NEQ) used[code] = true;
      // The codes are marked before this skip: an unknown reached only by a rod without positive
      // length counts as used, but that rod adds no stiffness to K.
      if (!(rod.L > 0.0f)) continue;
      RodData data;
      data.E = rod.E, data.A = rod.A, data.G = rod.G, data.L = rod.L;
      data.Jt = rod.sect[0], data.Iy = rod.sect[1], data.Iz = rod.sect[2];
      data.lambda = solver_lambda(rod);
      data.codes = rod.codes;
      rods.push_back(data);
    }
    int unused = 0;
    for (int n = 1; n <= deck_.NEQ; ++n)
      if (!used[n]) fault("unknown " + std::to_string(n) + ": no rod uses it"), ++unused;
    if (unused == 0) line("unknowns: every one is used by a rod");
    const DenseMatrix K = assemble_stiffness(rods, deck_.NEQ);
    int unheld = 0;
    // Unknowns count from 1, the loads and K from 0, hence n - 1.
    for (int n = 1; n <= deck_.NEQ; ++n)
      if (deck_.loads[n - 1] != 0.0f && !(K(n - 1, n - 1) > 0.0))
        fault("unknown " + std::to_string(n) + ": carries a load but no stiffness"), ++unheld;
    if (unheld == 0) line("loads: every loaded unknown has stiffness");
    // rank_test names at most one motion: a free one ends the check as a fault, and a weak one,
    // looked for only when none is free, is a warning.
    const RankTest rank = rank_test(K);
    if (rank.free) {
      fault("the structure is a mechanism: unknown " + std::to_string(*rank.free) +
            " is free to move (the stiffness is singular)");
      return;
    }
    line("mechanism: none (the stiffness has full rank " + std::to_string(deck_.NEQ) + ")");
    if (rank.weak)
      line("warning: unknown " + std::to_string(*rank.weak) + " is held only " +
           scientific(rank.pivot_ratio) +
           " times as stiffly as the stiffest motion; the single-precision solution will keep few or none of "
           "its "
           "digits");
  }

  // Moves the report out, so it must be the last call on a Checker; run returns straight after it
  // on both paths.
  CheckReport finish() {
    line(report_.faults == 0 ? "clean" : std::to_string(report_.faults) + " fault(s) found");
    return std::move(report_);
  }

  // References into the caller's deck, not copies: the Checker must not outlive it, and check_deck
  // uses one only within its own call.
  const companion::ReadFrameDeck& read_;
  const companion::FrameDeck& deck_;
  CheckReport report_;
};

}  // namespace

CheckReport check_deck(const companion::ReadFrameDeck& deck) { return Checker(deck).run(); }

}  // namespace frame_model
