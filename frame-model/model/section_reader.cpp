/*
 * Turns one section table into a Section, either from four typed numbers or from a shape string
 * computed by the section engine. read_section checks the keys and picks the branch; the shape
 * branch settles the unit first, then computes and converts. The SectionContext passed in carries
 * the shapes object and the first unit named from one section to the next, so the sections of a
 * model must go through the same context.
 */
#include "frame-model/model/section_reader.h"

#include <array>

#include "companion/error.h"

namespace frame_model {
namespace {

constexpr std::array<const char*, 4> NUMBER_KEYS = {"A", "Jt", "Iy", "Iz"};

Section typed_section(const TomlValues& v, const std::string& name, const toml::table& table,
                      const std::string& item) {
  Section section;
  section.name = name;
  section.A = v.positive(table, "A", item);
  section.Jt = v.positive(table, "Jt", item);
  section.Iy = v.positive(table, "Iy", item);
  section.Iz = v.positive(table, "Iz", item);
  return section;
}

// The model has one length unit: its own when it names one, else the one
// of its first section given by shape.
void require_one_unit(const TomlValues& v, const toml::node& node, const std::string& item,
                      const std::string& name, SectionContext& context) {
  const std::string& model_length = context.model_units.length;
  if (!model_length.empty() && model_length != name)
    v.fail(node,
           item + ": units = \"" + name + "\", but the model's length unit is \"" + model_length + "\"");
  // When the model gives a length, the name already equals it here, so the refusal below matters
  // for a model without one: a first section in "cm" is recorded, and a later one in "mm" is
  // refused with the first named in the message.
  if (context.first_units.empty()) {
    context.first_units = name;
    context.first_name = item;
  } else if (context.first_units != name) {
    v.fail(node, item + ": units = \"" + name + "\", but " + context.first_name + " has units = \"" +
                     context.first_units + "\": the model has one length unit");
  }
}

companion::LengthUnit unit_of(const TomlValues& v, const toml::table& table, const std::string& item,
                              SectionContext& context) {
  const toml::node* node = table.get("units");
  if (!node)
    v.fail(table, item +
                      ": \"units\" is missing: the length unit of the model (\"mm\", \"cm\" or \"m\") that "
                      "the shape's millimetres convert to");
  const std::string name = v.text(*node, item + ": units");
  companion::LengthUnit unit;
  try {
    // length_unit is given neither path nor line, so its Refusal is caught and raised again at the
    // units value.
    unit = companion::length_unit(name);
  } catch (const companion::Refusal& e) {
    v.fail(*node, item + ": units: " + e.what());
  }
  // Comes after the name is accepted as a unit, so a misspelt one is never recorded as the first
  // unit.
  require_one_unit(v, *node, item, name, context);
  return unit;
}

Section shape_section(const TomlValues& v, const std::string& name, const toml::table& table,
                      const std::string& item, SectionContext& context) {
  for (const char* key : NUMBER_KEYS)
    if (const toml::node* number = table.get(key))
      v.fail(*number, item + ": give either shape or the numbers A, Jt, Iy, Iz, not both (" + key + ")");
  // Dereferenced without a check: read_section calls this function when the key is present.
  const toml::node& shape_node = *table.get("shape");
  const std::string shape = v.text(shape_node, item + ": shape");
  const companion::LengthUnit unit = unit_of(v, table, item, context);
  companion::FrameSection computed;
  try {
    computed = companion::in_unit(context.shapes.of(shape).section, unit);
  } catch (const companion::Refusal& e) {
    v.fail(shape_node, item + ": shape \"" + shape + "\": " + e.what());
  }
  Section section;
  section.name = name;
  section.A = computed.A;
  section.Jt = computed.Jt;
  section.Iy = computed.Iy;
  section.Iz = computed.Iz;
  section.shape = shape;
  section.units = unit.name;
  // The turn onto the principal axes must travel with the numbers, since read_members starts a
  // member's roll from it.
  section.turn_degrees = computed.turn_degrees;
  return section;
}

}  // namespace

Section read_section(const TomlValues& v, const std::string& name, const toml::table& table,
                     SectionContext& context) {
  const std::string item = "section \"" + name + "\"";
  v.allow_keys(table, item, {"A", "Jt", "Iy", "Iz", "shape", "units"});
  if (table.get("shape")) return shape_section(v, name, table, item, context);
  if (const toml::node* units = table.get("units"))
    v.fail(*units, item + ": units belongs with a shape; the numbers A, Jt, Iy, Iz are in the model's units");
  return typed_section(v, name, table, item);
}

}  // namespace frame_model
