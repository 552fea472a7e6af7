// The plot file VORL1.izo read by the viewer: header, mesh, coordinates and
// the stress function.
#pragma once
#include <span>
#include <string>

#include "recio/runtime.h"
#include "torsion/model.h"
#include "torsion/report_formats.h"

namespace torsion {

class PlotFile {
 public:
  explicit PlotFile(recio::Runtime& runtime) : rt_(runtime) {}

  // NNODE, NTRI, one value set, a displacement pair.
  void header(const TorsionModel& model);
  // One record per triangle, then Y(1..NNODE), then Z(1..NNODE).
  void mesh(const TorsionModel& model);
  // PHI four times, from its records (real_list_records): two copies read
  // as the displacement pair, one as the value set, one beyond the announced
  // data.
  void stress_function(std::span<const std::string> PHI_records);

 private:
  void reals(std::span<const float> values);
  recio::Runtime& rt_;
  const ReportFormats& fmt_ = report_formats();
};

}  // namespace torsion
