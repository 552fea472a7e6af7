// The free-format reader on long inputs: the time per byte stays the same
// from 1 MiB to 64 MiB (Google Benchmark fits the complexity), for a line of
// blanks before a value, the skipped rest of a statement's line, and a long
// run of reals.
#include "recio/listin.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void report(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.SetComplexityN(static_cast<benchmark::IterationCount>(bytes));
}

// N blanks, then the value: one statement that skips a line of N bytes.
void BM_blanks_before_a_value(benchmark::State& state) {
  const std::string text = std::string(static_cast<std::size_t>(state.range(0)), ' ') + "7\n";
  for (auto _ : state) {
    recio::MemoryLines lines(text);
    recio::ListReader reader(lines);
    std::int32_t n = 0;
    benchmark::DoNotOptimize(reader.read(recio::Vars{n}));
    benchmark::DoNotOptimize(n);
  }
  report(state, text.size());
}

// One value, then N letters that the statement's end skips.
void BM_skipped_rest_of_line(benchmark::State& state) {
  const std::string text = "7 " + std::string(static_cast<std::size_t>(state.range(0)), 'x') + "\n8\n";
  for (auto _ : state) {
    recio::MemoryLines lines(text);
    recio::ListReader reader(lines);
    std::int32_t n = 0;
    benchmark::DoNotOptimize(reader.read(recio::Vars{n}));
    benchmark::DoNotOptimize(reader.read(recio::Vars{n}));
  }
  report(state, text.size());
}

// N/8 reals of eight bytes each on one line, read by one statement.
void BM_reals_on_one_line(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0)) / 8;
  std::string text;
  text.reserve(count * 8 + 1);
  for (std::size_t k = 0; k < count; ++k) text += "-1.2345 ";
  text += '\n';
  std::vector<float> values(count);
  for (auto _ : state) {
    recio::MemoryLines lines(text);
    recio::ListReader reader(lines);
    benchmark::DoNotOptimize(reader.read(recio::Vars().add(std::span<float>(values))));
  }
  report(state, text.size());
}

constexpr std::int64_t kSmall = 1 << 20;
constexpr std::int64_t kLarge = 64 << 20;

BENCHMARK(BM_blanks_before_a_value)
    ->RangeMultiplier(4)
    ->Range(kSmall, kLarge)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_skipped_rest_of_line)
    ->RangeMultiplier(4)
    ->Range(kSmall, kLarge)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reals_on_one_line)
    ->RangeMultiplier(4)
    ->Range(kSmall, kLarge)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
