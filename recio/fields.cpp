#include "recio/fields.h"

#include <algorithm>
#include <cstring>

#include "recio/digits.h"
#include "recio/format_elements.h"

namespace recio {
namespace {

// Room for the longest field text: sign, 39 integer digits, point, and the
// largest digit count.
constexpr int kTextCapacity = 48 + kMaxFieldWidth;

char digit_at(const Digits& d, int i) { return i < d.count ? d.digits[i] : '0'; }

void put_asterisks(RecordText& record, int width) {
  std::memset(record.field(static_cast<std::size_t>(width)), '*', static_cast<std::size_t>(width));
}

// The blanks before a field's text: mostly a few, written as one store.
void put_blanks(char* at, std::size_t count) {
  static constexpr char kBlanks[] = "                ";
  constexpr std::size_t kStore = sizeof kBlanks - 1;
  static_assert(kStore <= RecordText::kScratch);
  if (count <= kStore)
    std::memcpy(at, kBlanks, kStore);
  else
    std::memset(at, ' ', count);
}

// The field of `width` columns with its text of `length` characters
// right-justified: the blanks are written, and the text's first column is
// returned for the caller to fill.
char* justified_text(RecordText& record, int width, std::size_t length) {
  const std::size_t blanks = static_cast<std::size_t>(width) - length;
  char* field = record.field(static_cast<std::size_t>(width));
  put_blanks(field, blanks);
  return field + blanks;
}

// The count of decimal digits of n (1 for 0).
int decimal_digits(std::uint32_t n) {
  int count = 1;
  for (std::uint32_t bound = 10; count < 10 && n >= bound; bound *= 10) ++count;
  return count;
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
  std::memcpy(justified_text(record, width, text.size()), text.data(), text.size());
}

// The digits of an integer and its sign, written right-justified in place
// from the end of the field.
void put_integer(RecordText& record, int width, std::int32_t value) {
  auto magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  const int length = decimal_digits(magnitude) + (value < 0 ? 1 : 0);
  if (length > width) return put_asterisks(record, width);
  char* p = justified_text(record, width, static_cast<std::size_t>(length)) + length;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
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
  char* p = justified_text(record, width, length);
  if (d.negative) *p++ = '-';
  for (int i = 0; i < x; ++i) *p++ = digit_at(d, i);
  *p++ = '.';
  for (int place = 0; place < decimals; ++place) {
    const int i = x + place;  // digit index of this decimal place
    *p++ = i < 0 ? '0' : digit_at(d, i);
  }
}

// Ew.d: sign, the point, d digits, E, the exponent's sign and two digits.
// Up to seven digits are significant; the rest are 0. The text is written in
// place: the column before the point holds the sign or a blank, so a
// negative value costs no branch.
void put_exponent(RecordText& record, int width, int decimals, float value) {
  Decimal d = decimal_value(value);
  const int unsigned_length = decimals + 5;
  if (!d.finite || unsigned_length + (d.negative ? 1 : 0) > width) return put_asterisks(record, width);
  const std::uint32_t digits = leading_digits(d, std::min(decimals, 7));
  char* p = justified_text(record, width, static_cast<std::size_t>(unsigned_length));
  if (unsigned_length < width) p[-1] = d.negative ? '-' : ' ';
  *p++ = '.';
  put_eight_digits(p, digits);  // past d digits, into the exponent or scratch
  if (decimals > 8) std::memset(p + 8, '0', static_cast<std::size_t>(decimals - 8));
  p += decimals;
  const int x = d.exponent;
  const int magnitude = x < 0 ? -x : x;
  p[0] = 'E';
  p[1] = x < 0 ? '-' : '+';
  p[2] = static_cast<char>('0' + magnitude / 10);
  p[3] = static_cast<char>('0' + magnitude % 10);
}

void put_cell(RecordText& record, int width, const Cell& cell) {
  if (width > 4) record.skip(width - 4);
  record.put(std::string_view(cell.bytes, static_cast<std::size_t>(std::min(width, 4))));
}

}  // namespace recio
