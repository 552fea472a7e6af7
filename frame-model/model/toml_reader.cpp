#include "frame-model/model/toml_reader.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cmath>
#include <map>

#include "companion/error.h"
#include "companion/io/whole_file.h"
#include "frame-model/model/model_text_bounds.h"
#include "recio/cp866.h"

namespace frame_model {
namespace {

constexpr std::size_t TITLE_COLUMNS = 80;

class Reader {
 public:
  explicit Reader(std::string path) : path_(std::move(path)) {}

  Model read() { return read_text(file_text()); }

  Model read_text(const std::string& text) {
    check_model_text_bounds(path_, text);
    const toml::table root = parse(text);
    model_.path = path_;
    allow_keys(root, "the model",
               {"title", "units", "materials", "sections", "joints", "members", "supports", "loads",
                "member_loads", "cases"});
    read_title(root);
    read_units(root);
    read_materials(root);
    read_sections(root);
    read_joints(root);
    read_members(root);
    read_supports(root);
    read_cases(root);
    return std::move(model_);
  }

 private:
  [[noreturn]] void fail(const toml::source_region& where, const std::string& text) const {
    std::string place = path_;
    if (where.begin.line > 0) place += ":" + std::to_string(where.begin.line);
    throw companion::Refusal(place + ": " + text);
  }
  [[noreturn]] void fail(const toml::node& node, const std::string& text) const { fail(node.source(), text); }

  std::string file_text() const {
    return companion::read_whole_file(path_, {"cannot open the model file", "cannot read the model file"},
                                      kModelBytesLimit);
  }

  toml::table parse(const std::string& text) const {
    try {
      return toml::parse(text, path_);
    } catch (const toml::parse_error& error) {
      fail(error.source(), std::string(error.description()));
    }
  }

  void allow_keys(const toml::table& table, const std::string& item,
                  std::initializer_list<std::string_view> keys) const {
    for (auto&& [key, node] : table)
      if (std::find(keys.begin(), keys.end(), key.str()) == keys.end())
        fail(key.source(), item + ": unknown key \"" + std::string(key.str()) + "\"");
  }

  const toml::table& table_of(const toml::node& node, const std::string& item) const {
    if (!node.is_table()) fail(node, item + ": must be a table");
    return *node.as_table();
  }

  const toml::node& required(const toml::table& table, std::string_view key, const std::string& item) const {
    const toml::node* node = table.get(key);
    if (!node) fail(table, item + ": \"" + std::string(key) + "\" is missing");
    return *node;
  }

  double number(const toml::node& node, const std::string& item) const {
    if (!node.is_number()) fail(node, item + ": must be a number");
    // An integer beyond 2^53 has no exact double; it is taken as the nearest.
    const double value =
        node.is_integer() ? static_cast<double>(node.as_integer()->get()) : node.as_floating_point()->get();
    if (!std::isfinite(value)) fail(node, item + ": must be a finite number");
    return value;
  }

  double positive(const toml::table& table, std::string_view key, const std::string& item) const {
    const std::string what = item + ": " + std::string(key);
    const toml::node& node = required(table, key, item);
    const double value = number(node, what);
    if (!(value > 0.0)) fail(node, what + " must be positive");
    return value;
  }

  std::string text(const toml::node& node, const std::string& item) const {
    if (!node.is_string()) fail(node, item + ": must be a string");
    return node.value<std::string>().value();
  }

  Vec3 vector3(const toml::node& node, const std::string& item) const {
    const toml::array* array = node.as_array();
    if (!array || array->size() != 3) fail(node, item + ": must be a list of three numbers");
    Vec3 v;
    for (std::size_t k = 0; k < 3; ++k) v[k] = number(*array->get(k), item);
    return v;
  }

  const toml::array& array_of_tables(const toml::node& node, const std::string& item) const {
    const toml::array* array = node.as_array();
    if (!array) fail(node, item + ": must be a list of tables ([[" + item + "]])");
    for (const toml::node& element : *array)
      if (!element.is_table()) fail(element, item + ": every entry must be a table");
    return *array;
  }

  int find(const std::map<std::string, int>& index, const toml::node& node, const std::string& item,
           const std::string& kind) const {
    const std::string name = text(node, item);
    const auto found = index.find(name);
    if (found == index.end()) fail(node, item + ": " + kind + " \"" + name + "\" is not defined");
    return found->second;
  }

