/*
 * Reads the loads of a model file into load cases and their combinations, and refuses entries that
 * do not fit the model. read_load_cases takes either the top level of the file as one case or the
 * [[cases]] entries; CaseReader turns the table of one case into a LoadCase; read_combinations
 * then resolves case names to positions. Joints, members and supports must be in the model
 * beforehand, because loads are checked against member lengths and held components. The cases must
 * be stored before the combinations are read.
 */
#include "frame-model/model/case_reader.h"

#include <array>
#include <cmath>
#include <sstream>

namespace frame_model {
namespace {

// A position this far beyond its member's end (as a share of the length) is
// taken as the end.
constexpr double POSITION_SLACK = 1e-9;

// The keys that carry loads, inside a case or, without [[cases]], at the top.
constexpr std::array<std::string_view, 5> LOAD_KEYS = {"loads", "member_loads", "member_point_loads",
                                                       "settlements", "gravity"};

// Ten significant digits, so that a position just past the end differs from the length in the
// message: 4.000001 would print as 4 with the stream's default six.
std::string number_text(double value) {
  std::ostringstream out;
  out.precision(10);
  out << value;
  return out.str();
}

// The length of the member's flexible part: between its joints moved by the
// rigid end offsets.
double flexible_length(const Model& model, const Member& m) {
  const Vec3& a = model.joints[m.from].xyz;
  const Vec3& b = model.joints[m.to].xyz;
  double sum = 0;
  for (int k = 0; k < 3; ++k) {
    // Offsets are global, so they add straight to the coordinates. Joints at X = 0 and 5 with
    // offsets 0.5 and -0.5 leave 4.5 - 0.5 = 4.
    const double d = (b[k] + m.offset_end[k]) - (a[k] + m.offset_start[k]);
    sum += d * d;
  }
  return std::sqrt(sum);
}

// Reads single cases against a model it does not change. It keeps references only, so the values,
// the names and the model must outlive it.
class CaseReader {
 public:
  CaseReader(const TomlValues& values, const ModelNames& names, const Model& model)
      : v_(values), names_(names), model_(model) {}

  // A list missing from the table stays empty. Unknown keys of the table itself are not refused
  // here, since it may be the root, which holds the rest of the model too; read_load_cases checks
  // the [[cases]] entries before calling. The prefix puts the case's name in front of messages.
  LoadCase read(const std::string& name, const toml::table& table, const std::string& prefix) const {
    LoadCase c;
    c.name = name;
    each(table, "loads", prefix + "load ",
         [&](const toml::table& t, const std::string& item) { c.loads.push_back(joint_load(t, item)); });
    each(table, "member_loads", prefix + "member load ", [&](const toml::table& t, const std::string& item) {
      c.member_loads.push_back(member_load(t, item));
    });
    each(
        table, "member_point_loads", prefix + "member point load ",
        [&](const toml::table& t, const std::string& item) { c.point_loads.push_back(point_load(t, item)); });
    each(table, "settlements", prefix + "settlement ",
         [&](const toml::table& t, const std::string& item) { settlements(t, item, c.settlements); });
    if (const toml::node* node = table.get("gravity")) {
      c.gravity = v_.vector3(*node, prefix + "gravity");
      c.gravity_line = line_of(*node);
    }
    return c;
  }

 private:
  // Each entry of the list `key` of the table, if it has one, named
  // "<item> 1", "<item> 2", ... in messages.
  template <typename Read>
  void each(const toml::table& table, std::string_view key, const std::string& item, Read read) const {
    const toml::node* node = table.get(key);
    if (!node) return;
    // Counts from 1 within one list of one case, so messages read like "case "dead": load 2".
    int position = 0;
    for (const toml::node& element : v_.array_of_tables(*node, std::string(key)))
      read(*element.as_table(), item + std::to_string(++position));
  }

  JointLoad joint_load(const toml::table& load, const std::string& item) const {
    // Checked before the optional keys are looked up: a misspelt "F" would otherwise pass as a
    // load without force.
    v_.allow_keys(load, item, {"joint", "F", "M"});
    JointLoad p;
    p.joint = v_.find(names_.joints, v_.required(load, "joint", item), item, "joint");
    if (const toml::node* F = load.get("F")) p.F = v_.vector3(*F, item + ": F");
    if (const toml::node* M = load.get("M")) p.M = v_.vector3(*M, item + ": M");
    return p;
  }

