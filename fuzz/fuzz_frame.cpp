// A whole frame run on an arbitrary VORLP0.DAT, the coefficient query
// answered with the first diagonal coefficient.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/run_frame.h"
#include "fuzz/solver_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzjob::run_job(std::string_view(reinterpret_cast<const char*>(data), size), "VORLP0.DAT", "1 1\n",
                   frame::run_frame);
  return 0;
}