  void read_title(const toml::table& root) {
    const toml::node* node = root.get("title");
    if (!node) return;
    const std::string title = text(*node, "title");
    for (unsigned char c : title)
      if (c < 0x20 || c == 0x7f)
        fail(*node, "title: control characters cannot go into the deck's title line");
    std::string cp866;
    try {
      cp866 = recio::utf8_to_cp866(title);
    } catch (const std::invalid_argument&) {
      fail(*node, "title: holds a character that the deck's code page (CP866) cannot represent");
    }
    if (cp866.size() > TITLE_COLUMNS)
      fail(*node, "title: " + std::to_string(cp866.size()) + " characters, the deck's title line holds " +
                      std::to_string(TITLE_COLUMNS));
    model_.title = title;
  }

  void read_units(const toml::table& root) {
    const toml::node* node = root.get("units");
    if (!node) return;
    const toml::table& units = table_of(*node, "units");
    allow_keys(units, "units", {"force", "length"});
    if (const toml::node* force = units.get("force")) model_.units.force = text(*force, "units: force");
    if (const toml::node* length = units.get("length")) model_.units.length = text(*length, "units: length");
  }

  void read_materials(const toml::table& root) {
    const toml::node* node = root.get("materials");
    if (!node) return;
    for (auto&& [key, value] : table_of(*node, "materials")) {
      const std::string item = "material \"" + std::string(key.str()) + "\"";
      const toml::table& table = table_of(value, item);
      allow_keys(table, item, {"E", "G"});
      material_index_[std::string(key.str())] = static_cast<int>(model_.materials.size());
      model_.materials.push_back(
          {std::string(key.str()), positive(table, "E", item), positive(table, "G", item)});
    }
  }

  void read_sections(const toml::table& root) {
    const toml::node* node = root.get("sections");
    if (!node) return;
    for (auto&& [key, value] : table_of(*node, "sections")) {
      const std::string item = "section \"" + std::string(key.str()) + "\"";
      const toml::table& table = table_of(value, item);
      allow_keys(table, item, {"A", "Jt", "Iy", "Iz"});
      section_index_[std::string(key.str())] = static_cast<int>(model_.sections.size());
      model_.sections.push_back({std::string(key.str()), positive(table, "A", item),
                                 positive(table, "Jt", item), positive(table, "Iy", item),
                                 positive(table, "Iz", item)});
    }
  }

  // The TOML library keeps a table's keys sorted; the joints keep the order
  // of the file, which is the "input order" of the numbering.
  void read_joints(const toml::table& root) {
    const toml::node* node = root.get("joints");
    if (!node) fail(toml::source_region{}, "the model: [joints] is missing");
    for (auto&& [key, value] : table_of(*node, "joints")) {
      const std::string item = "joint \"" + std::string(key.str()) + "\"";
      model_.joints.push_back(
          {std::string(key.str()), vector3(value, item), static_cast<int>(key.source().begin.line)});
    }
    std::stable_sort(model_.joints.begin(), model_.joints.end(),
                     [](const Joint& a, const Joint& b) { return a.line < b.line; });
    for (std::size_t j = 0; j < model_.joints.size(); ++j)
      joint_index_[model_.joints[j].name] = static_cast<int>(j);
  }

  void read_members(const toml::table& root) {
    const toml::node* node = root.get("members");
    if (!node) fail(toml::source_region{}, "the model: [[members]] is missing");
    int position = 0;
    for (const toml::node& element : array_of_tables(*node, "members")) {
      const toml::table& table = *element.as_table();
      ++position;
      Member member;
      member.name = std::to_string(position);
      member.line = static_cast<int>(element.source().begin.line);
      if (const toml::node* name = table.get("name"))
        member.name = text(*name, "member " + member.name + ": name");
      const std::string item = "member \"" + member.name + "\"";
      allow_keys(table, item, {"name", "from", "to", "section", "material", "roll", "towards", "release"});
      if (member_index_.count(member.name)) fail(element, item + ": the name is used by an earlier member");
      member.from = find(joint_index_, required(table, "from", item), item, "joint");
      member.to = find(joint_index_, required(table, "to", item), item, "joint");
      member.section = find(section_index_, required(table, "section", item), item, "section");
      member.material = find(material_index_, required(table, "material", item), item, "material");
      const toml::node* roll = table.get("roll");
      const toml::node* towards = table.get("towards");
      if (roll && towards) fail(*towards, item + ": give either roll or towards, not both");
      if (roll) member.roll = number(*roll, item + ": roll");
      if (towards) member.towards = vector3(*towards, item + ": towards");
      if (const toml::node* release = table.get("release")) member.release = release_of(*release, item);
      member_index_[member.name] = static_cast<int>(model_.members.size());
      model_.members.push_back(std::move(member));
    }
  }

  Release release_of(const toml::node& node, const std::string& item) const {
    const std::string value = text(node, item + ": release");
    if (value == "none") return Release::none;
    if (value == "start") return Release::start;
    if (value == "end") return Release::end;
    if (value == "both") return Release::both;
    fail(node, item + ": release \"" + value + "\" is not one of \"start\", \"end\", \"both\"");
  }

