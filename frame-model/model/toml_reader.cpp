/*
 * Builds a Model from TOML text, the first fault ending the reading by an exception. The text is
 * checked against the size and nesting bounds, parsed, then read table by table in a fixed order,
 * because later tables refer to earlier ones by name. Materials, sections, joints and members each
 * fill a map from name to vector position, against which later tables are resolved. Value checks,
 * and messages with path and line, go through one shared TomlValues object.
 */
#include "frame-model/model/toml_reader.h"

#include <toml++/toml.h>
#include <algorithm>

#include "companion/io/whole_file.h"
#include "frame-model/model/case_reader.h"
#include "frame-model/model/model_text_bounds.h"
#include "frame-model/model/section_reader.h"
#include "frame-model/model/toml_values.h"
#include "recio/cp866.h"

namespace frame_model {
namespace {

constexpr std::size_t TITLE_COLUMNS = 80;

// The spring keys of a support table, by Component: kx ky kz for the
// translations (force per length), the rotation's own name for a rotational
// spring (moment per radian).
constexpr std::array<const char*, 6> SPRING_KEYS = {"kx", "ky", "kz", "rx", "ry", "rz"};

// Good for one reading: the model and the name maps start empty, are filled step by step, and the
// model is moved out at the end. Both public functions make a fresh Reader, so nothing carries
// over between files.
class Reader {
 public:
  explicit Reader(std::string path) : v_(std::move(path)) {}

  Model read() { return read_text(file_text()); }

  Model read_text(const std::string& text) {
    // Must stand before parse, whose recursion it limits. Text from a file and text from memory
    // both pass here, as read goes through read_text.
    check_model_text_bounds(v_.path(), text);
    // The node pointers and references used by the steps below point into this tree, which is
    // destroyed on return, so whatever the model keeps has to be a copy.
    const toml::table root = parse(text);
    model_.path = v_.path();
    v_.allow_keys(root, "the model",
                  {"title", "units", "materials", "sections", "joints", "members", "supports", "loads",
                   "member_loads", "member_point_loads", "settlements", "gravity", "cases", "combinations"});
    read_title(root);
    // The order from here on matters: sections compare their units with the model's, members look
    // up joints, sections and materials, supports look up joints, and the load cases are given the
    // joint and member names.
    read_units(root);
    read_materials(root);
    read_sections(root);
    read_joints(root);
    read_members(root);
    read_supports(root);
    read_load_cases(v_, root, names_, model_);
    // A data member is not moved implicitly by a return, so without std::move the whole model
    // would be copied.
    return std::move(model_);
  }

 private:
  std::string file_text() const {
    return companion::read_whole_file(v_.path(), {"cannot open the model file", "cannot read the model file"},
                                      kModelBytesLimit);
  }

  toml::table parse(const std::string& text) const {
    try {
      return toml::parse(text, v_.path());
    } catch (const toml::parse_error& error) {
      // Turns the library's exception into the same Refusal as the other faults, with the line
      // where parsing stopped.
      v_.fail(error.source(), std::string(error.description()));
    }
  }

  void read_title(const toml::table& root) {
    const toml::node* node = root.get("title");
    if (!node) return;
    const std::string title = v_.text(*node, "title");
    // Read as unsigned char because the bytes of a non-ASCII UTF-8 character are 0x80 and above;
    // as a signed char they would be negative and be refused as control characters.
    for (unsigned char c : title)
      if (c < 0x20 || c == 0x7f)
        v_.fail(*node, "title: control characters cannot go into the deck's title line");
    std::string cp866;
    try {
      cp866 = recio::utf8_to_cp866(title);
    } catch (const std::invalid_argument&) {
      v_.fail(*node, "title: holds a character that the deck's code page (CP866) cannot represent");
    }
    // Measured after conversion, where a character takes one byte: 50 Cyrillic letters are 100
    // bytes in UTF-8 but 50 here, and fit. The model keeps the UTF-8 text, not the converted one.
    if (cp866.size() > TITLE_COLUMNS)
      v_.fail(*node, "title: " + std::to_string(cp866.size()) + " characters, the deck's title line holds " +
                         std::to_string(TITLE_COLUMNS));
    model_.title = title;
  }

  void read_units(const toml::table& root) {
    const toml::node* node = root.get("units");
    if (!node) return;
    const toml::table& units = v_.table_of(*node, "units");
    v_.allow_keys(units, "units", {"force", "length"});
    if (const toml::node* force = units.get("force")) model_.units.force = v_.text(*force, "units: force");
    if (const toml::node* length = units.get("length"))
      model_.units.length = v_.text(*length, "units: length");
  }

