// The frame program: one run over VORLP0.DAT, writing VORLP0.RES.
#pragma once
#include "recio/runtime.h"

namespace frame {

// The units of the run: the input file and the report.
inline constexpr int kInputUnit = 5;
inline constexpr int kReportUnit = 3;

// Reads the rod system, echoes it, assembles and reports the band store,
// answers the coefficient query, solves for the displacements, reports the
// local end forces of every rod and stops the program. Input that the tables
// cannot hold, or that would index outside them, ends the run with a console
// message and status 1.
void run_frame(recio::Runtime& runtime);

}  // namespace frame
