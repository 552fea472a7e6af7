// The floors of BAND_SOLVE's three steps on this processor, measured: the
// least time the work its summation rule prescribes (64-bit sums of products
// of 32-bit values, no work array) takes here once the rule's order is
// dropped. The factorisation's floor is its products; a substitution's floor
// is its chain of additions, since each row's sum begins with the value the
// row before has just produced.
#pragma once
#include <cstdint>
#include <vector>

namespace bench {

// True when the processor runs the floors' routines (eight 64-bit lanes).
bool floors_available();

// The factorisation's products without their order: for every row k and
// every row p above it in the band, U(p,k) U(p,j) for the columns j that the
// rule adds, each value widened from 32 to 64 bits and multiply-added eight
// at a time as the solver's widest routines do; every row reads the store it
// is given (no row waits for the one before), the sums go to accumulators
// that never wait for each other, and no pivot, root or store follows.
// Returns a value made of all the sums, so that none of them is dropped.
double factorisation_products(const float* A, std::int32_t N, std::int32_t JH);

// A substitution's chains: per row, the row's terms added one after the
// other in the rule's order from products formed beforehand, then the steps
// from the sum to the next row's first term (subtraction from the
// right-hand side, multiplication by the reciprocal, rounding to 32 bits,
// widening, the first product). Nothing else.
struct SubstitutionChains {
  std::int32_t N = 0, JH = 0;
  bool forward = true;
  std::vector<double> later_terms;   // every row's terms after its first, row after row
  std::vector<double> first_factor;  // U of each row's first term (the one with the newest value)
  std::vector<double> reciprocal;    // 1 / U(k,k) of each row
};

// The chains of the forward (U'Y = R) or back (UX = Y) substitution of a
// factorised store U, with its terms formed from the values right.
SubstitutionChains substitution_chains(const std::vector<float>& U, const std::vector<float>& right,
                                       std::int32_t N, std::int32_t JH, bool forward);

// Runs the chains on values (N right-hand side values, overwritten).
void run_chains(const SubstitutionChains& chains, std::vector<float>& values);

}  // namespace bench
