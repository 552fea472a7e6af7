// The values of a model file as the reader takes them from the TOML library:
// each accessor checks the kind and range of one value and refuses (Refusal)
// with "PATH:LINE: item: fault" where it is wrong. The one place besides the
// reader that speaks to the library's node types.
#pragma once
#include <toml++/toml.h>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "frame-model/model/model.h"

namespace frame_model {

class TomlValues {
 public:
  explicit TomlValues(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }

  [[noreturn]] void fail(const toml::source_region& where, const std::string& text) const;
  [[noreturn]] void fail(const toml::node& node, const std::string& text) const { fail(node.source(), text); }

  void allow_keys(const toml::table& table, const std::string& item,
                  std::initializer_list<std::string_view> keys) const;
  const toml::table& table_of(const toml::node& node, const std::string& item) const;
  const toml::node& required(const toml::table& table, std::string_view key, const std::string& item) const;
  const toml::array& array_of_tables(const toml::node& node, const std::string& item) const;

  double number(const toml::node& node, const std::string& item) const;
  double positive(const toml::table& table, std::string_view key, const std::string& item) const;
  double non_negative(const toml::node& node, const std::string& item) const;
  std::string text(const toml::node& node, const std::string& item) const;
  bool boolean(const toml::node& node, const std::string& item) const;
  Vec3 vector3(const toml::node& node, const std::string& item) const;

  // The position of a named item in `index`; refuses a name that is not there.
  int find(const std::map<std::string, int>& index, const toml::node& node, const std::string& item,
           const std::string& kind) const;
  // The Component a name ("ux" .. "rz") stands for.
  int component(const toml::node& node, const std::string& item) const;

 private:
  std::string path_;
};

// The line a node starts on (0 when the library does not know).
inline int line_of(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

}  // namespace frame_model
