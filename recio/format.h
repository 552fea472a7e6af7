// The format notation and the record writer.
//
// A Format is parsed once from its text, e.g. "(5(2X,I3,2X,F8.3,2X,F8.3,2X))",
// into a compact list of elements; write_formatted executes it on a list of
// items and hands every finished record (CP866 bytes, no record end) to a sink.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "recio/vector_room.h"

namespace recio {

// A raw 4-byte character cell (a real cell of the frame title array).
struct Cell {
  char bytes[4];
};

// One output item: a 16- or 32-bit integer, a 32-bit real, or a raw cell.
class Item {
 public:
  enum class Kind : std::uint8_t { i16, i32, r32, cell };
  constexpr Item(std::int16_t v) : kind_(Kind::i16), i_(v) {}
  constexpr Item(std::int32_t v) : kind_(Kind::i32), i_(v) {}
  constexpr Item(float v) : kind_(Kind::r32), r_(v) {}
  constexpr Item(Cell v) : kind_(Kind::cell), c_(v) {}
  Kind kind() const { return kind_; }
  std::int32_t integer() const { return i_; }
  float real() const { return r_; }
  const Cell& cell() const { return c_; }

 private:
  Kind kind_;
  union {
    std::int32_t i_;
    float r_;
    Cell c_;
  };
};

// An item list built piecewise, as a loop in an output statement builds it.
class Items {
 public:
  Items() = default;
  Items(std::initializer_list<Item> items) : v_(items) {}
  Items& add(Item item) {
    v_.push_back(item);
    return *this;
  }
  Items& add(std::span<const float> values);
  Items& add(std::span<const std::int32_t> values);
  Items& add(std::span<const std::int16_t> values);
  Items& add(std::span<const Cell> values);
  // Room for n more items, for a list built item by item.
  Items& reserve(std::size_t n) {
    make_room(v_, n);
    return *this;
  }
  operator std::span<const Item>() const { return v_; }
  std::size_t size() const { return v_.size(); }

 private:
  std::vector<Item> v_;
};

// A parsed format. The constructor throws std::logic_error for a text it
// cannot parse: formats are constants of the programs, so that is a bug.
// Literal texts are given in UTF-8 and stored as CP866.
class Format {
 public:
  explicit Format(std::string_view text);
  ~Format();
  Format(const Format&);
  Format& operator=(const Format&);
  struct Element;
  const std::vector<Element>& elements() const { return elements_; }

 private:
  std::vector<Element> elements_;
};

// A program's table of named formats: a struct whose members are nothing but
// Formats, each listed by its all(). Parsed once, on first use.
template <typename Table>
const Table& format_table() {
  static_assert(
      sizeof(Table) == std::tuple_size_v<decltype(std::declval<const Table&>().all())> * sizeof(Format),
      "all() lists every format of the table");
  static const Table table;
  return table;
}

// Receives the finished records of an output statement.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  virtual void record(std::string_view bytes) = 0;
};

// Executes one output statement: every record it produces, including empty
// ones from record breaks, goes to the sink in order. A data element that does
// not match its item's type throws std::logic_error, and so does a format
// without data elements given items. Infinities and NaNs (which the trapped
// arithmetic never produces) are written as asterisks.
void write_formatted(RecordSink& sink, const Format& format, std::span<const Item> items);

// Convenience for tests: the records of one statement.
std::vector<std::string> format_records(const Format& format, std::span<const Item> items);

// Executes a formatted input statement made of A fields, e.g. (20A4), on one
// record (the line without its LF; a CR ends the data): each field fills the
// next cell, blank padded when the record is short.
void read_formatted(std::string_view record, const Format& format, std::span<Cell> cells);

}  // namespace recio
