// The records frame writes at the head of its report for a deck, and the
// displacements it solves the deck to (facts.h), by its own reader,
// routines and formats.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "frame/angles.h"
#include "frame/assemble_rods.h"
#include "frame/facts.h"
#include "frame/index_matrix.h"
#include "frame/model.h"
#include "recio/format.h"
#include "recio/listin.h"
#include "recio/runtime.h"

namespace frame {
namespace {

// Reads the deck from memory and keeps the report lines as strings in the order written, so the
// program's reading sequence runs without its files. Any read that fails ends in fail, which
// throws.
class Echo {
 public:
  // reader_ is built on source_, so source_ must stay declared first: members are initialised in
  // the order of declaration.
  explicit Echo(std::string_view bytes) : source_(std::string(bytes)), reader_(source_) {}

  void title() {
    std::string record;
    bool refused = false;
    if (!reader_.read_record(record, refused)) fail("the title line");
    std::array<recio::Cell, 20> cells;
    recio::read_formatted(record, report_formats().title_in, cells);
    write(report_formats().title_out, recio::Items().add(std::span<const recio::Cell>(cells)));
    write(report_formats().input_heading, {});
  }

  void read(std::span<const recio::Var> vars, const char* what) {
    if (reader_.read(vars) != recio::ReadStatus::ok) fail(what);
  }

  // The whole group is read before any of it is echoed, so a group that fails adds no records.
  void reals(std::span<float> values, const recio::Format& format, const char* what) {
    read(recio::Vars().add(values), what);
    write(format, recio::Items().add(std::span<const float>(values)));
  }

  void write(const recio::Format& format, std::span<const recio::Item> items) {
    // One statement can give several records: twelve reals at ten to a line give two.
    for (std::string& r : recio::format_records(format, items)) records.push_back(std::move(r));
  }

  [[noreturn]] static void fail(const std::string& what) {
    throw std::runtime_error("the deck does not read: " + what);
  }

  std::vector<std::string> records;

 private:
  recio::MemoryLines source_;
  recio::ListReader reader_;
};

// Reads the deck into the model as the program does, echoing what it
// reads, and assembles the band store; gives JH.
std::int32_t read_and_assemble(FrameModel& m, Echo& echo) {
  const ReportFormats& fmt = report_formats();
  echo.title();
  echo.read(recio::Vars{m.NEQ, m.NROD}, "NEQ and NROD");
  echo.write(fmt.integers, recio::Items{m.NEQ, m.NROD});
  // Must come before the spans below: with 31 rods the angles would need 279 places and ANGLE has
  // 270. The counts are already echoed at this point.
  if (m.NROD < 1 || m.NROD > MAX_RODS || m.NEQ < 1 || m.NEQ > MAX_NEQ)
    Echo::fail("counts outside the frame program's limits");
  const auto n = static_cast<std::size_t>(m.NROD);
  echo.reals(std::span(m.EMOD).first(n), fmt.reals, "the moduli");
  echo.reals(std::span(m.AREA).first(n), fmt.reals, "the areas");
  echo.reals(std::span(m.GMOD).first(n), fmt.reals, "the shear moduli");
  echo.reals(std::span(m.RLEN).first(n), fmt.reals, "the lengths");
  // Written as a negation so that a NaN length is refused along with zero and negative ones; the
  // rod terms divide by the length.
  for (std::size_t L = 0; L < n; ++L)
    if (!(m.RLEN[L] > 0.0f)) Echo::fail("rod " + std::to_string(L + 1) + " has no positive length");
  echo.reals(std::span(m.ANGLE).first(9 * n), fmt.fixed, "the angles");
  echo.reals(std::span(m.SECT).first(3 * n), fmt.fixed, "the section constants");
  echo.write(fmt.index_heading, {});
  for (int L = 1; L <= m.NROD; ++L) {
    try {
      // Comes after the echo of the angles, which shows degrees, and must run once per rod, since
      // it overwrites them with radians.
      convert_rod_angles(m, L);
    } catch (const recio::MathFault&) {
      Echo::fail("rod " + std::to_string(L) + " has an angle whose cosine the frame program cannot form");
    }
    // Rod 3 takes the twelve places from offset 24, that is 24..35.
    const auto codes = std::span(m.IND).subspan(12 * static_cast<std::size_t>(L - 1), 12);
    echo.read(recio::Vars().add(codes), "the code numbers");
    echo.write(fmt.integers, recio::Items().add(std::span<const std::int16_t>(codes)));
  }
  echo.write(fmt.load_heading, {});
  echo.reals(std::span(m.PVEC).first(static_cast<std::size_t>(m.NEQ)), fmt.reals, "the load vector");

  // Assembly turns code numbers into places in GK, so one beyond NEQ has to be stopped before it
  // is used.
  if (find_bad_code(m)) Echo::fail("a code number outside 0..NEQ");
  const std::int32_t JH = ROD_BANDWIDTH(m).JH;
  // The largest case fits GK: NEQ = 100 with JH = 99 gives 100 x 100 - 99 x 100 / 2 = 5050
  // coefficients, and GK holds 5100.
  ASSEMBLE_RODS(m, JH, band::band_size(m.NEQ, JH));
  return JH;
}

}  // namespace

DeckRecords deck_records(std::string_view deck_bytes) {
  // The model is about 24 KB, nearly all of it GK, and is kept off the stack.
  auto model = std::make_unique<FrameModel>();
  FrameModel& m = *model;
  Echo echo(deck_bytes);
  const std::int32_t JH = read_and_assemble(m, echo);
  const std::int32_t MM = band::band_size(m.NEQ, JH);
  DeckRecords out{std::move(echo.records), {}};
  // Formatted directly and not through echo, so that the matrix stays apart from the input
  // records.
  out.matrix = recio::format_records(
      report_formats().reals,
      recio::Items().add(std::span<const float>(m.GK).first(static_cast<std::size_t>(MM))));
  return out;
}

DeckSolution solve_deck(std::string_view deck_bytes) {
  auto model = std::make_unique<FrameModel>();
  FrameModel& m = *model;
  Echo echo(deck_bytes);
  const std::int32_t JH = read_and_assemble(m, echo);
  DeckSolution out;
  // PVEC holds the loads going in and the displacements coming out. IER is passed on to the caller
  // untested.
  band::BAND_SOLVE(m.PVEC.data(), m.GK.data(), m.NEQ, 1, JH, 1, out.IER);
  out.displacements.assign(m.PVEC.begin(), m.PVEC.begin() + m.NEQ);
  return out;
}

}  // namespace frame
