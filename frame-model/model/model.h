// The frame model as the user writes it: joints with coordinates, members
// between joints with their section, material, orientation and rigid end
// offsets, supports with springs, load cases and their combinations. Plain
// values; names are kept for messages and for the map file, references are
// resolved to positions in the model's own lists, and the items that later
// stages may refuse keep the line of the model file that defines them.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace frame_model {

using Vec3 = std::array<double, 3>;

struct Units {
  std::string force;  // empty when the model does not say
  std::string length;
};

struct Material {
  std::string name;
  double E = 0.0;        // Young's modulus
  double G = 0.0;        // shear modulus
  double density = 0.0;  // mass (or weight) per volume; with a case's gravity, the self-weight
};

struct Section {
  std::string name;
  double A = 0.0;   // area
  double Jt = 0.0;  // torsion constant
  double Iy = 0.0;  // about y' (bending in the x'z' plane)
  double Iz = 0.0;  // about z' (bending in the x'y' plane)
  // A section given by shape: the shape as the model writes it, the length
  // unit its millimetres were converted to, and the turn of its principal
  // axes from the shape's y (degrees, added to the roll of its members).
  std::string shape{};  // empty: the numbers were typed in
  std::string units{};
  double turn_degrees = 0.0;
};

struct Joint {
  std::string name;
  Vec3 xyz{};
  int line = 0;  // line of the model file that defines it
};

// A hinge (all three rotations free) at one or both member ends.
enum class Release { none, start, end, both };

struct Member {
  std::string name;  // given, or its position 1, 2, ... as text
  int from = 0;      // positions in Model::joints
  int to = 0;
  int section = 0;              // position in Model::sections
  int material = 0;             // position in Model::materials
  // Degrees about x', right-hand rule: the model's roll plus the principal
  // turn of its section (Section::turn_degrees).
  double roll = 0.0;
  std::optional<Vec3> towards;  // a point y' points towards, instead of the model's roll
  Release release = Release::none;
  // Rigid links from the joints to the ends of the flexible part, global.
  Vec3 offset_start{}, offset_end{};
  int line = 0;  // line of the model file that begins it
};

// Joint components in the order of the frame's code positions.
enum Component { ux = 0, uy, uz, rx, ry, rz };
inline constexpr std::array<const char*, 6> COMPONENT_NAMES = {"ux", "uy", "uz", "rx", "ry", "rz"};

struct Support {
  int joint = 0;
  std::array<bool, 6> fixed{};     // by Component
  std::array<double, 6> spring{};  // stiffness by Component (force per length, moment per radian); 0: none
  int line = 0;
  bool has_springs() const;
};

struct JointLoad {
  int joint = 0;
  Vec3 F{};  // global
  Vec3 M{};  // global
};

// A load per length over [from, to] of a member (distances along it from
// its `from` joint; the whole member by default), uniform, or varying
// linearly from w at `from` to w_end at `to`.
struct MemberLoad {
  int member = 0;
  Vec3 w{};
  bool local = false;  // w in member axes x'y'z' instead of global X, Y, Z
  double from = 0.0;
  std::optional<double> to;   // absent: the member's end
  std::optional<Vec3> w_end;  // absent: uniform
  int line = 0;
  // Uniform over the whole of a member of this length (ends within 1E-9 of
  // it): the only member load the deck takes.
  bool whole_and_uniform(double length) const;
};

// A force and a moment on a member at distance `at` from its `from` joint.
struct MemberPointLoad {
  int member = 0;
  double at = 0.0;
  Vec3 F{}, M{};
  bool local = false;
  int line = 0;
};

// A support component moved by a given amount (a settlement).
struct Settlement {
  int joint = 0;
  int component = 0;  // Component
  double value = 0.0;
  int line = 0;
};

struct LoadCase {
  std::string name;  // "default" for the loads given outside [[cases]]
  std::vector<JointLoad> loads;
  std::vector<MemberLoad> member_loads;
  std::vector<MemberPointLoad> point_loads;
  std::vector<Settlement> settlements;
  Vec3 gravity{};  // acceleration; with the materials' densities, the self-weight
  int gravity_line = 0;
};

// A load combination: the sum of cases times their factors.
struct Combination {
  std::string name;
  std::vector<std::pair<int, double>> factors;  // (position in Model::cases, factor)
  int line = 0;
};

struct Model {
  std::string path;  // the model file, for messages
  std::string title;
  Units units;
  std::vector<Material> materials;
  std::vector<Section> sections;
  std::vector<Joint> joints;    // in the order of the model file
  std::vector<Member> members;  // in the order of the model file
  std::vector<Support> supports;
  std::vector<LoadCase> cases;   // at least one
  bool has_named_cases = false;  // true when the model has [[cases]]
  std::vector<Combination> combinations;
};

// "model.toml:16: " for a refusal about what begins on that line of the
// model file ("model.toml: " without a line, "" without a file).
std::string place(const Model& model, int line);

// Text of a release as the model file and the map file write it.
const char* release_name(Release release);

}  // namespace frame_model