  int member_of(const toml::table& load, const std::string& item) const {
    return v_.find(names_.members, v_.required(load, "member", item), item, "member");
  }

  bool local_of(const toml::table& load, const std::string& item) const {
    const toml::node* local = load.get("local");
    // Without the key the load is in global directions.
    return local && v_.boolean(*local, item + ": local");
  }

  // A distance along the member, 0 .. its flexible length.
  double along(const toml::node& node, const std::string& item, const std::string& key, int member) const {
    const Member& m = model_.members[member];
    const double L = flexible_length(model_, m);
    const double x = v_.non_negative(node, item + ": " + key);
    // Rounding in a typed length must not refuse a load at the very end. With L = 4, 4.000000002
    // passes and is cut back to 4 below, while 4.00001 is refused.
    if (x > L * (1 + POSITION_SLACK))
      v_.fail(node, item + ": " + key + " = " + number_text(x) + " lies beyond the end of member \"" +
                        m.name + "\" (length " + number_text(L) + ")");
    // The cut keeps positions within 0 .. L, which the comparisons in member_load rely on.
    return std::min(x, L);
  }

  MemberLoad member_load(const toml::table& load, const std::string& item) const {
    v_.allow_keys(load, item, {"member", "w", "local", "from", "to", "w_end"});
    MemberLoad w;
    // The member comes first, because "from" and "to" are checked against its length.
    w.member = member_of(load, item);
    w.line = line_of(load);
    w.w = v_.vector3(v_.required(load, "w", item), item + ": w");
    w.local = local_of(load, item);
    // Read before "to", which is compared with it; without the key the load starts at 0.
    if (const toml::node* from = load.get("from")) w.from = along(*from, item, "from", w.member);
    if (const toml::node* to = load.get("to")) {
      w.to = along(*to, item, "to", w.member);
      // Equal positions are refused too. This also catches two positions within the slack beyond
      // the end, as both have been cut back to L.
      if (!(*w.to > w.from)) v_.fail(*to, item + ": \"to\" must lie beyond \"from\"");
    } else if (const toml::node* from = load.get("from");
               from && w.from >= flexible_length(model_, model_.members[w.member])) {
      // (a member without length is the geometry check's to refuse)
      v_.fail(*from, item + ": \"from\" is the member's end: the load has no length");
    }
    // Left absent when not given, which marks the load as uniform.
    if (const toml::node* w_end = load.get("w_end")) w.w_end = v_.vector3(*w_end, item + ": w_end");
    return w;
  }

  MemberPointLoad point_load(const toml::table& load, const std::string& item) const {
    v_.allow_keys(load, item, {"member", "at", "F", "M", "local"});
    MemberPointLoad p;
    p.member = member_of(load, item);
    p.line = line_of(load);
    // Both ends are allowed, 0 and the full flexible length, unlike the start of a distributed
    // load.
    p.at = along(v_.required(load, "at", item), item, "at", p.member);
    if (const toml::node* F = load.get("F")) p.F = v_.vector3(*F, item + ": F");
    if (const toml::node* M = load.get("M")) p.M = v_.vector3(*M, item + ": M");
    p.local = local_of(load, item);
    return p;
  }

  // joint = NAME and one value per settled component: uz = -0.5, ry = 0.001.
  void settlements(const toml::table& table, const std::string& item, std::vector<Settlement>& out) const {
    v_.allow_keys(table, item, {"joint", "ux", "uy", "uz", "rx", "ry", "rz"});
    const int joint = v_.find(names_.joints, v_.required(table, "joint", item), item, "joint");
    // Stays null when the joint has no support; the first component given is then refused below.
    const Support* support = nullptr;
    for (const Support& s : model_.supports)
      if (s.joint == joint) support = &s;
    bool any = false;
    // k serves as index into COMPONENT_NAMES, as index into Support::fixed and as the stored
    // component, so the three must share one order. uz = -0.5 with ry = 0.001 appends two
    // settlements, components 2 and 4.
    for (std::size_t k = 0; k < COMPONENT_NAMES.size(); ++k) {
      const toml::node* node = table.get(COMPONENT_NAMES[k]);
      if (!node) continue;
      // Set by the presence of a key, not by its value: uz = 0 counts as a settlement given.
      any = true;
      const std::string what = item + ": " + COMPONENT_NAMES[k];
      // Only a fixed component can be moved; a spring on it is not enough.
      if (!support || !support->fixed[k])
        v_.fail(*node, what + ": joint \"" + model_.joints[joint].name + "\" " + COMPONENT_NAMES[k] +
                           " is not held by a support (a settlement moves a held component)");
      out.push_back({joint, static_cast<int>(k), v_.number(*node, what), line_of(*node)});
    }
    if (!any) v_.fail(table, item + ": give the settled components, e.g. uz = -1.0");
  }

