// The engine's input: a space frame as plain values. Joints with
// coordinates; members between joints with their stiffness constants,
// density, orientation, hinges and rigid end offsets; supports with fixed
// components and springs; load cases and their combinations; masses at
// joints. Everything is in one consistent set of units (those of `units`),
// positions of loads are distances along a member's flexible length from
// its start.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace companion::frame_engine {

using Vec3 = std::array<double, 3>;
using Six = std::array<double, 6>;

// Joint components in this order everywhere (displacements ux uy uz rx ry rz,
// forces Fx Fy Fz Mx My Mz).
enum Component { ux = 0, uy, uz, rx, ry, rz };
inline constexpr std::array<const char*, 6> COMPONENT_NAMES = {"ux", "uy", "uz", "rx", "ry", "rz"};

struct Units {
  std::string force;  // empty when unknown
  std::string length;
};

struct Joint {
  std::string name;
  Vec3 xyz{};
};

// A hinge: all three rotations of the member free at that end.
enum class Release { none, start, end, both };

struct Member {
  std::string name;
  int from = 0;  // positions in Structure::joints
  int to = 0;
  double E = 0, G = 0;                   // Young's and shear modulus
  double A = 0, Jt = 0, Iy = 0, Iz = 0;  // area, torsion constant, about y' and z'
  double density = 0;                    // mass per volume: self-weight and vibration
  double roll = 0;                       // degrees about x', right-hand rule, after `towards`
  std::optional<Vec3> towards;           // a point y' points towards
  Release release = Release::none;
  // Rigid links from the joints to the ends of the flexible part, global.
  Vec3 offset_start{}, offset_end{};
};

struct Support {
  int joint = 0;
  std::array<bool, 6> fixed{};     // by Component
  std::array<double, 6> spring{};  // stiffness kx ky kz krx kry krz; 0 = none
};

struct JointLoad {
  int joint = 0;
  Vec3 F{}, M{};  // global
};

// A load per length over [from, to] of a member, varying linearly from w at
// `from` to w_end at `to` (w_end absent: uniform).
struct DistributedLoad {
  int member = 0;
  Vec3 w{};
  std::optional<Vec3> w_end;
  double from = 0;
  std::optional<double> to;  // absent: the member's end
  bool local = false;        // in member axes x'y'z' instead of global X Y Z
};

// A force and a moment on a member at distance `at` from its start.
struct PointLoad {
  int member = 0;
  double at = 0;
  Vec3 F{}, M{};
  bool local = false;
};

// A supported component moved by a given amount (a support settlement).
struct Settlement {
  int joint = 0;
  int component = 0;  // Component
  double value = 0;
};

struct LoadCase {
  std::string name;
  std::vector<JointLoad> joint_loads;
  std::vector<DistributedLoad> member_loads;
  std::vector<PointLoad> point_loads;
  std::vector<Settlement> settlements;
  Vec3 gravity{};  // acceleration; with a member's density, its self-weight
};

// A mass at a joint, moving with its translations (the same in X, Y and Z),
// for the vibration modes.
struct JointMass {
  int joint = 0;
  double m = 0;
};

struct Combination {
  std::string name;
  std::vector<std::pair<int, double>> factors;  // (position in Structure::cases, factor)
};

struct Structure {
  std::string title;
  Units units;
  std::vector<Joint> joints;
  std::vector<Member> members;
  std::vector<Support> supports;  // at most one per joint
  std::vector<LoadCase> cases;
  std::vector<Combination> combinations;
  std::vector<JointMass> masses;
};

}  // namespace companion::frame_engine
