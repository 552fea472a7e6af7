// Natural vibration of a space frame: the lowest frequencies and mode shapes
// of K φ = ω² M φ, M the consistent mass of the members (their density, mass
// per volume, over their flexible parts; rigid offsets carry none) and the
// masses at joints; and how much of the moving mass each mode sets in motion
// along X, Y and Z.
//
// Participation. With r_d the unit translation of the whole structure along
// d (its supports moving with it), a mode's effective mass along d is
// (φᵀ M r_d)² / (φᵀ M φ), and its participating mass ratio that over the
// structure's total mass. Over all the modes the ratios add up to the share
// of the mass that moves at all: 1 where all the mass sits on free joints,
// less by what the members carry into their supports.
#pragma once
#include <optional>
#include <vector>

#include "companion/frame_engine/modal_analysis.h"
#include "companion/frame_engine/results.h"
#include "companion/frame_engine/structure.h"

namespace companion::frame_engine {

struct VibrationMode {
  double omega = 0;      // circular frequency, radians per unit of time
  double frequency = 0;  // ω / 2π, cycles per unit of time (Hz in SI units)
  Vec3 participation{};  // effective mass ratios along X, Y, Z
  ModeShape shape;
};

struct Vibration {
  std::vector<VibrationMode> modes;  // lowest first
  double total_mass = 0;             // of the members' flexible parts and the joints
  EigenReport eigen;
  std::vector<Warning> warnings;
};

// Throws StructureError for a structure that cannot be solved (as solve()),
// a structure without mass, or a number of modes that is not between 1 and
// the number of unknowns.
Vibration natural_modes(const Structure& structure, const ModeOptions& options = {});

}  // namespace companion::frame_engine
