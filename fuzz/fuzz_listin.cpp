// The free-format reader on arbitrary bytes. The tail of the input chooses a
// short program of read statements (each a run of variables of one kind, as
// the solvers read arrays, or a whole-record read as for the frame title);
// the rest is the text they read. A real that is read must be finite.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "recio/listin.h"

namespace {

enum class Statement { i16s, i32s, r32s, record };

struct Program {
  std::vector<Statement> kinds;
  std::vector<int> counts;
};

Program choose_program(FuzzedDataProvider& fdp) {
  Program p;
  const int statements = fdp.ConsumeIntegralInRange(1, 8);
  for (int s = 0; s < statements; ++s) {
    p.kinds.push_back(static_cast<Statement>(fdp.ConsumeIntegralInRange(0, 3)));
    p.counts.push_back(fdp.ConsumeIntegralInRange(0, 40));
  }
  return p;
}

template <typename T>
recio::ReadStatus read_run(recio::ListReader& reader, std::size_t count, std::vector<T>& values) {
  values.assign(count, T{});
  recio::Vars vars;
  vars.add(std::span<T>(values));
  return reader.read(vars);
}

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// Runs one statement; false when it ended the run (any status but ok).
bool run_statement(recio::ListReader& reader, Statement kind, std::size_t count) {
  std::vector<std::int16_t> shorts;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  recio::ReadStatus status = recio::ReadStatus::ok;
  switch (kind) {
    case Statement::i16s: status = read_run(reader, count, shorts); break;
    case Statement::i32s: status = read_run(reader, count, ints); break;
    case Statement::r32s:
      status = read_run(reader, count, reals);
      for (const float v : reals) require(std::isfinite(v), "a real read is not finite");
      break;
    case Statement::record: {
      std::string record;
      bool refused = false;
      return reader.read_record(record, refused);
    }
  }
  return status == recio::ReadStatus::ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider fdp(data, size);
  const Program program = choose_program(fdp);
  recio::MemoryLines lines(fdp.ConsumeRemainingBytesAsString());
  recio::ListReader reader(lines);
  for (std::size_t s = 0; s < program.kinds.size(); ++s)
    if (!run_statement(reader, program.kinds[s], static_cast<std::size_t>(program.counts[s]))) break;
  return 0;
}
