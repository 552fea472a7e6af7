/*
 * Parses the JSON text of a map into a ResultMap and refuses it at the first item that is absent,
 * of the wrong type, out of range or inconsistent. Format and version are checked first, then the
 * header values, joints, members and joint loads. That order matters: NEQ bounds the unknown
 * numbers of joints and members, and the name index filled while reading joints turns the joint
 * names of members and loads into positions.
 */
#include "frame-model/results/result_map.h"

#include <algorithm>
#include <map>

#include "companion/error.h"
#include "companion/json.h"

namespace frame_model {
namespace {

using json = companion::Json;

// Each accessor returns a checked value or throws, so the readers below need no error paths of
// their own. The item text passed along builds the message, as in: joint "A" xyz[1] is not a
// number.
class MapReader {
 public:
  explicit MapReader(std::string where) : where_(std::move(where)) {}

  [[noreturn]] void fail(const std::string& what) const { throw companion::Refusal(where_ + ": " + what); }

  const json& key(const json& object, const char* name, const std::string& item) const {
    // An object is required before the lookup, so a list entry that is a plain number or string
    // gets the same message as one lacking the key.
    if (!object.is_object() || !object.contains(name)) fail(item + " has no \"" + name + "\"");
    return object.at(name);
  }

  std::string text(const json& object, const char* name, const std::string& item) const {
    const json& v = key(object, name, item);
    if (!v.is_string()) fail(item + ": \"" + name + "\" is not a string");
    return v.get<std::string>();
  }

  double number(const json& v, const std::string& item) const {
    if (!v.is_number()) fail(item + " is not a number");
    return v.get<double>();
  }

  int count(const json& v, const std::string& item, int lo, int hi) const {
    if (!v.is_number_integer()) fail(item + " is not an integer");
    // Taken as long long so that the range is tested before narrowing; 4294967297 is refused
    // rather than turning into 1 in a 32-bit int.
    const auto n = v.get<long long>();
    if (n < lo || n > hi)
      fail(item + " = " + std::to_string(n) + " is outside " + std::to_string(lo) + ".." +
           std::to_string(hi));
    return static_cast<int>(n);
  }

  template <std::size_t N>
  std::array<double, N> numbers(const json& v, const std::string& item) const {
    if (!v.is_array() || v.size() != N) fail(item + " must hold " + std::to_string(N) + " numbers");
    std::array<double, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = number(v[i], item + "[" + std::to_string(i) + "]");
    return out;
  }

  template <std::size_t N>
  std::array<double, N> numbers(const json& object, const char* name, const std::string& item) const {
    return numbers<N>(key(object, name, item), item + " " + name);
  }

  // Zero is allowed and stands for a held component; the upper limit NEQ keeps every number within
  // the unknowns the map declares.
  template <std::size_t N>
  std::array<int, N> unknowns(const json& object, const char* name, const std::string& item, int NEQ) const {
    const json& v = key(object, name, item);
    if (!v.is_array() || v.size() != N)
      fail(item + ": \"" + name + "\" must hold " + std::to_string(N) + " unknown numbers");
    std::array<int, N> out{};
    for (std::size_t i = 0; i < N; ++i)
      out[i] = count(v[i], item + " " + name + "[" + std::to_string(i) + "]", 0, NEQ);
    return out;
  }

  const json& list(const json& object, const char* name) const {
    const json& v = key(object, name, "the map");
    if (!v.is_array()) fail("\"" + std::string(name) + "\" is not a list");
    return v;
  }

