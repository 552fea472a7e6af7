// Coordinates rounded to the 32-bit reals the torsion solver holds. g++ 12
// at -O2 vectorises the rounding of a point's y and z together and, with a
// plain cast to float and back, folds the pair of round trips into no
// operation: the coordinates then keep their 64-bit values, and a deck is
// compared, meshed and solved in a precision the solver never has. The
// volatile store in to_solver_float keeps the rounding; these cases fail
// without it.
#include <gtest/gtest.h>

#include "companion/decks/torsion_deck.h"

namespace companion {
namespace {

struct RoundingCase {
  double value;
  double rounded;  // the nearest 32-bit real, as its exact fraction
};

// 0.1  -> 0x3DCCCCCD = 13421773 / 2^27 = 0.100000001490116119384765625
// 0.2  -> 0x3E4CCCCD = 13421773 / 2^26 = 0.20000000298023223876953125
// 1/3  -> 0x3EAAAAAB = 11184811 / 2^25 = 0.3333333432674407958984375
// -2.7 -> 0xC02CCCCD = -11324621 / 2^22 = -2.7000000476837158203125
// 2.5  -> exact in 32 bits
const RoundingCase kCases[] = {{0.1, 0.100000001490116119384765625},
                               {0.2, 0.20000000298023223876953125},
                               {1.0 / 3.0, 0.3333333432674407958984375},
                               {-2.7, -2.7000000476837158203125},
                               {2.5, 2.5}};

TEST(SolverPrecision, a_coordinate_rounds_to_the_nearest_32_bit_real) {
  for (const RoundingCase& c : kCases) EXPECT_EQ(to_solver_float(c.value), c.rounded) << c.value;
}

// Every pairing of the cases as (y, z) of one node, so that the rounding
// loop runs over many points, as it does on a mesh.
TEST(SolverPrecision, y_and_z_of_every_node_round_together_without_being_folded_away) {
  Deck deck;
  for (const RoundingCase& y : kCases)
    for (const RoundingCase& z : kCases) deck.nodes.push_back({y.value, z.value});
  const Deck rounded = rounded_to_solver_precision(deck);
  std::size_t k = 0;
  for (const RoundingCase& y : kCases)
    for (const RoundingCase& z : kCases) {
      EXPECT_EQ(rounded.nodes[k].y, y.rounded) << "node " << k + 1;
      EXPECT_EQ(rounded.nodes[k].z, z.rounded) << "node " << k + 1;
      ++k;
    }
}

}  // namespace
}  // namespace companion