  void read_materials(const toml::table& root) {
    const toml::node* node = root.get("materials");
    if (!node) return;
    for (auto&& [key, value] : v_.table_of(*node, "materials")) {
      const std::string item = "material \"" + std::string(key.str()) + "\"";
      const toml::table& table = v_.table_of(value, item);
      v_.allow_keys(table, item, {"E", "G", "density"});
      // The size before push_back is the position the new material is about to take.
      material_index_[std::string(key.str())] = static_cast<int>(model_.materials.size());
      Material material{std::string(key.str()), v_.positive(table, "E", item), v_.positive(table, "G", item)};
      if (const toml::node* density = table.get("density"))
        material.density = v_.non_negative(*density, item + ": density");
      model_.materials.push_back(material);
    }
  }

  void read_sections(const toml::table& root) {
    const toml::node* node = root.get("sections");
    if (!node) return;
    // One context for the whole loop, so that units are compared across sections. The sections
    // come in key order, not file order: with B in "cm" written above A in "mm", A is read first
    // and B is the one refused.
    SectionContext context{model_.units, {}, {}, {}};
    for (auto&& [key, value] : v_.table_of(*node, "sections")) {
      const std::string name(key.str());
      const toml::table& table = v_.table_of(value, "section \"" + name + "\"");
      section_index_[name] = static_cast<int>(model_.sections.size());
      model_.sections.push_back(read_section(v_, name, table, context));
    }
  }

  // The TOML library keeps a table's keys sorted; the joints keep the order
  // of the file, which is the "input order" of the numbering.
  void read_joints(const toml::table& root) {
    const toml::node* node = root.get("joints");
    // An absent table has no place in the file, so an empty region is passed and the message
    // carries the path without a line.
    if (!node) v_.fail(toml::source_region{}, "the model: [joints] is missing");
    for (auto&& [key, value] : v_.table_of(*node, "joints")) {
      const std::string item = "joint \"" + std::string(key.str()) + "\"";
      model_.joints.push_back(
          {std::string(key.str()), v_.vector3(value, item), static_cast<int>(key.source().begin.line)});
    }
    // Being stable, the sort leaves joints written on the same line in the order of their keys.
    std::stable_sort(model_.joints.begin(), model_.joints.end(),
                     [](const Joint& a, const Joint& b) { return a.line < b.line; });
    // Positions are recorded after the sort, not in the loop above, because sorting moves the
    // joints and members and supports refer to them by position.
    for (std::size_t j = 0; j < model_.joints.size(); ++j)
      names_.joints[model_.joints[j].name] = static_cast<int>(j);
  }

  void read_members(const toml::table& root) {
    const toml::node* node = root.get("members");
    if (!node) v_.fail(toml::source_region{}, "the model: [[members]] is missing");
    int position = 0;
    for (const toml::node& element : v_.array_of_tables(*node, "members")) {
      const toml::table& table = *element.as_table();
      ++position;
      Member member;
      // An unnamed member is called by its place in the list, counted from 1, while its stored
      // index counts from 0: the third is "3" at index 2. The name can clash with a typed one: if
      // the first member is named "2", an unnamed second member is refused below.
      member.name = std::to_string(position);
      member.line = line_of(element);
      if (const toml::node* name = table.get("name"))
        member.name = v_.text(*name, "member " + member.name + ": name");
      const std::string item = "member \"" + member.name + "\"";
      v_.allow_keys(table, item,
                    {"name", "from", "to", "section", "material", "roll", "towards", "release",
                     "offset_start", "offset_end"});
      if (names_.members.count(member.name))
        v_.fail(element, item + ": the name is used by an earlier member");
      member.from = v_.find(names_.joints, v_.required(table, "from", item), item, "joint");
      member.to = v_.find(names_.joints, v_.required(table, "to", item), item, "joint");
      member.section = v_.find(section_index_, v_.required(table, "section", item), item, "section");
      // a section given by shape turns y' onto its principal axis
      member.roll = model_.sections[member.section].turn_degrees;
      member.material = v_.find(material_index_, v_.required(table, "material", item), item, "material");
      const toml::node* roll = table.get("roll");
      const toml::node* towards = table.get("towards");
      if (roll && towards) v_.fail(*towards, item + ": give either roll or towards, not both");
      // Added to the section's turn, not put in its place: a shape turned by 30 degrees with roll
      // = 15 gives 45.
      if (roll) member.roll += v_.number(*roll, item + ": roll");
      if (towards) member.towards = v_.vector3(*towards, item + ": towards");
      if (const toml::node* release = table.get("release")) member.release = release_of(*release, item);
      if (const toml::node* offset = table.get("offset_start"))
        member.offset_start = v_.vector3(*offset, item + ": offset_start");
      if (const toml::node* offset = table.get("offset_end"))
        member.offset_end = v_.vector3(*offset, item + ": offset_end");
      names_.members[member.name] = static_cast<int>(model_.members.size());
      model_.members.push_back(std::move(member));
    }
  }