  void read_supports(const toml::table& root) {
    const toml::node* node = root.get("supports");
    if (!node) return;
    for (auto&& [key, value] : table_of(*node, "supports")) {
      const std::string name(key.str());
      const std::string item = "support \"" + name + "\"";
      const auto joint = joint_index_.find(name);
      if (joint == joint_index_.end()) fail(key.source(), item + ": joint \"" + name + "\" is not defined");
      Support support;
      support.joint = joint->second;
      if (value.is_string()) {
        const std::string kind = text(value, item);
        if (kind == "fixed")
          support.fixed.fill(true);
        else if (kind == "pinned")
          support.fixed = {true, true, true, false, false, false};
        else
          fail(value, item + ": \"" + kind + "\" is not \"fixed\", \"pinned\" or a list of components");
      } else if (const toml::array* list = value.as_array()) {
        for (const toml::node& component : *list) support.fixed[component_of(component, item)] = true;
      } else {
        fail(value,
             item + ": must be \"fixed\", \"pinned\" or a list of components such as [\"uz\", \"ry\"]");
      }
      model_.supports.push_back(support);
    }
    std::sort(model_.supports.begin(), model_.supports.end(),
              [](const Support& a, const Support& b) { return a.joint < b.joint; });
  }

  int component_of(const toml::node& node, const std::string& item) const {
    const std::string name = text(node, item + ": component");
    for (std::size_t k = 0; k < COMPONENT_NAMES.size(); ++k)
      if (name == COMPONENT_NAMES[k]) return static_cast<int>(k);
    fail(node, item + ": component \"" + name + "\" is not one of ux uy uz rx ry rz");
  }

  void read_cases(const toml::table& root) {
    const toml::node* cases = root.get("cases");
    if (!cases) {
      model_.cases.push_back(read_case("default", root, ""));
      return;
    }
    for (const char* key : {"loads", "member_loads"})
      if (const toml::node* outside = root.get(key))
        fail(*outside, std::string("[[") + key + "]]: with [[cases]] every load belongs to a case");
    model_.has_named_cases = true;
    for (const toml::node& element : array_of_tables(*cases, "cases")) {
      const toml::table& table = *element.as_table();
      const std::string name = text(required(table, "name", "case"), "case: name");
      const std::string item = "case \"" + name + "\"";
      allow_keys(table, item, {"name", "loads", "member_loads"});
      for (const LoadCase& earlier : model_.cases)
        if (earlier.name == name) fail(element, item + ": the name is used by an earlier case");
      model_.cases.push_back(read_case(name, table, item + ": "));
    }
    if (model_.cases.empty()) fail(*cases, "cases: the list is empty");
  }

  LoadCase read_case(const std::string& name, const toml::table& table, const std::string& prefix) const {
    LoadCase load_case;
    load_case.name = name;
    if (const toml::node* loads = table.get("loads")) {
      int position = 0;
      for (const toml::node& element : array_of_tables(*loads, "loads")) {
        const toml::table& load = *element.as_table();
        const std::string item = prefix + "load " + std::to_string(++position);
        allow_keys(load, item, {"joint", "F", "M"});
        JointLoad joint_load;
        joint_load.joint = find(joint_index_, required(load, "joint", item), item, "joint");
        if (const toml::node* F = load.get("F")) joint_load.F = vector3(*F, item + ": F");
        if (const toml::node* M = load.get("M")) joint_load.M = vector3(*M, item + ": M");
        load_case.loads.push_back(joint_load);
      }
    }
    if (const toml::node* member_loads = table.get("member_loads")) {
      int position = 0;
      for (const toml::node& element : array_of_tables(*member_loads, "member_loads")) {
        const toml::table& load = *element.as_table();
        const std::string item = prefix + "member load " + std::to_string(++position);
        allow_keys(load, item, {"member", "w", "local"});
        MemberLoad member_load;
        member_load.member = find(member_index_, required(load, "member", item), item, "member");
        member_load.w = vector3(required(load, "w", item), item + ": w");
        if (const toml::node* local = load.get("local")) {
          if (!local->is_boolean()) fail(*local, item + ": local must be true or false");
          member_load.local = local->value<bool>().value();
        }
        load_case.member_loads.push_back(member_load);
      }
    }
    return load_case;
  }

  std::string path_;
  Model model_;
  std::map<std::string, int> joint_index_, section_index_, material_index_, member_index_;
};

}  // namespace

Model read_model(const std::string& path) { return Reader(path).read(); }

Model read_model_text(const std::string& path, const std::string& text) {
  return Reader(path).read_text(text);
}

}  // namespace frame_model
