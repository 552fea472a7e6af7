/*
 * Carries one torsion run from the input file to the printed section constants. A single job
 * object holds the mesh, band matrix and vector, and each step leaves there what the next one
 * needs, so the steps work only in the order run() gives them. Report lines are written between
 * the calculations, so a run that stops early still shows how far it got.
 */
#include "torsion/flow.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "band/band.h"
#include "recio/coefficient_query.h"
#include "torsion/assemble.h"
#include "torsion/input.h"
#include "torsion/model.h"
#include "torsion/plot_file.h"
#include "torsion/report.h"
#include "torsion/stress.h"
#include "torsion/variant.h"

namespace torsion {

namespace {

// Everything one run holds, with the fixed capacities of the solver.
struct TorsionJob {
  TorsionModel model;
  std::int32_t JH = 0;
  // Coefficients of GK in use: 5 nodes with JH = 4 give 5 x 5 - 4 x 5 / 2 = 15.
  std::int32_t MM = 0;
  // Left uninitialised: the assembly sets GK(1..MM) before anything reads
  // it and nothing reads past MM, so the pages beyond stay untouched.
  std::array<float, variant::band_capacity> GK;
  // Holds the nodal loads until solve(), which replaces them with the stress function.
  std::array<float, kMaxNodes> PHI{};
  std::int32_t IER = 0;
};

class TorsionRun {
 public:
  // The for_overwrite form is what leaves GK unset; make_unique would zero the whole array first.
  explicit TorsionRun(recio::Runtime& rt)
      : rt_(rt), report_(rt), plot_(rt), job_(std::make_unique_for_overwrite<TorsionJob>()) {}

  void run() {
    open_files();
    read_and_echo_input();
    report_.results_heading();
    band_figures();
    assemble();
    coefficient_query();
    contour_condition_and_dump();
    solve();
    stresses();
    rt_.stop_program();
  }

 private:
  void open_files() {
    rt_.open_unit(kInputUnit, "VORLP1.DAT");
    rt_.open_unit(kReportUnit, "VORLP1.RES");
    if constexpr (variant::writes_plot_file) rt_.open_unit(kPlotUnit, "VORL1.izo");
  }

  void read_and_echo_input() {
    TorsionModel& m = job_->model;
    // Read before any heading is written, so a refused count leaves the report empty.
    input::read_counts(rt_, m);
    report_.input_heading();
    if constexpr (variant::counts_line_after_heading) report_.counts(m.NNODE, m.NTRI);
    if constexpr (variant::writes_plot_file) plot_.header(m);
    report_.separator();
    input::read_y(rt_, m);
    report_.node_heading();
    input::read_z(rt_, m);
    report_.node_table(m);
    report_.separator();
    input::read_triangles(rt_, m);
    report_.element_heading();
    report_.separator();
    report_.element_table(m);
    report_.separator();
    if constexpr (variant::writes_plot_file) plot_.mesh(m);
    input::read_contour_count(rt_, m);
    report_.integer(m.NCONT);
    input::read_contour(rt_, m);
    report_.contour_heading();
    report_.contour_list(m);
    report_.separator();
  }

  void band_figures() {
    TorsionJob& j = *job_;
    j.JH = HALF_BANDWIDTH(j.model);
    j.MM = band::band_size(j.model.NNODE, j.JH);
    report_.band_figures(j.JH, j.MM);
    // Must come before the assembly, which fills GK(1..MM) without a check of its own. 500 nodes
    // with JH = 499 need 250000 - 124750 = 125250 places and are refused, with the figures already
    // in the report.
    if (j.MM > variant::band_capacity)
      rt_.reject("ЧИСЛО ЧЛЕНОВ МАТРИЦЫ " + std::to_string(j.MM) + " БОЛЬШЕ ДОПУСТИМОГО " +
                 std::to_string(variant::band_capacity) +
                 ": УМЕНЬШИТЕ РАЗНОСТЬ НОМЕРОВ УЗЛОВ В ТРЕУГОЛЬНИКАХ");
  }

  void assemble() {
    TorsionJob& j = *job_;
    // Runs per coefficient, not per triangle: a clockwise triangle has six pairs I <= J and so
    // gives six messages.
    ASSEMBLE_TRI(j.model, j.JH, j.MM, j.GK.data(), j.PHI.data(), [this](std::int32_t e) {
      report_.element_check(recio::CON, e);
      if constexpr (variant::element_message_in_report) report_.element_check(kReportUnit, e);
    });
  }

  void coefficient_query() {
    const TorsionJob& j = *job_;
    const std::int32_t N = j.model.NNODE;
    // Asked before the contour condition, so a contour diagonal shows its assembled value, such as
    // 1 and not 10000.
    const recio::QueriedCoefficient q = recio::query_coefficient(rt_, N, [&](std::int32_t I, std::int32_t J) {
      return band::band_coefficient(j.GK.data(), I, J, N, j.JH);
    });
    report_.queried_coefficient(q.I, q.J, q.value);
  }

  void contour_condition_and_dump() {
    TorsionJob& j = *job_;
    // Scales the diagonal once per list entry, so a node listed twice gets the factor squared.
    CONTOUR_BC(j.model, j.JH, j.GK.data(), j.PHI.data());
    std::int32_t IANS = 0;
    rt_.write_list({"ACG-?  no-0/yes-1"});
    rt_.read_list(recio::CON, recio::Vars{IANS}, "the answer 0 or 1");
    // Any nonzero answer dumps the matrix, 2 and -1 included.
    if (IANS != 0) report_.real_list(std::span<const float>(j.GK.data(), j.MM));
  }

  void solve() {
    TorsionJob& j = *job_;
    const std::int32_t N = j.model.NNODE;
    band::BAND_SOLVE(j.PHI.data(), j.GK.data(), N, 1, j.JH, 1, j.IER);
    // IER is printed but not tested: after a failed solve (-1) the run goes on into the stress
    // phase.
    report_.integer(j.IER);
    report_.stress_function_heading();
    report_.separator();
    // The report and the plot file's four copies show PHI in one format: its
    // records are formatted once.
    const std::vector<std::string> PHI_records = real_list_records(std::span<const float>(j.PHI.data(), N));
    report_.records(PHI_records);
    if constexpr (variant::writes_plot_file) plot_.stress_function(PHI_records);
    report_.separator();
  }

  void stresses() {
    const TorsionJob& j = *job_;
    // The callback reports the maximum before the section constants are worked out, so that line
    // survives when a stress-free section stops the run there.
    const StressResult s = TRI_STRESS(j.model, j.PHI.data(), [this](const MaxStress& max) {
      report_.maximum_stress(max.TAUMAX, max.IMAX);
    });
    report_.stress_heading();
    report_.stress_column_heading();
    report_.separator();
    report_.stress_table(j.model.NNODE, s.TXY.data(), s.TXZ.data());
    report_.separator();
    report_.torque(s.TORQ);
    report_.section_constants(s.TINERT, s.TMOD);
  }

  recio::Runtime& rt_;
  Report report_;
  PlotFile plot_;
  std::unique_ptr<TorsionJob> job_;
};

}  // namespace

void run_torsion(recio::Runtime& runtime) { TorsionRun(runtime).run(); }

}  // namespace torsion
