/*
 * Rebuilds the input echo of a deck by reading it group by group and formatting each group once it
 * is read. All reads share one reader and all output goes to one list, so deck_echo must ask for
 * the groups in the order they have in the deck, with the headings written between them. A read
 * that does not succeed ends the whole echo with an exception.
 */
#include "frame-model/deck_echo.h"

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "frame/report_formats.h"
#include "recio/format.h"
#include "recio/listin.h"

namespace frame_model {
namespace {

class Echo {
 public:
  explicit Echo(std::string_view bytes) : source_(std::string(bytes)), reader_(source_) {}

  void title() {
    std::string record;
    bool refused = false;
    // The title is text, so it is taken as one whole record and split into 20 cells by the input
    // format, not read as list items.
    if (!reader_.read_record(record, refused)) fail("the title line");
    std::array<recio::Cell, 20> cells;
    recio::read_formatted(record, frame::fmt::title_in(), cells);
    write(frame::fmt::title_out(), recio::Items().add(std::span<const recio::Cell>(cells)));
    write(frame::fmt::input_heading(), {});
  }

  void read(std::span<const recio::Var> vars, const char* what) {
    if (reader_.read(vars) != recio::ReadStatus::ok) fail(what);
  }

  void write(const recio::Format& format, std::span<const recio::Item> items) {
    for (std::string& r : recio::format_records(format, items)) records.push_back(std::move(r));
  }

  [[noreturn]] static void fail(const char* what) {
    throw std::runtime_error(std::string("the deck does not read: ") + what);
  }

  std::vector<std::string> records;

 private:
  // Must stay declared before reader_: members are constructed in this order, and the reader is
  // built from source_.
  recio::MemoryLines source_;
  recio::ListReader reader_;
};

// The size of values decides how many numbers are read, so the caller must set it beforehand.
void reals(Echo& echo, std::vector<float>& values, const recio::Format& format, const char* what) {
  echo.read(recio::Vars().add(std::span<float>(values)), what);
  echo.write(format, recio::Items().add(std::span<const float>(values)));
}

}  // namespace

std::vector<std::string> deck_echo(std::string_view deck_bytes) {
  namespace fmt = frame::fmt;
  Echo echo(deck_bytes);
  echo.title();
  std::int32_t NEQ = 0, NROD = 0;
  echo.read(recio::Vars{NEQ, NROD}, "NEQ and NROD");
  echo.write(fmt::integers(), recio::Items{NEQ, NROD});
  // Has to stand before the casts to size_t: a negative count would become a huge vector size.
  if (NROD < 1 || NROD > 30 || NEQ < 1 || NEQ > 100) Echo::fail("counts outside the frame program's limits");
  const auto n = static_cast<std::size_t>(NROD);
  for (const char* group : {"the moduli", "the areas", "the shear moduli", "the lengths"}) {
    std::vector<float> values(n);
    reals(echo, values, fmt::reals(), group);
  }
  // For 2 rods these are 18 angles and 6 section constants, each read as one group for all rods
  // together.
  std::vector<float> angles(9 * n), sections(3 * n);
  reals(echo, angles, fmt::fixed(), "the angles");
  reals(echo, sections, fmt::fixed(), "the section constants");
  echo.write(fmt::index_heading(), {});
  for (std::size_t L = 0; L < n; ++L) {
    std::array<std::int16_t, 12> codes{};
    echo.read(recio::Vars().add(std::span<std::int16_t>(codes)), "the code numbers");
    echo.write(fmt::integers(), recio::Items().add(std::span<const std::int16_t>(codes)));
  }
  echo.write(fmt::load_heading(), {});
  std::vector<float> loads(static_cast<std::size_t>(NEQ));
  reals(echo, loads, fmt::reals(), "the load vector");
  // The move is needed because records is a member of echo, and returning it plainly would copy
  // it.
  return std::move(echo.records);
}

}  // namespace frame_model
