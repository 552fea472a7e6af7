// The six reads of the torsion input file, each followed by the check that
// keeps the data inside the solver's arrays: a count outside its capacity or
// a node number outside 1..NNODE ends the run with a message before any
// array is used with it.
#pragma once
#include "recio/runtime.h"
#include "torsion/model.h"

namespace torsion::input {

void read_counts(recio::Runtime& rt, TorsionModel& model);         // NNODE, NTRI
void read_y(recio::Runtime& rt, TorsionModel& model);              // Y(1..NNODE)
void read_z(recio::Runtime& rt, TorsionModel& model);              // Z(1..NNODE)
void read_triangles(recio::Runtime& rt, TorsionModel& model);      // ELNODE
void read_contour_count(recio::Runtime& rt, TorsionModel& model);  // NCONT
void read_contour(recio::Runtime& rt, TorsionModel& model);        // ICONT(1..NCONT)

}  // namespace torsion::input
