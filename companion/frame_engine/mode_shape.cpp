/*
 * Turns an eigenvector into displacements and member results that can be shown like those of a
 * static solution. The vector is spread over the joints' six components, scaled by its largest
 * translation or rotation, and only then carried through each member's stiffness, so end forces
 * and deflections have the same scale as the joints.
 */
#include "companion/frame_engine/mode_shape.h"

#include <cmath>

#include "companion/frame_engine/assembly.h"
#include "companion/frame_engine/equilibrium.h"
#include "companion/frame_engine/member_diagram.h"

namespace companion::frame_engine {
namespace {

// A mode whose translations stay below this share of its rotations times
// the structure's size turns without translating (a twist).
constexpr double NO_TRANSLATION = 1e-9;

// The component of largest size among translations (or rotations), signed.
double largest_component(const std::vector<Six>& u, int first, int last) {
  double best = 0;
  for (const Six& joint : u)
    for (int c = first; c <= last; ++c)
      if (std::abs(joint[c]) > std::abs(best)) best = joint[c];
  return best;
}

}  // namespace

ModeShape mode_shape(const PreparedStructure& model, const Eigen::VectorXd& phi, int stations) {
  const std::size_t joints = model.structure.joints.size();
  ModeShape shape;
  shape.joint_u.assign(joints, Six{});
  // Component a belongs to joint a / 6 and direction a % 6: a = 15 is joint 2, direction 3. A
  // negative equation number marks a component without an unknown, which stays 0.
  for (std::size_t a = 0; a < model.dofs.equation.size(); ++a)
    if (const int e = model.dofs.equation[a]; e >= 0) shape.joint_u[a / 6][a % 6] = phi(e);
  const double translation = largest_component(shape.joint_u, ux, uz);
  const double rotation = largest_component(shape.joint_u, rx, rz);
  // Multiplying the rotation by the structure's size makes it a length, comparable with the
  // translation.
  const bool turns_only =
      std::abs(translation) <= NO_TRANSLATION * std::abs(rotation) * structure_size(model.structure);
  // The divisor keeps its sign, so a largest translation of −0.5 gives the scale −2 and becomes
  // +1. phi must therefore have an entry that is not zero.
  const double scale = 1.0 / (turns_only ? rotation : translation);
  for (Six& joint : shape.joint_u)
    for (double& value : joint) value *= scale;
  shape.members.reserve(model.members.size());
  for (const PreparedMember& m : model.members) {
    const std::array<int, 12> at = member_components(m);
    Vec12 u;
    for (int a = 0; a < 12; ++a) u(a) = shape.joint_u[at[a] / 6][at[a] % 6];
    // The stiffness is in member axes, so the global joint motion is transformed first. The empty
    // loads in the next call leave the end forces alone to shape the diagram.
    const Vec12 f = member_stiffness(m) * (member_transform(m) * u);
    shape.members.push_back(member_result(member_diagram(m.constants, f, {}), f, stations));
  }
  return shape;
}

}  // namespace companion::frame_engine
