// The record writer against the C library: 10^6 reals through (1X,10E12.4)
// against snprintf("%12.4E") writing the same number of fields into the same
// kind of buffer (a blank before each line of ten, CR LF after it).
#include "recio/format.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kReals = 1000000;
constexpr int kFieldsPerLine = 10;

// Magnitudes spread over many decades and both signs, as in a report of
// stresses and displacements.
std::vector<float> report_values() {
  std::mt19937 generator(2024);
  std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
  std::uniform_int_distribution<int> decade(-12, 12);
  std::vector<float> values(kReals);
  for (float& v : values) v = mantissa(generator) * std::pow(10.0f, static_cast<float>(decade(generator)));
  return values;
}

// Collects the records as a file buffer would: bytes, then CR LF.
class BufferSink : public recio::RecordSink {
 public:
  void record(std::string_view bytes) override {
    buffer.append(bytes);
    buffer.append("\r\n");
  }
  std::string buffer;
};

void BM_RecordWriter_ours(benchmark::State& state) {
  const std::vector<float> values = report_values();
  recio::Items items;
  items.add(std::span<const float>(values));
  const recio::Format format("(1X,10E12.4)");
  BufferSink sink;
  sink.buffer.reserve(static_cast<std::size_t>(kReals) * 13);
  for (auto _ : state) {
    sink.buffer.clear();
    recio::write_formatted(sink, format, items);
    benchmark::DoNotOptimize(sink.buffer.data());
  }
  // Every line: a blank, ten fields of 12 columns, CR LF.
  if (sink.buffer.size() != static_cast<std::size_t>(kReals / kFieldsPerLine) * (1 + 12 * kFieldsPerLine + 2))
    state.SkipWithError("the records have the wrong length");
  state.SetItemsProcessed(state.iterations() * kReals);
}

void BM_RecordWriter_peer(benchmark::State& state) {
  const std::vector<float> values = report_values();
  std::string buffer(static_cast<std::size_t>(kReals) * 14, '\0');
  for (auto _ : state) {
    char* p = buffer.data();
    for (int n = 0; n < kReals; ++n) {
      if (n % kFieldsPerLine == 0) *p++ = ' ';
      p += std::snprintf(p, 16, "%12.4E", static_cast<double>(values[n]));
      if (n % kFieldsPerLine == kFieldsPerLine - 1) {
        *p++ = '\r';
        *p++ = '\n';
      }
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * kReals);
}

}  // namespace

BENCHMARK(BM_RecordWriter_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordWriter_peer)->Unit(benchmark::kMillisecond);
