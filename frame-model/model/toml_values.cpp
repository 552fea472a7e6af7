/*
 * Checks TOML nodes and converts them to plain C++ values, so that readers need not test kinds
 * themselves. Each check that does not hold ends in fail, which throws a Refusal with the path,
 * the line if known, and the item text supplied by the caller. The object adds no state beyond the
 * path. The narrower checks build on the general ones: positive and non_negative on number, find
 * and component on text.
 */
#include "frame-model/model/toml_values.h"

#include <algorithm>
#include <cmath>

#include "companion/error.h"

namespace frame_model {

void TomlValues::fail(const toml::source_region& where, const std::string& text) const {
  std::string place = path_;
  if (where.begin.line > 0) place += ":" + std::to_string(where.begin.line);
  throw companion::Refusal(place + ": " + text);
}

void TomlValues::allow_keys(const toml::table& table, const std::string& item,
                            std::initializer_list<std::string_view> keys) const {
  // The table is walked in key order, so of several unknown keys the first by name is reported, at
  // its own line.
  for (auto&& [key, node] : table)
    if (std::find(keys.begin(), keys.end(), key.str()) == keys.end())
      fail(key.source(), item + ": unknown key \"" + std::string(key.str()) + "\"");
}

const toml::table& TomlValues::table_of(const toml::node& node, const std::string& item) const {
  if (!node.is_table()) fail(node, item + ": must be a table");
  return *node.as_table();
}

const toml::node& TomlValues::required(const toml::table& table, std::string_view key,
                                       const std::string& item) const {
  const toml::node* node = table.get(key);
  // A missing key has no node of its own, so the message points to the table that lacks it.
  if (!node) fail(table, item + ": \"" + std::string(key) + "\" is missing");
  return *node;
}

const toml::array& TomlValues::array_of_tables(const toml::node& node, const std::string& item) const {
  const toml::array* array = node.as_array();
  if (!array) fail(node, item + ": must be a list of tables ([[" + item + "]])");
  // Checking the entries here lets read_members dereference as_table without a test. An empty list
  // passes.
  for (const toml::node& element : *array)
    if (!element.is_table()) fail(element, item + ": every entry must be a table");
  return *array;
}

double TomlValues::number(const toml::node& node, const std::string& item) const {
  if (!node.is_number()) fail(node, item + ": must be a number");
  // An integer beyond 2^53 has no exact double; it is taken as the nearest.
  const double value =
      node.is_integer() ? static_cast<double>(node.as_integer()->get()) : node.as_floating_point()->get();
  // TOML has inf and nan as floats, and they would otherwise spread into later arithmetic.
  if (!std::isfinite(value)) fail(node, item + ": must be a finite number");
  return value;
}

double TomlValues::positive(const toml::table& table, std::string_view key, const std::string& item) const {
  const std::string what = item + ": " + std::string(key);
  const toml::node& node = required(table, key, item);
  const double value = number(node, what);
  // Zero is refused here, while non_negative below accepts it.
  if (!(value > 0.0)) fail(node, what + " must be positive");
  return value;
}

double TomlValues::non_negative(const toml::node& node, const std::string& item) const {
  const double value = number(node, item);
  if (value < 0.0) fail(node, item + " must not be negative");
  return value;
}

std::string TomlValues::text(const toml::node& node, const std::string& item) const {
  if (!node.is_string()) fail(node, item + ": must be a string");
  return node.value<std::string>().value();
}

bool TomlValues::boolean(const toml::node& node, const std::string& item) const {
  if (!node.is_boolean()) fail(node, item + " must be true or false");
  return node.value<bool>().value();
}

Vec3 TomlValues::vector3(const toml::node& node, const std::string& item) const {
  const toml::array* array = node.as_array();
  if (!array || array->size() != 3) fail(node, item + ": must be a list of three numbers");
  Vec3 v;
  // Each entry goes through number, so integers and floats may be mixed, as in [0, 1.5, 2].
  for (std::size_t k = 0; k < 3; ++k) v[k] = number(*array->get(k), item);
  return v;
}

int TomlValues::find(const std::map<std::string, int>& index, const toml::node& node, const std::string& item,
                     const std::string& kind) const {
  const std::string name = text(node, item);
  const auto found = index.find(name);
  if (found == index.end()) fail(node, item + ": " + kind + " \"" + name + "\" is not defined");
  // The result is the position stored by the reader, ready to index the matching vector.
  return found->second;
}

int TomlValues::component(const toml::node& node, const std::string& item) const {
  const std::string name = text(node, item + ": component");
  // The position in COMPONENT_NAMES is the result, and callers use it as an array index: "uz"
  // gives 2.
  for (std::size_t k = 0; k < COMPONENT_NAMES.size(); ++k)
    if (name == COMPONENT_NAMES[k]) return static_cast<int>(k);
  fail(node, item + ": component \"" + name + "\" is not one of ux uy uz rx ry rz");
}

}  // namespace frame_model
