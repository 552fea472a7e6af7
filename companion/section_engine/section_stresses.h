// The stresses of a solved section under sets of actions (actions.h): the
// normal stress sigma exactly (normal_stress.h), the shear stress tau from
// the warping and shear functions (shear_stress.h) with their recovered
// gradients at the nodes, and the von Mises stress
//   sigma_v = sqrt(sigma^2 + 3 |tau|^2)
// at the nodes. The fields are linear in the actions, so the model holds
// each node's stress of a unit Vy, a unit Vz and a unit torque, solved once:
// a further set of actions costs one pass over the nodes, no solve.
//
// Largest values: sigma by its size with its sign, over the extreme fibres
// of the exact outline; |tau| and sigma_v first over the nodes, then within
// the elements around the largest node, of the fields the elements' shape
// functions make from the nodal values (a peak inside an element, as at a
// circle's centre, is found where it is). A largest tau or
// sigma_v at a sharp re-entrant corner is flagged with the corner's name:
// the stress there is unbounded (it grows as the mesh is refined), not a
// design value; so is one at the end of an interface between materials of
// different Poisson's ratios. A composite's stresses are each material's own (its
// modulus's share of the strain), and each material has its largest values.
#pragma once
#include <string>
#include <vector>

#include "companion/section_engine/actions.h"
#include "companion/section_engine/normal_stress.h"
#include "companion/section_engine/section_analysis.h"

namespace companion::section_engine {

// A solved section ready for actions; analysed with shear_stresses set
// (section_analysis.h) its largest shear stresses are within about 1e-3.
struct StressModel {
  TransformedProperties transformed;
  std::vector<double> axial;                // n = E/E_ref by material
  std::vector<std::vector<Curve>> outline;  // by material: the loops of its regions
  std::vector<ReentrantCorner> corners;
  std::vector<MismatchedInterfaceEnd> interface_ends;
  // At the nodes of the mesh split at material interfaces: position,
  // material, the corner and the interface end each stands at (-1: none),
  // and the shear stress of
  // a unit Vy and a unit Vz (MPa per N) and of a unit torque (MPa per N mm).
  Mesh mesh;
  NodeElements around;
  std::vector<int> node_material, node_corner, node_interface_end;
  std::vector<Point> per_Vy, per_Vz, per_T;
};
StressModel stress_model(const SectionAnalysis& analysis);

struct StressPeak {
  double value = 0.0;  // MPa: sigma with its sign; |tau| and sigma_v
  Point at;            // mm
  int material = 0;
  bool at_sharp_corner = false;
  std::string corner;  // its name when at one
  // At the end of an interface between materials of different Poisson's
  // ratios (section_analysis.h), named.
  bool at_interface_end = false;
  std::string interface_end;
};

struct PeakStresses {
  StressPeak normal, shear, von_mises;
};

struct ActionStresses {
  NormalStressPlane plane;  // sigma of the reference material
  NeutralAxis neutral_axis;
  PeakStresses section;
  std::vector<PeakStresses> materials;  // by material (one when homogeneous)
};
ActionStresses stresses_under(const StressModel& model, const Actions& actions);
std::vector<ActionStresses> stresses_under(const StressModel& model, const std::vector<Actions>& sets);

// The set whose largest von Mises stress is the largest of all (the first
// such); sets must not be empty.
std::size_t governing_set(const std::vector<ActionStresses>& results);

// The fields at the model's nodes, MPa.
struct StressField {
  std::vector<double> sigma;
  std::vector<Point> tau;
  std::vector<double> von_mises;
};
StressField stress_field(const StressModel& model, const Actions& actions);

}  // namespace companion::section_engine
