// A whole torsion run on an arbitrary VORLP1.DAT. The answers ask for the
// first diagonal coefficient and for the matrix dump, so that every step of
// the run is reached on a mesh that gets that far. The plot file of a run
// that reaches its normal end must be one the plotter reads, with the
// mesh's node and element counts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/solver_job.h"
#include "plotter/model.h"
#include "plotter/readplot.h"
#include "torsion/flow.h"

namespace {

void require_plot_file_readable() {
  std::ifstream in(fuzzjob::scratch_dir() / "VORL1.izo", std::ios::binary);
  plotter::Model m;
  std::string message;
  if (!plotter::read_plot_file(in, m, message)) {
    std::fprintf(stderr, "the plotter refuses the plot file:%s\n", message.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int status = fuzzjob::run_job(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "VORLP1.DAT", "1 1\n1\n", torsion::run_torsion);
  if (status == 0) require_plot_file_readable();
  return 0;
}
