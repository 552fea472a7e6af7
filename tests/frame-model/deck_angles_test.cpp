// The nine angles a deck carries: read back by the solver's own reader and
// turned to cosines by its own conversion, they must give the exact
// direction cosines as closely as any single-precision angle can.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "companion/decks/frame_deck.h"
#include "frame-model/deck/deck_angles.h"
#include "recio/runtime.h"
#include "tests/run_child.h"

namespace {

using Triad = std::array<double, 9>;

// The cosine the solver forms from an angle as read: degrees to radians with
// its constant, then the cosine in single precision.
double solver_cos(float degrees) {
  return static_cast<float>(recio::checked_cos(companion::frame_radians(degrees)));
}

// The best any single-precision angle can do: every float within 64 units of
// the naive conversion acos(c) x 180 / pi, tried one by one.
double best_possible(double cosine) {
  float f = static_cast<float>(std::acos(cosine) * 180.0 / M_PI);
  for (int k = 0; k < 64; ++k) f = std::nextafter(f, -1.0f);
  double best = 1.0;
  for (int k = 0; k <= 128; ++k, f = std::nextafter(f, 400.0f))
    if (f >= 0.0f) best = std::min(best, std::fabs(solver_cos(f) - cosine));
  return best;
}

// Rows x', y', z' of the rotation by `angle` about the unit axis n (Rodrigues).
Triad rotation(std::array<double, 3> n, double angle) {
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (double& v : n) v /= len;
  const double c = std::cos(angle), s = std::sin(angle);
  Triad R;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double cross = (i == j) ? 0.0 : ((i + 1) % 3 == j ? -n[3 - i - j] : n[3 - i - j]);
      R[i * 3 + j] = (i == j ? c : 0.0) + (1 - c) * n[i] * n[j] + s * cross;
    }
  return R;
}

std::vector<Triad> triads() {
  std::vector<Triad> all = {{1, 0, 0, 0, 1, 0, 0, 0, 1},   // along X
                            {0, 0, 1, 1, 0, 0, 0, 1, 0},   // along Z: y' = X
                            {0, 1, 0, -1, 0, 0, 0, 0, 1},  // along Y
                            {-1, 0, 0, 0, -1, 0, 0, 0, 1}};
  std::mt19937 random(19);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int k = 0; k < 200; ++k)
    all.push_back(rotation({unit(random), unit(random), unit(random)}, M_PI * unit(random)));
  return all;
}

TEST(DeckAngles, read_back_by_the_solver_they_give_the_exact_cosines_as_closely_as_single_precision_allows) {
  const std::vector<Triad> cases = triads();
  companion::FrameDeck deck;
  deck.NEQ = 0;
  for (const Triad& t : cases) {
    companion::FrameRod rod;
    rod.E = rod.A = rod.G = rod.L = 1;
    for (int k = 0; k < 9; ++k) rod.angle[k] = frame_model::deck_angle(t[k]);
    deck.rods.push_back(rod);
  }
  // Thirty rods to a deck, the solver's capacity.
  for (std::size_t first = 0; first < cases.size(); first += 30) {
    companion::FrameDeck part = deck;
    part.rods.assign(deck.rods.begin() + first, deck.rods.begin() + std::min(first + 30, deck.rods.size()));
    testutil::ScratchDir dir;
    dir.write("VORLP0.DAT", companion::frame_deck_text(part));
    const companion::ReadFrameDeck read = companion::read_frame_deck(dir / "VORLP0.DAT");
    ASSERT_EQ(read.deck.rods.size(), part.rods.size());
    for (std::size_t r = 0; r < part.rods.size(); ++r)
      for (int k = 0; k < 9; ++k) {
        const double exact = cases[first + r][k];
        const double error = std::fabs(solver_cos(read.deck.rods[r].angle[k]) - exact);
        // The float degrees near 180 lie 1.5E-05 degrees = 2.7E-07 rad apart
        // and the float radians near pi 2.4E-07 apart, so the nearest angle
        // reachable is within half of each, 2.5E-07 rad; times |sin| <= 1,
        // plus half a unit of the cosine's rounding (3E-08): 2.8E-07.
        EXPECT_LE(error, 2.8e-7) << "triad " << first + r << " angle " << k + 1;
        EXPECT_LE(error, best_possible(exact)) << "triad " << first + r << " angle " << k + 1;
      }
  }
}

TEST(DeckAngles, a_right_angle_gives_a_smaller_cosine_than_typing_90) {
  // Typing 90 gives the solver's cosine 7.5497901E-08; the corrected angle
  // lands on the float radian above pi/2 instead, whose cosine is -4.37E-08.
  EXPECT_FLOAT_EQ(static_cast<float>(solver_cos(90.0f)), 7.5497901e-08f);
  const float written = frame_model::deck_angle(0.0);
  EXPECT_NEAR(solver_cos(written), -4.37e-8, 0.01e-8);
  EXPECT_EQ(frame_model::deck_angle(1.0), 0.0f);
  EXPECT_EQ(frame_model::deck_angle(-1.0), 180.0f);
}

}  // namespace
