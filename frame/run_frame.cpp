#include "frame/run_frame.h"

#include <array>
#include <span>
#include <string>
#include <utility>

#include "band/band.h"
#include "frame/angles.h"
#include "frame/assemble_rods.h"
#include "frame/end_forces.h"
#include "frame/index_matrix.h"
#include "frame/model.h"
#include "frame/report.h"
#include "frame/report_formats.h"

namespace frame {
namespace {

constexpr int INPUT = 5;

using recio::Runtime;
using recio::Vars;

struct Job {
  Runtime& rt;
  FrameReport report;
  FrameModel model;
};

void read_title(Job& job) {
  std::array<recio::Cell, 20> title;
  job.rt.read_formatted(INPUT, fmt::title_in(), title, "the title line");
  job.report.title(title);
}

// NEQ and NROD, checked before any table is filled.
void read_counts(Job& job) {
  FrameModel& m = job.model;
  job.rt.read_list(INPUT, Vars{m.NEQ, m.NROD}, "the counts NEQ, NROD");
  job.report.counts(m.NEQ, m.NROD);
  if (m.NROD > MAX_RODS) {
    job.report.too_many_rods();
    job.rt.reject("Число стержней " + std::to_string(m.NROD) +
                  " больше 30: расчёт невозможен");
  }
  if (m.NROD < 1)
    job.rt.reject("Число стержней " + std::to_string(m.NROD) + " меньше 1: расчёт невозможен");
  if (m.NEQ < 1 || m.NEQ > MAX_NEQ)
    job.rt.reject("Число неизвестных перемещений " + std::to_string(m.NEQ) +
                  " вне пределов 1..100: расчёт невозможен");
}

// One group of reals, echoed as read.
void read_group(Job& job, std::span<float> values, void (FrameReport::*echo)(std::span<const float>),
                const char* what) {
  job.rt.read_list(INPUT, Vars().add(values), what);
  (job.report.*echo)(values);
}

void check_lengths(Job& job) {
  for (int L = 1; L <= job.model.NROD; ++L)
    if (!(job.model.RLEN[L - 1] > 0.0f))
      job.rt.reject("Длина стержня " + std::to_string(L) +
                    " не больше нуля: расчёт невозможен");
}

void read_rod_tables(Job& job) {
  FrameModel& m = job.model;
  const std::size_t n = m.NROD;
  read_group(job, std::span(m.EMOD).first(n), &FrameReport::reals, "Young's modulus E of each rod");
  read_group(job, std::span(m.AREA).first(n), &FrameReport::reals, "the section area A of each rod");
  read_group(job, std::span(m.GMOD).first(n), &FrameReport::reals, "the shear modulus G of each rod");
  read_group(job, std::span(m.RLEN).first(n), &FrameReport::reals, "the length l of each rod");
  check_lengths(job);
  read_group(job, std::span(m.ANGLE).first(9 * n), &FrameReport::fixed, "the nine axis angles of each rod");
  read_group(job, std::span(m.SECT).first(3 * n), &FrameReport::fixed, "the section constants Jt, Iy, Iz of each rod");
}

// Per rod: its angles to radians and cosines, then its twelve code numbers.
void read_index_matrix(Job& job) {
  FrameModel& m = job.model;
  job.report.index_heading();
  for (int L = 1; L <= m.NROD; ++L) {
    convert_rod_angles(m, L);
    const auto codes = std::span(m.IND).subspan(12 * (L - 1), 12);
    job.rt.read_list(INPUT, Vars().add(codes), "the twelve code numbers of the rod");
    job.report.codes(codes);
  }
}

void read_loads(Job& job) {
  const auto loads = std::span(job.model.PVEC).first(job.model.NEQ);
  job.rt.read_list(INPUT, Vars().add(loads), "the loads, one for each unknown");
  job.report.loads(loads);
}

// JH from the index matrix; a code number outside 0..NEQ ends the run.
std::int32_t check_index_matrix(Job& job) {
  const Bandwidth bw = ROD_BANDWIDTH(job.model);
  for (int k = 0; k < bw.rods_without_codes; ++k)
    job.rt.write_formatted(recio::CON, fmt::no_codes_warning());
  if (const auto bad = find_bad_code(job.model)) {
    job.report.index_error();
    job.rt.reject("Ошибка в матрице индексов: стержень " + std::to_string(bad->rod) +
                  ", позиция " + std::to_string(bad->position) + ", номер " +
                  std::to_string(bad->value) + " вне пределов 0.." +
                  std::to_string(job.model.NEQ) + ": расчёт невозможен");
  }
  return bw.JH;
}

void assemble(Job& job, std::int32_t JH, std::int32_t MM) {
  job.report.band_size(JH, MM);
  if (JH > 50) job.report.wide_band();
  ASSEMBLE_RODS(job.model, JH, MM);
  job.report.matrix(std::span(job.model.GK).first(MM));
}

// Asks for one coefficient of the assembled matrix and reports it.
void coefficient_query(Job& job, std::int32_t JH) {
  Runtime& rt = job.rt;
  std::int32_t I = 0, J = 0;
  rt.write_list({fmt::QUERY_PROMPT});
  rt.read_list(recio::CON, Vars{I, J}, "the row and column I, J of the coefficient");
  rt.write_list({I, J});
  if (I > J) std::swap(I, J);
  const std::int32_t NEQ = job.model.NEQ;
  if (I < 1 || J > NEQ)
    rt.reject("Номера I и J должны лежать в пределах 1.." + std::to_string(NEQ) +
              ": расчёт невозможен");
  job.report.coefficient(I, J, band::band_coefficient(job.model.GK.data(), I, J, job.model.NEQ, JH));
}

void solve(Job& job, std::int32_t JH) {
  FrameModel& m = job.model;
  std::int32_t IER = 0;
  band::BAND_SOLVE(m.PVEC.data(), m.GK.data(), m.NEQ, 1, JH, 1, IER);
  job.report.displacements(IER, std::span(m.PVEC).first(m.NEQ));
}

void report_end_forces(Job& job) {
  for (int L = 1; L <= job.model.NROD; ++L) job.report.rod_forces(L, ROD_END_FORCES(job.model, L));
}

}  // namespace

void run_frame(Runtime& runtime) {
  runtime.open_unit(INPUT, "VORLP0.DAT");
  runtime.open_unit(FrameReport::UNIT, "VORLP0.RES");
  Job job{runtime, FrameReport(runtime), {}};
  read_title(job);
  read_counts(job);
  read_rod_tables(job);
  read_index_matrix(job);
  read_loads(job);
  job.report.results_heading();
  const std::int32_t JH = check_index_matrix(job);
  const std::int32_t MM = band::band_size(job.model.NEQ, JH);
  assemble(job, JH, MM);
  coefficient_query(job, JH);
  solve(job, JH);
  report_end_forces(job);
  runtime.stop_program();
}

}  // namespace frame
