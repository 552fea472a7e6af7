// A whole torsion run on an arbitrary VORLP1.DAT. The answers ask for the
// first diagonal coefficient and for the matrix dump, so that every step of
// the run is reached on a mesh that gets that far.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/solver_job.h"
#include "torsion/flow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzjob::run_job(std::string_view(reinterpret_cast<const char*>(data), size), "VORLP1.DAT", "1 1\n1\n",
                   torsion::run_torsion);
  return 0;
}
