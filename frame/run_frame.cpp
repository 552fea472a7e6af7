/*
 * Carries out one run of the frame program: each group of VORLP0.DAT is read and echoed to
 * VORLP0.RES, then the stiffness matrix is assembled, printed and solved, and the end forces of
 * the rods follow. All steps work on one FrameModel, and each relies on what the earlier ones left
 * in it, so the order in run is also the order of the data. Counts, lengths and code numbers are
 * checked before the steps that index or divide by them. The report's layout follows from the same
 * order.
 */
#include "frame/run_frame.h"

#include <array>
#include <span>
#include <string>

#include "band/band.h"
#include "frame/angles.h"
#include "frame/assemble_rods.h"
#include "frame/end_forces.h"
#include "frame/index_matrix.h"
#include "frame/model.h"
#include "frame/report.h"
#include "frame/report_formats.h"
#include "recio/coefficient_query.h"

namespace frame {
namespace {

using recio::Vars;

class FrameRun {
 public:
  explicit FrameRun(recio::Runtime& rt) : rt_(rt), report_(rt) {}

  // The coefficient query stands between assembly and solution because BAND_SOLVE is given GK
  // itself, not a copy, while the query is meant for the assembled matrix.
  void run() {
    open_files();
    read_title();
    read_counts();
    read_rod_tables();
    read_index_matrix();
    read_loads();
    report_.results_heading();
    check_index_matrix();
    assemble();
    coefficient_query();
    solve();
    report_end_forces();
    rt_.stop_program();
  }

 private:
  void open_files() {
    rt_.open_unit(kInputUnit, "VORLP0.DAT");
    rt_.open_unit(kReportUnit, "VORLP0.RES");
  }

  void read_title() {
    std::array<recio::Cell, 20> title;
    rt_.read_formatted(kInputUnit, fmt_.title_in, title, "the title line");
    report_.title(title);
  }

  // NEQ and NROD, checked before any table is filled.
  void read_counts() {
    rt_.read_list(kInputUnit, Vars{model_.NEQ, model_.NROD}, "the counts NEQ, NROD");
    report_.counts(model_.NEQ, model_.NROD);
    // Too many rods gives a line in the report as well as the rejection; a count below 1 gives
    // only the rejection.
    if (model_.NROD > MAX_RODS) report_.too_many_rods();
    if (model_.NROD < 1 || model_.NROD > MAX_RODS)
      rt_.reject("ЧИСЛО СТЕРЖНЕЙ " + std::to_string(model_.NROD) + " ВНЕ ПРЕДЕЛОВ 1.." +
                 std::to_string(MAX_RODS));
    if (model_.NEQ < 1 || model_.NEQ > MAX_NEQ)
      rt_.reject("ЧИСЛО НЕИЗВЕСТНЫХ ПЕРЕМЕЩЕНИЙ " + std::to_string(model_.NEQ) + " ВНЕ ПРЕДЕЛОВ 1.." +
                 std::to_string(MAX_NEQ));
  }

  // One group of reals, echoed as read.
  void read_group(std::span<float> values, void (FrameReport::*echo)(std::span<const float>),
                  const char* what) {
    // Reading comes first, so the echo shows the values as stored in single precision.
    rt_.read_list(kInputUnit, Vars().add(values), what);
    (report_.*echo)(values);
  }

  // The negated comparison also catches NaN. A zero length would otherwise reach the divisions by
  // l and l^3 in rod_terms.
  void check_lengths() {
    for (int L = 1; L <= model_.NROD; ++L)
      if (!(model_.RLEN[L - 1] > 0.0f))
        rt_.reject("СТЕРЖЕНЬ " + std::to_string(L) + ": ДЛИНА НЕ БОЛЬШЕ НУЛЯ");
  }

  void read_rod_tables() {
    // NROD is within 1..30 here, so the conversion to an unsigned size cannot wrap and 9 n stays
    // within the 270 places of ANGLE.
    const std::size_t n = model_.NROD;
    read_group(std::span(model_.EMOD).first(n), &FrameReport::reals, "Young's modulus E of each rod");
    read_group(std::span(model_.AREA).first(n), &FrameReport::reals, "the section area A of each rod");
    read_group(std::span(model_.GMOD).first(n), &FrameReport::reals, "the shear modulus G of each rod");
    read_group(std::span(model_.RLEN).first(n), &FrameReport::reals, "the length l of each rod");
    check_lengths();
    read_group(std::span(model_.ANGLE).first(9 * n), &FrameReport::fixed, "the nine axis angles of each rod");
    read_group(std::span(model_.SECT).first(3 * n), &FrameReport::fixed,
               "the section constants Jt, Iy, Iz of each rod");
  }

