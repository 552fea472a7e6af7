// Execution of parsed formats: the output statement and the (20A4) input.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "recio/fields.h"
#include "recio/format_elements.h"

namespace recio {
namespace {

using Element = Format::Element;

// Throwing keeps a wrongly typed item from being read through the wrong accessor; put_item relies
// on this never returning.
[[noreturn]] void type_mismatch(const char* field) {
  throw std::logic_error(std::string("format: ") + field + " field given an item of another type");
}

// The item's kind is tested before its value is read, and a mismatch throws instead of converting,
// so an F field given an integer item stops the statement. Records already handed to the sink stay
// there.
void put_item(RecordText& record, const Element& e, const Item& item) {
  switch (e.op) {
    case Op::int_field:
      if (item.kind() != Item::Kind::i16 && item.kind() != Item::Kind::i32) type_mismatch("I");
      return put_integer(record, e.width, item.integer());
    case Op::fixed_field:
      if (item.kind() != Item::Kind::r32) type_mismatch("F");
      return put_fixed(record, e.width, e.digits, item.real());
    case Op::exp_field:
      if (item.kind() != Item::Kind::r32) type_mismatch("E");
      return put_exponent(record, e.width, e.digits, item.real());
    case Op::char_field:
      if (item.kind() != Item::Kind::cell) type_mismatch("A");
      return put_cell(record, e.width, item.cell());
    default: throw std::logic_error("format: not a data element");
  }
}

// The repeat counters of the groups being executed, innermost last.
class GroupStack {
 public:
  // A repeat must be at least 1, as the unsigned counter is decremented before it is tested.
  // Nesting deeper than kMaxGroupDepth would write past the array, and no check is made here.
  void enter(std::uint32_t repeat) { remaining_[depth_++] = repeat; }
  // Counts one pass of the innermost group; true when it must run again.
  bool again() {
    // With a repeat of 3 the counter goes to 2 and 1, each returning true, then to 0, which pops
    // the group: the body runs three times in all.
    if (--remaining_[depth_ - 1] > 0) return true;
    --depth_;
    return false;
  }

 private:
  std::array<std::uint32_t, kMaxGroupDepth> remaining_{};
  int depth_ = 0;
};

// Keeps references to the sink and the format's elements and a view of the items, so all three
// must outlive it. The item position and the partly built record carry over from one pass to the
// next.
class OutputStatement {
 public:
  OutputStatement(RecordSink& sink, const Format& format, std::span<const Item> items)
      : sink_(sink), elements_(format.elements()), items_(items) {}

  // Five items under a format with two data fields take three passes and give three records; the
  // last pass stops at its second field. With no items at all, one record is still sent.
  void run() {
    while (run_pass()) {
      // A pass without a data field consumes no item, so without this test the loop would never
      // end.
      if (!has_data_element()) throw std::logic_error("format: items left but no data element");
      end_record();  // format reversion
    }
    end_record();
  }

 private:
  // One pass over the format; true when it ended with items still left.
  bool run_pass() {
    GroupStack groups;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      const Element& e = elements_[i];
      switch (e.op) {
        case Op::literal: record_.put(e.text); break;
        case Op::skip: record_.skip(e.width); break;
        case Op::record_break: end_record(); break;
        case Op::group_begin: groups.enter(e.repeat); break;
        case Op::group_end:
          // The loop's ++i then moves on to the element after the partner, so group_begin is not
          // executed again and no second counter is pushed.
          if (groups.again()) i = e.partner;
          break;
        default:
          for (std::uint32_t k = 0; k < e.repeat; ++k) {
            // Output stops at the first data field that finds no item. Literals before it are
            // already in the record, those after it are not written; literals after the last item
            // still appear if no data field comes between.
            if (next_ == items_.size()) return false;
            put_item(record_, e, items_[next_++]);
          }
      }
    }
    return next_ < items_.size();
  }

  // The sink gets the bytes before the buffer is cleared for the next record, so a sink that keeps
  // them has to copy them.
  void end_record() {
    sink_.record(record_.bytes());
    record_.clear();
  }

  bool has_data_element() const {
    return std::any_of(elements_.begin(), elements_.end(), [](const Element& e) { return is_data(e.op); });
  }

  RecordSink& sink_;
  const std::vector<Element>& elements_;
  std::span<const Item> items_;
  std::size_t next_ = 0;
  RecordText record_;
};

class CollectingSink : public RecordSink {
 public:
  // Building a std::string copies the bytes, which the view would otherwise lose at the next
  // clear.
  void record(std::string_view bytes) override { records.emplace_back(bytes); }
  std::vector<std::string> records;
};

// The data part of an input record: a CR ends it.
std::string_view record_data(std::string_view record) {
  // Without a CR, find gives npos and the minimum turns it into the full length. "AB\r\n" gives
  // "AB".
  return record.substr(0, std::min(record.find('\r'), record.size()));
}

// Aw on input: w characters of the record, of which the last 4 (or all, when
// w < 4) go into the cell; a short record is completed with blanks.
void take_cell(std::string_view data, std::size_t& pos, int width, Cell& cell) {
  // For width 6 on "ABCDEF", two characters are skipped and the cell gets "CDEF". For width 2 on
  // "AB", none is skipped and the cell gets "AB" and two blanks.
  const std::size_t skipped = width > 4 ? static_cast<std::size_t>(width - 4) : 0;
  const std::size_t taken = static_cast<std::size_t>(std::min(width, 4));
  // Holding pos within the data keeps the subtraction below from wrapping; past the end, zero
  // characters are copied and the cell stays blank.
  pos = std::min(pos + skipped, data.size());
  std::fill(std::begin(cell.bytes), std::end(cell.bytes), ' ');
  const std::size_t available = std::min(taken, data.size() - pos);
  std::copy_n(data.data() + pos, available, cell.bytes);
  pos = std::min(pos + taken, data.size());
}

}  // namespace

void write_formatted(RecordSink& sink, const Format& format, std::span<const Item> items) {
  OutputStatement(sink, format, items).run();
}

std::vector<std::string> format_records(const Format& format, std::span<const Item> items) {
  CollectingSink sink;
  write_formatted(sink, format, items);
  // A member of a local object is not moved implicitly on return, so without std::move the records
  // would be copied.
  return std::move(sink.records);
}

void read_formatted(std::string_view record, const Format& format, std::span<Cell> cells) {
  const std::string_view data = record_data(record);
  const auto& elements = format.elements();
  std::size_t pos = 0;
  std::size_t next = 0;
  GroupStack groups;
  // The loop ends as soon as the cells are full, so elements after that point are neither executed
  // nor tested for support.
  for (std::size_t i = 0; i < elements.size() && next < cells.size(); ++i) {
    const Format::Element& e = elements[i];
    switch (e.op) {
      case Op::char_field:
        for (std::uint32_t k = 0; k < e.repeat && next < cells.size(); ++k)
          take_cell(data, pos, e.width, cells[next++]);
        break;
      case Op::skip: pos = std::min(pos + e.width, data.size()); break;
      case Op::group_begin: groups.enter(e.repeat); break;
      case Op::group_end:
        if (groups.again()) i = e.partner;
        break;
      default: throw std::logic_error("formatted input: only A fields, skips and groups are supported");
    }
  }
  // Unlike output, input does not start the format again for cells left over. Cells filled before
  // the throw keep their new contents.
  if (next < cells.size()) throw std::logic_error("formatted input: more cells than the format's fields");
}

}  // namespace recio
