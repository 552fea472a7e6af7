/*
 * Turns the text of the actions option or of a CSV file into Actions values, refusing at the first
 * thing that does not fit. Both routes split at commas, look names up in the one table kActions
 * and convert values through value_of, so they accept the same action names and forms of number.
 * The option is taken item by item as NAME=VALUE; CSV text is taken line by line, its first
 * non-blank line fixing the columns that each later row must match.
 */
#include "section-props/actions_input.h"

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

#include "companion/error.h"
#include "companion/io/whole_file.h"

namespace section_props {
namespace {

using companion::Refusal;
using companion::section_engine::Actions;

// The actions a set names, each with its member.
struct ActionName {
  const char* name;
  double Actions::*member;
};
// An action's place here is the index that header_columns stores and the seen flags use.
// kActionList repeats the names for the refusals, so the two change together.
constexpr std::array<ActionName, 6> kActions = {{{"N", &Actions::N},
                                                {"Vy", &Actions::Vy},
                                                {"Vz", &Actions::Vz},
                                                {"T", &Actions::T},
                                                {"My", &Actions::My},
                                                {"Mz", &Actions::Mz}}};
constexpr const char* kActionList = "N, Vy, Vz, T, My, Mz";

const ActionName* action_named(const std::string& name) {
  // By reference, since the address returned must point into kActions itself: callers subtract
  // kActions.data() from it to get the index.
  for (const ActionName& a : kActions)
    if (name == a.name) return &a;
  return nullptr;
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool parse_number(const std::string& word, double& value) {
  const char* begin = word.data();
  const char* end = begin + word.size();
  // from_chars takes no leading plus sign, so it is stepped over: "+25" reads as 25.
  if (begin != end && *begin == '+') ++begin;
  const auto r = std::from_chars(begin, end, value);
  // The whole word must be used up, which refuses "12mm"; isfinite turns away "inf" and "nan",
  // which from_chars does read.
  return !word.empty() && r.ec == std::errc() && r.ptr == end && std::isfinite(value);
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, separator);) out.push_back(trimmed(item));
  // getline yields nothing after a final separator, so the empty last field is added here: "a,1,"
  // gives three fields, not two.
  if (!text.empty() && text.back() == separator) out.emplace_back();
  return out;
}

double value_of(const std::string& where, const std::string& action, const std::string& word) {
  double v = 0.0;
  if (!parse_number(word, v)) throw Refusal(where + action + " \"" + word + "\" is not a number");
  return v;
}

// The header's columns: -1 for the name, else the index into kActions.
std::vector<int> header_columns(const std::string& line, const std::string& where) {
  std::vector<int> columns;
  bool named = false;
  std::vector<bool> seen(kActions.size(), false);
  for (const std::string& word : split(line, ',')) {
    if (word == "name") {
      if (named) throw Refusal(where + "the column \"name\" is given twice");
      named = true;
      columns.push_back(-1);
      continue;
    }
    const ActionName* a = action_named(word);
    if (!a)
      throw Refusal(where + "\"" + word + "\" is not a column (the columns are name and the actions " +
                    kActionList + ")");
    const auto k = static_cast<std::size_t>(a - kActions.data());
    if (seen[k]) throw Refusal(where + "the column \"" + word + "\" is given twice");
    seen[k] = true;
    // The header "name,My,N" ends up as -1, 4, 0, and row_actions follows these to put each field
    // in its member.
    columns.push_back(static_cast<int>(k));
  }
  if (!named) throw Refusal(where + "the header has no column \"name\" (one row per set of actions, each named)");
  return columns;
}

Actions row_actions(const std::vector<std::string>& fields, const std::vector<int>& columns,
                    const std::string& where) {
  if (fields.size() != columns.size())
    throw Refusal(where + std::to_string(fields.size()) + " fields, but the header names " +
                  std::to_string(columns.size()) + " columns");
  Actions set;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] < 0) {
      set.name = fields[c];
      continue;
    }
    const ActionName& a = kActions[static_cast<std::size_t>(columns[c])];
    // An empty field is refused as not a number; only an action without a column keeps its
    // default.
    set.*a.member = value_of(where, a.name, fields[c]);
  }
  if (set.name.empty()) throw Refusal(where + "the set has no name");
  return set;
}

}  // namespace

Actions read_actions_option(const std::string& text) {
  const std::string where = "--actions " + text + ": ";
  Actions set;
  set.name = "actions";
  std::vector<bool> seen(kActions.size(), false);
  for (const std::string& item : split(text, ',')) {
    // Only the first equals sign divides the item, so "N=1=2" leaves "1=2", which value_of
    // refuses.
    const auto equals = item.find('=');
    if (equals == std::string::npos)
      throw Refusal(where + "\"" + item + "\" is not NAME=VALUE (the actions are " + kActionList + ")");
    const std::string name = trimmed(item.substr(0, equals));
    const ActionName* a = action_named(name);
    if (!a) throw Refusal(where + "\"" + name + "\" is not an action (the actions are " + kActionList + ")");
    const auto k = static_cast<std::size_t>(a - kActions.data());
    if (seen[k]) throw Refusal(where + name + " is given twice");
    seen[k] = true;
    set.*a->member = value_of(where, name, trimmed(item.substr(equals + 1)));
  }
  return set;
}

std::vector<Actions> read_actions_text(const std::string& text, const std::string& name) {
  std::istringstream in(text);
  std::vector<int> columns;
  std::vector<Actions> sets;
  std::string line;
  // The count takes in blank lines too, so a refusal gives the line's true place in the text.
  for (int number = 1; std::getline(in, line); ++number) {
    if (trimmed(line).empty()) continue;
    const std::string where = name + " line " + std::to_string(number) + ": ";
    // Empty columns mean the header is still to come. header_columns never returns an empty list,
    // as it refuses a header without "name", so this branch runs once.
    if (columns.empty()) {
      columns = header_columns(line, where);
      continue;
    }
    sets.push_back(row_actions(split(line, ','), columns, where));
  }
  if (sets.empty()) throw Refusal(name + ": no sets of actions (a header line, then one row per set)");
  return sets;
}

std::vector<Actions> read_actions_file(const std::string& path) {
  return read_actions_text(companion::read_whole_file(path, {}, kMaxActionsFileBytes), path);
}

}  // namespace section_props
