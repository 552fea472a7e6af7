// The torsion job from the opening of its files to the stop, over a runtime:
// main() runs it in the current directory, tests run it in a scratch one.
#pragma once
#include "recio/runtime.h"

namespace torsion {

// The units of the run: the input file, the report and the plot file.
inline constexpr int kInputUnit = 5;
inline constexpr int kReportUnit = 1;
inline constexpr int kPlotUnit = 6;

void run_torsion(recio::Runtime& runtime);

}  // namespace torsion