 private:
  std::string where_;
};

void read_joints(const MapReader& r, const json& doc, ResultMap& map, std::map<std::string, int>& index) {
  for (const json& j : r.list(doc, "joints")) {
    MapJoint joint;
    joint.name = r.text(j, "name", "a joint");
    const std::string item = "joint \"" + joint.name + "\"";
    // The size before push_back is the position this joint will get. emplace does not insert a
    // name that is already there, which is how a duplicate shows.
    if (!index.emplace(joint.name, static_cast<int>(map.joints.size())).second)
      r.fail(item + " is listed twice");
    joint.xyz = r.numbers<3>(j, "xyz", item);
    joint.dof = r.unknowns<6>(j, "dof", item, map.NEQ);
    map.joints.push_back(joint);
  }
}

int joint_index(const MapReader& r, const std::map<std::string, int>& index, const std::string& name,
                const std::string& item) {
  const auto it = index.find(name);
  if (it == index.end()) r.fail(item + ": joint \"" + name + "\" is not in the map's joints");
  return it->second;
}

void read_members(const MapReader& r, const json& doc, ResultMap& map,
                  const std::map<std::string, int>& index) {
  const json& members = r.list(doc, "members");
  const int n = static_cast<int>(members.size());
  // Slots are laid out by rod number, so the file may list members in any order: rods 3, 1, 2 go
  // to positions 2, 0, 1. With n members, rods limited to 1..n and none repeated, every slot is
  // filled exactly once.
  map.members.assign(members.size(), MapMember{});
  std::vector<bool> seen(members.size(), false);
  for (const json& m : members) {
    MapMember member;
    member.name = r.text(m, "name", "a member");
    const std::string item = "member \"" + member.name + "\"";
    member.rod = r.count(r.key(m, "rod", item), item + " rod", 1, n);
    if (seen[member.rod - 1]) r.fail(item + ": rod " + std::to_string(member.rod) + " is listed twice");
    seen[member.rod - 1] = true;
    member.from = joint_index(r, index, r.text(m, "from", item), item);
    member.to = joint_index(r, index, r.text(m, "to", item), item);
    member.length = r.number(r.key(m, "length", item), item + " length");
    // Written as a negation so that a NaN would be refused along with zero and negative lengths.
    if (!(member.length > 0)) r.fail(item + ": length is not positive");
    const json& axes = r.key(m, "axes", item);
    if (!axes.is_array() || axes.size() != 3) r.fail(item + ": \"axes\" must hold three rows");
    for (std::size_t k = 0; k < 3; ++k) member.axes.row[k] = r.numbers<3>(axes[k], item + " axes");
    member.codes = r.unknowns<12>(m, "codes", item, map.NEQ);
    member.release = r.text(m, "release", item);
    if (member.release != "none" && member.release != "start" && member.release != "end" &&
        member.release != "both")
      r.fail(item + ": release \"" + member.release + "\" is not none, start, end or both");
    member.fixed_end = r.numbers<12>(m, "fixed_end", item);
    map.members[member.rod - 1] = member;
  }
}

void read_joint_loads(const MapReader& r, const json& doc, ResultMap& map,
                      const std::map<std::string, int>& index) {
  // A joint may appear more than once; each entry stays a separate load.
  for (const json& l : r.list(doc, "joint_loads")) {
    MapJointLoad load;
    const std::string name = r.text(l, "joint", "a joint load");
    const std::string item = "the load on joint \"" + name + "\"";
    load.joint = joint_index(r, index, name, item);
    load.F = r.numbers<3>(l, "F", item);
    load.M = r.numbers<3>(l, "M", item);
    map.joint_loads.push_back(load);
  }
}

}  // namespace

ResultMap parse_result_map(std::string_view text, const std::string& where) {
  const MapReader r(where);
  // Parsing with exceptions off yields a discarded value for malformed text, so that case ends in
  // the same Refusal as any other fault in the map.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) r.fail("not a JSON object");
  if (!doc.contains("format") || doc["format"] != "frame-model map") r.fail("not a frame-model map file");
  if (!doc.contains("version") || doc["version"] != 1) r.fail("map version is not 1");
  ResultMap map;
  map.model = r.text(doc, "model", "the map");
  map.case_name = r.text(doc, "case", "the map");
  map.deck_identity = r.text(doc, "deck_sha256", "the map");
  map.title = r.text(doc, "title", "the map");
  const json& units = r.key(doc, "units", "the map");
  map.force_unit = r.text(units, "force", "\"units\"");
  map.length_unit = r.text(units, "length", "\"units\"");
  // Has to be read before the joints and members, whose unknown numbers are checked against it.
  map.NEQ = r.count(r.key(doc, "neq", "the map"), "neq", 1, 100000);
  map.JH = r.count(r.key(doc, "jh", "the map"), "jh", 0, 100000);
  map.MM = r.count(r.key(doc, "mm", "the map"), "mm", 0, 1000000000);
  std::map<std::string, int> index;
  read_joints(r, doc, map, index);
  read_members(r, doc, map, index);
  read_joint_loads(r, doc, map, index);
  // An empty list passes read_members, so it is caught here. A map that gets through also has at
  // least one joint, since each member must name two known ones; frame_size relies on this when it
  // takes the first joint.
  if (map.members.empty()) r.fail("the map lists no members");
  return map;
}

}  // namespace frame_model
