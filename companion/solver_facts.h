// The one door from the companion programs to the solvers: their published
// facts headers (capacities, constants, report formats, and frame's records
// of a deck). No companion program includes a solver header itself; the
// library's deck, report and numbering modules name what they need here.
#pragma once
#include "frame/facts.h"
#include "torsion/facts.h"

namespace companion {

// MM = N (JH+1) - JH (JH+1)/2, the size of either solver's band store
// (band::band_size), wide enough for any deck that reads.
inline long band_store_size(int n, int jh) { return band::band_size<long>(n, jh); }

// The formats of the torsion report and of the frame report, one table each.
inline const torsion::ReportFormats& torsion_formats() { return torsion::report_formats(); }
inline const frame::ReportFormats& frame_formats() { return frame::report_formats(); }

}  // namespace companion