  Release release_of(const toml::node& node, const std::string& item) const {
    const std::string value = v_.text(node, item + ": release");
    if (value == "none") return Release::none;
    if (value == "start") return Release::start;
    if (value == "end") return Release::end;
    if (value == "both") return Release::both;
    v_.fail(node, item + ": release \"" + value + "\" is not one of \"start\", \"end\", \"both\"");
  }

  void read_supports(const toml::table& root) {
    const toml::node* node = root.get("supports");
    if (!node) return;
    for (auto&& [key, value] : v_.table_of(*node, "supports")) {
      const std::string name(key.str());
      const std::string item = "support \"" + name + "\"";
      const auto joint = names_.joints.find(name);
      // The key of a support is the name of its joint, and TOML allows a key once per table, so a
      // joint has at most one support.
      if (joint == names_.joints.end())
        v_.fail(key.source(), item + ": joint \"" + name + "\" is not defined");
      Support support;
      support.joint = joint->second;
      support.line = static_cast<int>(key.source().begin.line);
      if (const toml::table* table = value.as_table())
        read_support_table(*table, item, support);
      else
        support.fixed = held_components(value, item);
      model_.supports.push_back(support);
    }
    // Puts the supports in joint order in place of key order. No two share a joint, so there are
    // no ties and a stable sort is not needed.
    std::sort(model_.supports.begin(), model_.supports.end(),
              [](const Support& a, const Support& b) { return a.joint < b.joint; });
  }

  // "fixed", "pinned", or a list of the held components.
  std::array<bool, 6> held_components(const toml::node& value, const std::string& item) const {
    std::array<bool, 6> fixed{};
    if (value.is_string()) {
      const std::string kind = v_.text(value, item);
      if (kind == "fixed")
        fixed.fill(true);
      else if (kind == "pinned")
        fixed = {true, true, true, false, false, false};
      else
        v_.fail(value, item + ": \"" + kind + "\" is not \"fixed\", \"pinned\" or a list of components");
    } else if (const toml::array* list = value.as_array()) {
      // The list adds up components: ["uz", "ry"] sets entries 2 and 4, and repeating a name
      // changes nothing.
      for (const toml::node& component : *list) fixed[v_.component(component, item)] = true;
    } else {
      v_.fail(value, item +
                         ": must be \"fixed\", \"pinned\", a list of components such as [\"uz\", \"ry\"], "
                         "or a table of springs such as { kz = 1e4, ry = 2e6 }");
    }
    return fixed;
  }

  // { fixed = .. (as above), kx = .., ky = .., kz = .., rx = .., ry = .., rz = .. }
  void read_support_table(const toml::table& table, const std::string& item, Support& support) const {
    v_.allow_keys(table, item, {"fixed", "kx", "ky", "kz", "rx", "ry", "rz"});
    // Read before the springs, since the loop below tests each spring against the components held
    // here.
    if (const toml::node* fixed = table.get("fixed"))
      support.fixed = held_components(*fixed, item + ": fixed");
    // One index serves the spring keys, the held flags and the component names, so the three must
    // keep the same order: kz is 2, as is uz. With fixed = "pinned", kz is refused while rx is
    // accepted.
    for (std::size_t k = 0; k < SPRING_KEYS.size(); ++k) {
      const toml::node* spring = table.get(SPRING_KEYS[k]);
      if (!spring) continue;
      const std::string what = item + ": " + SPRING_KEYS[k];
      if (support.fixed[k])
        v_.fail(*spring,
                what + ": " + COMPONENT_NAMES[k] + " is held by the support; a spring there does nothing");
      support.spring[k] = v_.non_negative(*spring, what);
    }
    if (!support.has_springs() &&
        std::none_of(support.fixed.begin(), support.fixed.end(), [](bool f) { return f; }))
      v_.fail(table, item + ": holds nothing: give fixed components or springs");
  }

  TomlValues v_;
  Model model_;
  ModelNames names_;
  // Used while reading members; the finished model holds the positions, not these maps.
  std::map<std::string, int> section_index_, material_index_;
};

}  // namespace

Model read_model(const std::string& path) { return Reader(path).read(); }

Model read_model_text(const std::string& path, const std::string& text) {
  return Reader(path).read_text(text);
}

}  // namespace frame_model
