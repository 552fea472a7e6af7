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
#include <cstring>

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

static_assert(std::endian::native == std::endian::little, "the digit text is stored as one little-endian word");

constexpr u64 kTen16 = 10'000'000'000'000'000ull;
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
  if (p >= 0 && p <= 27) {
    // m * 5^p < 2^87 fits in two words. The result has 17 or 18 digits, so
    // -34 < e + p < 37: one shift right of m * 5^p * 2^40 serves both signs.
    const u128 product = static_cast<u128>(kPowersOfFive[static_cast<std::size_t>(p)].w[0]) * m << 40;
    const int s = 40 - (e + p);
    sticky = (product << (128 - s)) != 0;
    return static_cast<u64>(product >> s);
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

constexpr u64 power_of_ten(int n) {
  u64 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The significand rounded half away from zero to its first n digits, or
// 10^n after a carry: unit = 10^(16-n) is the place of the last digit kept.
template <int n>
std::uint32_t rounded_to(u64 significand) {
  constexpr u64 unit = power_of_ten(16 - n);
  return static_cast<std::uint32_t>((significand + unit / 2) / unit);
}

// The '0' digits at the end of 16 digits whose first is not '0': the
// digits are two little-endian words, so the last digits are the words'
// high bytes, and a '0' digit is a zero byte once '0' is subtracted.
int trailing_zero_digits(const char* digits) {
  u64 first = 0, last = 0;
  std::memcpy(&first, digits, sizeof first);
  std::memcpy(&last, digits + 8, sizeof last);
  constexpr u64 kZeros = 0x30303030'30303030ull;
  const u64 high = last ^ kZeros, low = first ^ kZeros;
  if (high != 0) return std::countl_zero(high) / 8;
  return 8 + std::countl_zero(low) / 8;
}

}  // namespace

// Eight digits at once, two lanes of four in one 64-bit word: each lane
// splits into two 16-bit lanes of two digits, each of those into two bytes.
// n / 100 = (n * 5243) >> 19 for n < 10^4 and n / 10 = (n * 103) >> 10 for
// n < 100; no lane's product reaches the next lane.
void put_eight_digits(char* out, std::uint32_t v) {
  const u64 fours = (v / 10000) | (u64{v % 10000} << 32);
  const u64 hundreds = ((fours * 5243) >> 19) & 0x0000007F'0000007Full;
  const u64 twos = hundreds | ((fours - hundreds * 100) << 16);
  const u64 tens = ((twos * 103) >> 10) & 0x000F000F'000F000Full;
  const u64 bytes = tens | ((twos - tens * 10) << 8);
  const u64 text = bytes + 0x30303030'30303030ull;
  std::memcpy(out, &text, sizeof text);
}

Decimal decimal_value(float value) {
  Decimal d{};
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t biased = (bits >> 23) & 0xFF;
  if (biased == 0xFF) return d;
  d.finite = true;
  std::uint32_t m = bits & 0x7FFFFF;
  if (m == 0 && biased == 0) return d;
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
  u64 i = scaled(m, e, p, sticky);
  // I of 17 digits times 10 rounds to 16 digits as it does: the digit
  // dropped becomes the first of two, the second one 0. Both choices are
  // made without branches: the digit count of a random value is a coin toss.
  const u64 seventeen = i < kTen17 ? 1 : 0;
  i += (i * 9) & (0 - seventeen);
  u64 q = i / 100;
  const u64 r = i % 100;
  // Ties (no bits beyond) go to the even digit, as the C library rounds.
  q += static_cast<u64>(r > 50) | (static_cast<u64>(r == 50) & (static_cast<u64>(sticky) | (q & 1)));
  d.exponent = 18 - p - static_cast<int>(seventeen);
  if (q == kTen16) {
    q /= 10;
    ++d.exponent;
  }
  d.significand = q;
  return d;
}

std::uint32_t leading_digits(Decimal& d, int n) {
  std::uint32_t kept = 0;
  switch (n) {  // each division by a constant compiles to a multiplication
    case 0: kept = rounded_to<0>(d.significand); break;
    case 1: kept = rounded_to<1>(d.significand); break;
    case 2: kept = rounded_to<2>(d.significand); break;
    case 3: kept = rounded_to<3>(d.significand); break;
    case 4: kept = rounded_to<4>(d.significand); break;
    case 5: kept = rounded_to<5>(d.significand); break;
    case 6: kept = rounded_to<6>(d.significand); break;
    default: kept = rounded_to<7>(d.significand); break;
  }
  if (kept == power_of_ten(n)) {
    kept /= 10;
    ++d.exponent;
  }
  return kept * static_cast<std::uint32_t>(power_of_ten(8 - n));
}

Digits significant_digits(float value) {
  const Decimal v = decimal_value(value);
  Digits d{};
  d.finite = v.finite;
  if (!v.finite) return d;
  d.negative = v.negative;
  if (v.significand == 0) {
    d.digits[0] = '0';
    d.count = 1;
    return d;
  }
  d.exponent = v.exponent;
  put_eight_digits(d.digits, static_cast<std::uint32_t>(v.significand / 100'000'000));
  put_eight_digits(d.digits + 8, static_cast<std::uint32_t>(v.significand % 100'000'000));
  d.count = 16 - trailing_zero_digits(d.digits);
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
