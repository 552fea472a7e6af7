// The checks that a model read without fault must still pass: joints that
// no member reaches, joints at one place, members without a length or an
// orientation (before it is solved or drawn); and, before it becomes a
// deck, the frame solver's capacities and mechanisms. Each refuses
// (Refusal) the model, naming the item.
#pragma once
#include <string>
#include <vector>

#include "frame-model/deck/numbering.h"
#include "frame-model/model/axes.h"
#include "frame-model/model/model.h"

namespace frame_model {

// The member and joint checks; gives the member axes. Time and memory
// linear in the model.
std::vector<Axes> check_geometry(const Model& model);

// At most the 30 members of the frame solver.
void check_member_capacity(const Model& model);

// At least two unknowns (one alone the solver cannot factor) and at most 100.
void check_capacity(const Numbering& numbering);

// The rank test on the model's exact geometry, in double precision. Throws
// for a mechanism; gives a warning (empty if none) for a structure held so
// weakly against some motion that single precision cannot solve it well.
std::string check_not_mechanism(const Model& model, const Numbering& numbering,
                                const std::vector<Axes>& axes);

}  // namespace frame_model
