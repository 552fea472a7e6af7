#include "recio/fields.h"

#include <algorithm>

#include "recio/digits.h"
#include "recio/format_elements.h"

namespace recio {
namespace {

// Room for the longest field text: sign, 39 integer digits, point, and the
// largest digit count.
constexpr int kTextCapacity = 48 + kMaxFieldWidth;

char digit_at(const Digits& d, int i) { return i < d.count ? d.digits[i] : '0'; }

void put_asterisks(RecordText& record, int width) {
  char stars[kMaxFieldWidth];
  std::fill_n(stars, width, '*');
  record.put(std::string_view(stars, static_cast<std::size_t>(width)));
}

// A value too small for any digit of the field: the point and d zeros.
std::size_t zero_fraction(char* text, int decimals) {
  text[0] = '.';
  std::fill_n(text + 1, decimals, '0');
  return static_cast<std::size_t>(decimals) + 1;
}

}  // namespace

void put_justified(RecordText& record, int width, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(width)) {
    put_asterisks(record, width);
    return;
  }
  record.skip(width - static_cast<int>(text.size()));
  record.put(text);
}

void put_integer(RecordText& record, int width, std::int32_t value) {
  char text[12];
  char* end = text + sizeof text;
  char* p = end;
  auto magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  put_justified(record, width, std::string_view(p, static_cast<std::size_t>(end - p)));
}

// Fw.d: sign, the integer digits if any, the point, leading zeros of a value
// below .1, then digits up to d places; N = X + d significant digits.
void put_fixed(RecordText& record, int width, int decimals, float value) {
  Digits d = significant_digits(value);
  if (!d.finite) return put_asterisks(record, width);
  char text[kTextCapacity];
  if (d.exponent < -decimals) return put_justified(record, width, {text, zero_fraction(text, decimals)});
  round_digits(d, std::min(d.exponent + decimals, 7));
  if (d.count == 0) return put_justified(record, width, {text, zero_fraction(text, decimals)});
  const int x = d.exponent;
  const std::size_t length = (d.negative ? 1u : 0u) + static_cast<std::size_t>(std::max(x, 0) + 1 + decimals);
  if (length > static_cast<std::size_t>(width)) return put_asterisks(record, width);
  char* p = text;
  if (d.negative) *p++ = '-';
  for (int i = 0; i < x; ++i) *p++ = digit_at(d, i);
  *p++ = '.';
  for (int place = 0; place < decimals; ++place) {
    const int i = x + place;  // digit index of this decimal place
    *p++ = i < 0 ? '0' : digit_at(d, i);
  }
  put_justified(record, width, {text, static_cast<std::size_t>(p - text)});
}

// Ew.d: sign, the point, d digits, E, the exponent's sign and two digits.
// Up to seven digits are significant; the rest are 0.
void put_exponent(RecordText& record, int width, int decimals, float value) {
  Decimal d = decimal_value(value);
  if (!d.finite) return put_asterisks(record, width);
  const std::size_t length = (d.negative ? 1u : 0u) + static_cast<std::size_t>(decimals) + 5;
  if (length > static_cast<std::size_t>(width)) return put_asterisks(record, width);
  const std::uint32_t digits = leading_digits(d, std::min(decimals, 7));
  char text[kTextCapacity];
  char* p = text;
  if (d.negative) *p++ = '-';
  *p++ = '.';
  put_eight_digits(p, digits);  // the text has room beyond the d digits
  if (decimals > 8) std::fill(p + 8, p + decimals, '0');
  p += decimals;
  const int x = d.exponent;
  const int magnitude = x < 0 ? -x : x;
  *p++ = 'E';
  *p++ = x < 0 ? '-' : '+';
  *p++ = static_cast<char>('0' + magnitude / 10);
  *p++ = static_cast<char>('0' + magnitude % 10);
  put_justified(record, width, {text, static_cast<std::size_t>(p - text)});
}

void put_cell(RecordText& record, int width, const Cell& cell) {
  if (width > 4) record.skip(width - 4);
  record.put(std::string_view(cell.bytes, static_cast<std::size_t>(std::min(width, 4))));
}

}  // namespace recio
