// Exact significant digits of a 32-bit real with integer arithmetic only.
//
// The value is m * 2^e with a 24-bit m. It is scaled by 10^p so that the
// integer part I = floor(v * 10^p) has 17 or 18 digits, computed exactly
// (with a flag for a nonzero remainder); I rounded to 16 digits is the digit
// string. Every step is exact, so the digits are correctly rounded.
#include "recio/digits.h"

#include <array>
#include <bit>
#include <cstdint>

namespace recio {
namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// 5^p for p = 0..61 in three 64-bit words, least significant first.
struct Wide {
  u64 w[3];
};

constexpr std::array<Wide, 62> make_powers_of_five() {
  std::array<Wide, 62> t{};
  t[0] = {{1, 0, 0}};
  for (std::size_t p = 1; p < t.size(); ++p) {
    u128 carry = 0;
    for (int i = 0; i < 3; ++i) {
      const u128 v = static_cast<u128>(t[p - 1].w[i]) * 5 + carry;
      t[p].w[i] = static_cast<u64>(v);
      carry = v >> 64;
    }
  }
  return t;
}
constexpr auto kPowersOfFive = make_powers_of_five();

constexpr u64 kTen16 = 10'000'000'000'000'000ull;

// "00" .. "99": the digits of q % 100 in one look-up.
constexpr std::array<char, 200> make_digit_pairs() {
  std::array<char, 200> t{};
  for (int n = 0; n < 100; ++n) {
    t[2 * n] = static_cast<char>('0' + n / 10);
    t[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return t;
}
constexpr auto kDigitPairs = make_digit_pairs();

void put_pair(char* out, std::uint32_t pair) {
  out[0] = kDigitPairs[2 * pair];
  out[1] = kDigitPairs[2 * pair + 1];
}

// The eight decimal digits of v < 10^8, or only the first four when no more
// are wanted: two halves of four, two digits per look-up.
void put_eight_digits(char* out, std::uint32_t v, int wanted) {
  const std::uint32_t high = v / 10000, low = v % 10000;
  put_pair(out, high / 100);
  put_pair(out + 2, high % 100);
  if (wanted <= 4) return;
  put_pair(out + 4, low / 100);
  put_pair(out + 6, low % 100);
}
constexpr u64 kTen17 = 100'000'000'000'000'000ull;

Wide times(const Wide& a, std::uint32_t m) {
  Wide r{};
  u128 carry = 0;
  for (int i = 0; i < 3; ++i) {
    const u128 v = static_cast<u128>(a.w[i]) * m + carry;
    r.w[i] = static_cast<u64>(v);
    carry = v >> 64;
  }
  return r;
}

// floor(a / 2^s) where the result fits in 64 bits; sticky for lost bits.
u64 shift_right(const Wide& a, int s, bool& sticky) {
  const int word = s / 64;
  const int bit = s % 64;
  for (int i = 0; i < word; ++i) sticky = sticky || a.w[i] != 0;
  if (bit != 0) sticky = sticky || (a.w[word] & ((u64{1} << bit) - 1)) != 0;
  u64 r = a.w[word] >> bit;
  if (bit != 0 && word + 1 < 3) r |= a.w[word + 1] << (64 - bit);
  return r;
}

// floor(m * 2^e * 10^p), exactly; sticky when the remainder is nonzero.
u64 scaled(std::uint32_t m, int e, int p, bool& sticky) {
  sticky = false;
  if (p >= 0 && p <= 27) {  // 5^p and the product fit in one and two words
    const u128 product = static_cast<u128>(kPowersOfFive[static_cast<std::size_t>(p)].w[0]) * m;
    const int t = e + p;
    if (t >= 0) return static_cast<u64>(product) << t;
    sticky = (product & ((u128{1} << -t) - 1)) != 0;
    return static_cast<u64>(product >> -t);
  }
  if (p >= 0) {
    const Wide product = times(kPowersOfFive[static_cast<std::size_t>(p)], m);
    const int t = e + p;
    return t >= 0 ? product.w[0] << t : shift_right(product, -t, sticky);
  }
  const int q = -p;  // large values: e - q >= 12 for every float that gets here
  const u128 numerator = static_cast<u128>(m) << (e - q);
  const u64 five_q = kPowersOfFive[static_cast<std::size_t>(q)].w[0];
  sticky = numerator % five_q != 0;
  return static_cast<u64>(numerator / five_q);
}

}  // namespace

Digits significant_digits(float value, int wanted) {
  Digits d{};
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t biased = (bits >> 23) & 0xFF;
  if (biased == 0xFF) return d;
  d.finite = true;
  std::uint32_t m = bits & 0x7FFFFF;
  if (m == 0 && biased == 0) {
    d.digits[0] = '0';
    d.count = 1;
    return d;
  }
  d.negative = (bits >> 31) != 0;
  int e = biased == 0 ? -149 : static_cast<int>(biased) - 150;
  if (biased != 0) m |= 0x800000;
  const int shift = std::countl_zero(m) - 8;  // normalise m to 24 bits
  m <<= shift;
  e -= shift;

  // 10^(X-1) <= v < 10^X with X = x_low or x_low + 1, where
  // x_low = floor((e + 23) * log10 2) + 1; 78913 / 2^18 approximates log10 2.
  const int x_low = (((e + 23) * 78913) >> 18) + 1;
  const int p = 17 - x_low;
  bool sticky = false;
  const u64 i = scaled(m, e, p, sticky);
  const bool eighteen = i >= kTen17;
  // Division by each constant, so that it compiles to a multiplication.
  u64 q = eighteen ? i / 100 : i / 10;
  const u64 r = eighteen ? i % 100 : i % 10;
  const u64 half = eighteen ? 50 : 5;
  // Ties (no bits beyond) go to the even digit, as the C library rounds.
  if (r > half || (r == half && (sticky || (q & 1) != 0))) ++q;
  d.exponent = (eighteen ? 18 : 17) - p;
  if (q == kTen16) {
    q /= 10;
    ++d.exponent;
  }
  put_eight_digits(d.digits, static_cast<std::uint32_t>(q / 100'000'000), wanted);
  if (wanted > 8) put_eight_digits(d.digits + 8, static_cast<std::uint32_t>(q % 100'000'000), wanted - 8);
  d.count = wanted < 16 ? wanted : 16;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

void round_digits(Digits& d, int n) {
  if (n >= d.count) return;
  const bool up = d.digits[n] >= '5';
  d.count = n;
  if (!up) return;
  for (int i = n - 1; i >= 0; --i) {
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return;
    }
    d.digits[i] = '0';
  }
  d.digits[0] = '1';
  d.count = 1;
  ++d.exponent;
}

}  // namespace recio
