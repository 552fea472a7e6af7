// A small program on the record library whose behaviour is chosen by its
// first argument; the tests run it as a child process to see its output
// streams, files and exit status byte for byte.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "recio/runtime.h"

namespace {

using recio::CON;
using recio::Format;
using recio::Runtime;

const Format kLine("(1X,'LINE',I3)");
const Format kNumber("(1X,E12.4)");

void open_torsion_files(Runtime& rt) {
  rt.open_unit(5, "VORLP1.DAT");
  rt.open_unit(1, "VORLP1.RES");
}

// Prompt, answer, echo, one formatted console line, stop.
void dialogue(Runtime& rt) {
  std::int32_t i = 0, j = 0;
  rt.write_list({"VVEDITE i and j fo [K]-?"});
  rt.read_list(CON, recio::Vars{i, j});
  rt.write_list({i, j});
  rt.write_formatted(CON, Format("(10X,'DONE')"));
  rt.stop_program();
}

void stop_after_read(Runtime& rt) {
  std::int32_t answer = 0;
  rt.write_list({"ACG-?  no-0/yes-1"});
  rt.read_list(CON, recio::Vars{answer});
  rt.stop_program();
}

void stop_at_once(Runtime& rt) { rt.stop_program(); }

// Reads a count and that many reals from the input file and reports them.
void copy_input(Runtime& rt) {
  open_torsion_files(rt);
  std::int32_t n = 0;
  rt.read_list(5, recio::Vars{n});
  float values[8] = {};
  const auto count = static_cast<std::size_t>(n < 0 ? 0 : (n > 8 ? 8 : n));
  rt.read_list(5, recio::Vars().add(std::span<float>(values, count)));
  rt.write_formatted(1, kLine, recio::Items{n});
  rt.write_formatted(1, Format("(1X,8F8.3)"), recio::Items().add(std::span<const float>(values, count)));
  rt.stop_program();
}

void answer_on_console(Runtime& rt) {
  open_torsion_files(rt);
  rt.write_formatted(1, kLine, recio::Items{std::int32_t{1}});
  std::int32_t i = 0;
  rt.write_list({"VVEDITE i-?"});
  rt.read_list(CON, recio::Vars{i});
  rt.write_formatted(1, kLine, recio::Items{i});
  rt.stop_program();
}

// Writes a record, then computes 1/0 (or overflows, or 0/0) in the given type.
template <typename Real>
void divide_by_zero(Runtime& rt) {
  open_torsion_files(rt);
  rt.write_formatted(1, kLine, recio::Items{std::int32_t{1}});
  volatile Real one = 1, zero = 0;
  const Real q = one / zero;
  rt.write_formatted(1, kNumber, recio::Items{static_cast<float>(q)});
  rt.stop_program();
}

void overflow(Runtime& rt) {
  open_torsion_files(rt);
  rt.write_formatted(1, kLine, recio::Items{std::int32_t{1}});
  volatile float big = 1e30f;
  const float p = big * big;
  rt.write_formatted(1, kNumber, recio::Items{p});
  rt.stop_program();
}

void invalid(Runtime& rt) {
  volatile double zero = 0;
  const double q = zero / zero;
  rt.write_formatted(CON, kNumber, recio::Items{static_cast<float>(q)});
  rt.stop_program();
}

void sqrt_of_negative(Runtime& rt) {
  open_torsion_files(rt);
  rt.write_formatted(1, kLine, recio::Items{std::int32_t{1}});
  volatile double x = -4;
  rt.write_formatted(1, kNumber, recio::Items{static_cast<float>(recio::checked_sqrt(x))});
  rt.stop_program();
}

void reject(Runtime& rt) {
  open_torsion_files(rt);
  rt.write_formatted(1, kLine, recio::Items{std::int32_t{1}});
  rt.reject("ЧИСЛО УЗЛОВ БОЛЬШЕ 300");
}

void write_report(Runtime& rt) {
  rt.open_unit(1, "VORLP1.RES");
  rt.write_formatted(1, kLine, recio::Items{std::int32_t{1}, std::int32_t{2}});
  rt.stop_program();
}

// Leaves room for two more open files: the third unit is refused. Closing
// the two units on the error path frees descriptors for the message.
void too_many_files(Runtime& rt) {
  const int lowest_free = dup(0);
  close(lowest_free);
  const rlim_t limit_value = static_cast<rlim_t>(lowest_free) + 2;
  const rlimit limit{limit_value, limit_value};
  setrlimit(RLIMIT_NOFILE, &limit);
  open_torsion_files(rt);
  rt.open_unit(6, "VORL1.izo");
  rt.stop_program();
}

// A file size limit below the report's size: the write that reaches it is
// cut short and refused.
void file_size_limit(Runtime& rt) {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{25005, 25005};
  setrlimit(RLIMIT_FSIZE, &limit);
  rt.open_unit(1, "VORLP1.RES");
  for (std::int32_t i = 1; i <= 5000; ++i) rt.write_formatted(1, kLine, recio::Items{i});
  rt.stop_program();
}

void console_text(Runtime& rt) {
  rt.write_formatted(CON, Format("(1X,'ИТОГ: ',I2)"), recio::Items{std::int32_t{7}});
  rt.stop_program();
}

// Never ends: shows that the test runner stops a hanging program.
void hang(Runtime&) {
  for (;;) pause();
}

const std::map<std::string, std::function<void(Runtime&)>> kScenarios = {
    {"dialogue", dialogue},
    {"stop-after-read", stop_after_read},
    {"stop-at-once", stop_at_once},
    {"copy-input", copy_input},
    {"answer-on-console", answer_on_console},
    {"divide-double", divide_by_zero<double>},
    {"divide-float", divide_by_zero<float>},
    {"divide-long-double", divide_by_zero<long double>},
    {"overflow", overflow},
    {"invalid", invalid},
    {"sqrt-negative", sqrt_of_negative},
    {"reject", reject},
    {"write-report", write_report},
    {"too-many-files", too_many_files},
    {"file-size-limit", file_size_limit},
    {"console-text", console_text},
    {"hang", hang},
};

}  // namespace

int main(int argc, char** argv) {
  const auto it = argc == 2 ? kScenarios.find(argv[1]) : kScenarios.end();
  if (it == kScenarios.end()) {
    std::fprintf(stderr, "usage: recio-test-child SCENARIO\n");
    return 2;
  }
  return recio::process_main(it->second);
}