  const TomlValues& v_;
  const ModelNames& names_;
  const Model& model_;
};

// Reads the combinations against the cases already in the model, since factors are stored as
// positions in model.cases. Without [[cases]] the one name they can use is "default".
void read_combinations(const TomlValues& v, const toml::table& root, Model& model) {
  const toml::node* node = root.get("combinations");
  if (!node) return;
  std::map<std::string, int> case_index;
  for (std::size_t c = 0; c < model.cases.size(); ++c) case_index[model.cases[c].name] = static_cast<int>(c);
  for (const toml::node& element : v.array_of_tables(*node, "combinations")) {
    const toml::table& table = *element.as_table();
    Combination combination;
    // The name is read ahead of the key check so that later messages can quote it.
    combination.name = v.text(v.required(table, "name", "combination"), "combination: name");
    combination.line = line_of(element);
    const std::string item = "combination \"" + combination.name + "\"";
    v.allow_keys(table, item, {"name", "factors"});
    // model.combinations holds just the entries before this one, because an entry is appended at
    // the end of its pass.
    for (const Combination& earlier : model.combinations)
      if (earlier.name == combination.name)
        v.fail(element, item + ": the name is used by an earlier combination");
    const toml::table& factors = v.table_of(v.required(table, "factors", item), item + ": factors");
    if (factors.empty()) v.fail(factors, item + ": factors: name at least one case");
    for (auto&& [key, value] : factors) {
      const std::string name(key.str());
      const auto found = case_index.find(name);
      if (found == case_index.end()) v.fail(key.source(), item + ": case \"" + name + "\" is not defined");
      // With the cases dead and live in that order, dead = 1.35 and live = 1.5 become (0, 1.35)
      // and (1, 1.5).
      combination.factors.push_back({found->second, v.number(value, item + ": factor of \"" + name + "\"")});
    }
    model.combinations.push_back(std::move(combination));
  }
  // Reached only when the key is present: leaving combinations out is fine, an empty list is not.
  if (model.combinations.empty()) v.fail(*node, "combinations: the list is empty");
}

}  // namespace

void read_load_cases(const TomlValues& v, const toml::table& root, const ModelNames& names, Model& model) {
  const CaseReader reader(v, names, model);
  const toml::node* cases = root.get("cases");
  if (!cases) {
    // The root itself serves as the table of the case. The case is stored even when the file has
    // no loads, so the model has at least one.
    LoadCase c = reader.read("default", root, "");
    model.cases.push_back(std::move(c));
    read_combinations(v, root, model);
    return;
  }
  // Such loads would belong to no case and be left out unnoticed, so they are refused before any
  // case is read.
  for (std::string_view key : LOAD_KEYS)
    if (const toml::node* outside = root.get(key))
      v.fail(*outside, (key == "gravity" ? std::string("gravity") : "[[" + std::string(key) + "]]") +
                           ": with [[cases]] every load belongs to a case");
  model.has_named_cases = true;
  // Gathered apart from the model, which receives the list only once all cases have been read.
  std::vector<LoadCase> read;
  for (const toml::node& element : v.array_of_tables(*cases, "cases")) {
    const toml::table& table = *element.as_table();
    const std::string name = v.text(v.required(table, "name", "case"), "case: name");
    const std::string item = "case \"" + name + "\"";
    v.allow_keys(table, item,
                 {"name", "loads", "member_loads", "member_point_loads", "settlements", "gravity"});
    for (const LoadCase& earlier : read)
      if (earlier.name == name) v.fail(element, item + ": the name is used by an earlier case");
    read.push_back(reader.read(name, table, item + ": "));
  }
  if (read.empty()) v.fail(*cases, "cases: the list is empty");
  // Must come before read_combinations, which looks the names up in model.cases.
  model.cases = std::move(read);
  read_combinations(v, root, model);
}

}  // namespace frame_model