  // Per rod: its angles to radians and cosines, then its twelve code numbers.
  void read_index_matrix() {
    report_.index_heading();
    for (int L = 1; L <= model_.NROD; ++L) {
      // The angles were echoed in degrees and are replaced here. A second call for the same rod
      // would convert radians again: 90 becomes 1.5708, then 0.0274.
      convert_rod_angles(model_, L);
      const auto codes = std::span(model_.IND).subspan(12 * (L - 1), 12);
      rt_.read_list(kInputUnit, Vars().add(codes), "the twelve code numbers of the rod");
      report_.codes(codes);
    }
  }

  void read_loads() {
    const auto loads = std::span(model_.PVEC).first(model_.NEQ);
    rt_.read_list(kInputUnit, Vars().add(loads), "the loads, one for each unknown");
    report_.loads(loads);
  }

  // JH from the index matrix; a code number outside 0..NEQ ends the run.
  void check_index_matrix() {
    const Bandwidth bw = ROD_BANDWIDTH(model_);
    // Comes before the range check, so these console warnings appear even when a bad code number
    // then ends the run.
    for (int k = 0; k < bw.rods_without_codes; ++k) rt_.write_formatted(recio::CON, fmt_.no_codes_warning);
    if (const auto bad = find_bad_code(model_)) {
      report_.index_error();
      rt_.reject("СТЕРЖЕНЬ " + std::to_string(bad->rod) + ", ПОЗИЦИЯ " + std::to_string(bad->position) +
                 ": НОМЕР ПЕРЕМЕЩЕНИЯ " + std::to_string(bad->value) + " ВНЕ ПРЕДЕЛОВ 0.." +
                 std::to_string(model_.NEQ));
    }
    // Taken over only once the codes have passed. With NEQ = 12 and JH = 5, MM is 12 x 6 - 5 x 6 /
    // 2 = 57.
    JH_ = bw.JH;
    MM_ = band::band_size(model_.NEQ, JH_);
  }

  void assemble() {
    report_.band_size(JH_, MM_);
    // A half-bandwidth of 50 passes silently and 51 gives the warning; the run continues either
    // way.
    if (JH_ > WIDE_BAND_JH) report_.wide_band();
    ASSEMBLE_RODS(model_, JH_, MM_);
    report_.matrix(std::span(model_.GK).first(MM_));
  }

  void coefficient_query() {
    const std::int32_t N = model_.NEQ;
    // The lambda turns a pair (I, J) into its coefficient, so the query needs no knowledge of the
    // band store. N and JH_ must be those used in assembly, or the places in GK would not match.
    const recio::QueriedCoefficient q = recio::query_coefficient(rt_, N, [&](std::int32_t I, std::int32_t J) {
      return band::band_coefficient(model_.GK.data(), I, J, N, JH_);
    });
    report_.coefficient(q.I, q.J, q.value);
  }

  // Replaces the loads in PVEC by the displacements. IER is printed with them and does not stop
  // the run.
  void solve() {
    std::int32_t IER = 0;
    band::BAND_SOLVE(model_.PVEC.data(), model_.GK.data(), model_.NEQ, 1, JH_, 1, IER);
    report_.displacements(IER, std::span(model_.PVEC).first(model_.NEQ));
  }

  void report_end_forces() {
    // Takes the displacements from PVEC, so it must follow solve. The rod matrix is formed again
    // from the rod's own data, not taken from GK.
    for (int L = 1; L <= model_.NROD; ++L) report_.rod_forces(L, ROD_END_FORCES(model_, L));
  }

  recio::Runtime& rt_;
  FrameReport report_;
  const ReportFormats& fmt_ = report_formats();
  FrameModel model_;
  // JH_ and MM_ hold their final values only after check_index_matrix; assembly, query and
  // solution share them.
  std::int32_t JH_ = 0;
  std::int32_t MM_ = 0;
};

}  // namespace

void run_frame(recio::Runtime& runtime) { FrameRun(runtime).run(); }

}  // namespace frame
