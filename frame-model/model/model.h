// The frame model as the user writes it: joints with coordinates, members
// between joints with their section, material and orientation, supports, and
// load cases. Plain values; names are kept for messages and for the map file,
// references are resolved to positions in the model's own lists.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace frame_model {

using Vec3 = std::array<double, 3>;

struct Units {
  std::string force;  // empty when the model does not say
  std::string length;
};

struct Material {
  std::string name;
  double E = 0.0;  // Young's modulus
  double G = 0.0;  // shear modulus
};

struct Section {
  std::string name;
  double A = 0.0;   // area
  double Jt = 0.0;  // torsion constant
  double Iy = 0.0;  // about y' (bending in the x'z' plane)
  double Iz = 0.0;  // about z' (bending in the x'y' plane)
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
  double roll = 0.0;            // degrees about x', right-hand rule
  std::optional<Vec3> towards;  // a point y' points towards, instead of roll
  Release release = Release::none;
  int line = 0;  // line of the model file that begins it
};

// Joint components in the order of the frame's code positions.
enum Component { ux = 0, uy, uz, rx, ry, rz };
inline constexpr std::array<const char*, 6> COMPONENT_NAMES = {"ux", "uy", "uz", "rx", "ry", "rz"};

struct Support {
  int joint = 0;
  std::array<bool, 6> fixed{};  // by Component
};

struct JointLoad {
  int joint = 0;
  Vec3 F{};  // global
  Vec3 M{};  // global
};

// A uniform load per length over the whole member.
struct MemberLoad {
  int member = 0;
  Vec3 w{};
  bool local = false;  // w in member axes x'y'z' instead of global X, Y, Z
};

struct LoadCase {
  std::string name;  // "default" for the loads given outside [[cases]]
  std::vector<JointLoad> loads;
  std::vector<MemberLoad> member_loads;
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
};

// "model.toml:16: " for a refusal about what begins on that line of the
// model file ("model.toml: " without a line, "" without a file).
std::string place(const Model& model, int line);

// Text of a release as the model file and the map file write it.
const char* release_name(Release release);

}  // namespace frame_model
