/*
 * Runs a parsed geometry script without building any geometry: it follows the assignments, repeats
 * the loops and computes the values, so that a script which breaks a rule or a limit is refused
 * with its line number. Expressions yield a number or an unknown, and an unknown spreads through
 * whatever is computed from it until a place that needs a fixed number refuses it. Variables are
 * lists, a plain number being a list of one. Counters of values, loop iterations and entities run
 * through the whole script, nested loops included, and bound the work done.
 */
#include "companion/geo_script/geo_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace companion {
namespace {

// A value the script computes; empty when it depends on a tag gmsh hands out.
using Number = std::optional<double>;
using Values = std::vector<Number>;

// gmsh's own rule: a % b = (int) a % (int) b; left unknown where that is not defined.
Number remainder(double a, double b) {
  // The range test comes before the casts, since converting a double that does not fit an int is
  // undefined; it also catches NaN. 7.9 % 3.2 is 7 % 3 = 1, while 5 % 0.5 has the divisor 0 and
  // stays unknown.
  if (!(std::abs(a) < 2147483647.0) || !(std::abs(b) < 2147483647.0) || static_cast<int>(b) == 0) return {};
  return static_cast<double>(static_cast<int>(a) % static_cast<int>(b));
}

double boolean(bool b) { return b ? 1.0 : 0.0; }

Number apply(const std::string& sign, double a, double b) {
  if (sign == "+") return a + b;
  if (sign == "-") return a - b;
  if (sign == "*") return a * b;
  // Division by zero is not refused here: the infinity or NaN goes on as a known number, and fixed
  // refuses it if a loop or range rests on it.
  if (sign == "/") return a / b;
  if (sign == "%") return remainder(a, b);
  if (sign == "^") return std::pow(a, b);
  if (sign == "<") return boolean(a < b);
  if (sign == ">") return boolean(a > b);
  if (sign == "<=") return boolean(a <= b);
  if (sign == ">=") return boolean(a >= b);
  if (sign == "==") return boolean(a == b);
  if (sign == "!=") return boolean(a != b);
  if (sign == "&&") return boolean(a != 0 && b != 0);
  return boolean(a != 0 || b != 0);  // "||"
}

// The arguments are read without a look at their count, so the expression must already carry as
// many as the function takes.
double function(const std::string& f, const std::vector<double>& x) {
  static const std::map<std::string, double (*)(double)> kOne = {
      {"Sqrt", std::sqrt},  {"Sin", std::sin},     {"Cos", std::cos},     {"Tan", std::tan},
      {"Asin", std::asin},  {"ArcSin", std::asin}, {"Acos", std::acos},   {"ArcCos", std::acos},
      {"Atan", std::atan},  {"ArcTan", std::atan}, {"Sinh", std::sinh},   {"Cosh", std::cosh},
      {"Tanh", std::tanh},  {"Exp", std::exp},     {"Log", std::log},     {"Log10", std::log10},
      {"Fabs", std::fabs},  {"Abs", std::fabs},    {"Floor", std::floor}, {"Ceil", std::ceil}};
  if (const auto one = kOne.find(f); one != kOne.end()) return one->second(x[0]);
  // Halves go up, towards plus infinity: 2.5 gives 3 and −2.5 gives −2, where std::round would
  // give −3.
  if (f == "Round") return std::floor(x[0] + 0.5);
  if (f == "Atan2" || f == "ArcTan2") return std::atan2(x[0], x[1]);
  if (f == "Fmod" || f == "Modulo") return std::fmod(x[0], x[1]);
  if (f == "Hypot") return std::hypot(x[0], x[1]);
  if (f == "Min") return std::min(x[0], x[1]);
  return std::max(x[0], x[1]);  // "Max"
}

// Holds the state of one run: the variables and the counters. The name and the limits are kept by
// reference, so both must outlive the runner.
class Runner {
 public:
  Runner(const std::string& name, const GeoScriptLimits& limits) : name_(name), limits_(limits) {}

  // Also runs the body of a loop, once per iteration, on the same variables and counters; a loop
  // has no scope of its own.
  void run(const std::vector<GeoStatement>& statements) {
    for (const GeoStatement& s : statements) statement(s);
  }

 private:
  [[noreturn]] void fail(int line, const std::string& why) const {
    throw GeoScriptError(name_ + " line " + std::to_string(line) + ": " + why);
  }

  // Called for each node of an expression and for each value a range or a copied list adds, so
  // that short text repeated by loops still meets a limit.
  void step(int line) {
    if (++steps_ > limits_.steps)
      fail(line, "the script would compute more than " + std::to_string(limits_.steps) +
                     " values with its loops repeated, more than a section needs");
  }

  const Values& variable(const std::string& name, int line) const {
    const auto v = vars_.find(name);
    if (v == vars_.end())
      fail(line, "\"" + name + "\" is not a variable set before this line, nor a word a geometry script may use");
    return v->second;
  }

  void set(const std::string& name, Values values, int line) {
    if (static_cast<long>(values.size()) > limits_.list_values) too_long(line);
    Values& slot = vars_[name];
    // The total changes by the difference in length: a list of 5 replaced by one of 2 lowers it by
    // 3, and a new variable starts from an empty slot. This must come before the move, which takes
    // the values away.
    all_values_ += static_cast<long>(values.size()) - static_cast<long>(slot.size());
    slot = std::move(values);
    if (all_values_ > limits_.all_list_values)
      fail(line, "the script's variables would hold more than " + std::to_string(limits_.all_list_values) +
                     " values in all");
  }

  [[noreturn]] void too_long(int line) const {
    fail(line, "the list would hold more than " + std::to_string(limits_.list_values) + " values");
  }

  Number value(const GeoExpr& e) {
    step(e.line);
    switch (e.kind) {
      case GeoExpr::Kind::number: return e.value;
      case GeoExpr::Kind::new_tag: return {};
      case GeoExpr::Kind::variable: {
        const Values& v = variable(e.name, e.line);
        // A list used as a number stands for its first value; an empty one gives an unknown.
        return v.empty() ? Number{} : v.front();
      }
      case GeoExpr::Kind::element: return element(e);
      // The length is known even when the values in the list are not.
      case GeoExpr::Kind::list_size: return static_cast<double>(variable(e.name, e.line).size());
      case GeoExpr::Kind::unary: {
        const Number a = value(*e.args[0]);
        if (!a) return {};
        return e.name == "-" ? -*a : e.name == "+" ? *a : boolean(*a == 0);
      }
      case GeoExpr::Kind::binary: {
        // Both sides are computed before either is looked at, also for && and ||, so an unset
        // variable on the right is refused whatever the left side gives.
        const Number a = value(*e.args[0]), b = value(*e.args[1]);
        if (!a || !b) return {};
        return apply(e.name, *a, *b);
      }
      case GeoExpr::Kind::choice: {
        const Number c = value(*e.args[0]);
        // Both branches are computed, whichever is chosen: an unset variable in the other one is
        // refused too, and both count as steps.
        const Number a = value(*e.args[1]), b = value(*e.args[2]);
        if (!c) return {};
        return *c != 0 ? a : b;
      }
      case GeoExpr::Kind::function: {
        std::vector<double> x;
        bool known = true;
        for (const GeoExprPtr& a : e.args) {
          const Number v = value(*a);
          known = known && v.has_value();
          // The 0 only keeps the place of an unknown argument; function is not called unless all
          // are known. The loop goes on after an unknown so that the remaining arguments are still
          // checked.
          x.push_back(v.value_or(0.0));
        }
        return known ? Number{function(e.name, x)} : Number{};
      }
    }
    return {};
  }

  Number element(const GeoExpr& e) {
    const Number i = value(*e.args[0]);
    const Values& v = variable(e.name, e.line);
    // Reading outside the list gives an unknown instead of a refusal, unlike setting an element. A
    // fraction is cut off: index 2.7 reads element 2. The negated comparisons send NaN the same
    // way as a negative index, before the cast.
    if (!i || !(*i >= 0) || !(*i < static_cast<double>(v.size()))) return {};
    return v[static_cast<std::size_t>(*i)];
  }

  // A number the count of a loop or a list range rests on.
  double fixed(const GeoExpr& e, const char* what) {
    const Number v = value(e);
    if (!v)
      fail(e.line, std::string(what) +
                       " must be fixed numbers; they may not depend on newp, newl, ..., the tags gmsh hands out");
    // A NaN bound would end a loop before its first pass without a word, and an infinite one would
    // never be reached.
    if (!std::isfinite(*v)) fail(e.line, std::string(what) + " must be finite numbers");
    return *v;
  }

  // gmsh's ranges: a:b steps by 1 towards b, a:b:s by s while it has not passed b.
  void append_range(const GeoListItem& it, Values& out) {
    const char* what = "the bounds of a list range a:b:step";
    const double a = fixed(*it.from, what), b = fixed(*it.to, what);
    // Without a step, 5:3 gives 5, 4, 3. A given step that points away from b gives an empty list,
    // as in 1:3:-1.
    const double s = it.step ? fixed(*it.step, what) : (a <= b ? 1.0 : -1.0);
    if (s == 0) fail(it.from->line, "the step of the list range is 0");
    // The sum carries its rounding along: 0:0.3:0.1 ends at 0.2, because the next value is
    // 0.30000000000000004.
    for (double d = a; s > 0 ? d <= b : d >= b; d += s) {
      step(it.from->line);
      // This also ends a range whose step is too small to change d at all.
      if (static_cast<long>(out.size()) >= limits_.list_values) too_long(it.from->line);
      out.push_back(d);
    }
  }

  Values list(const GeoList& l, int line) {
    Values out;
    for (const GeoListItem& it : l.items) {
      if (it.kind == GeoListItem::Kind::value) {
        out.push_back(value(*it.from));
      } else if (it.kind == GeoListItem::Kind::range) {
        append_range(it, out);
      } else {
        const Values& whole = variable(it.name, line);
        // Checked before copying, so that a list appended to itself again and again cannot grow
        // far beyond the limit first.
        if (static_cast<long>(out.size() + whole.size()) > limits_.list_values) too_long(line);
        for (const Number& v : whole) {
          step(line);
          out.push_back(v && it.negated ? Number{-*v} : v);
        }
      }
    }
    // Applied on top of an item's own sign, so a negated list inside a negated list keeps its
    // values. Unknowns stay unknown.
    if (l.negated)
      for (Number& v : out)
        if (v) v = -*v;
    return out;
  }

  // Plain assignment ignores the old value, even an unknown one; the other operators need both
  // sides known. The sign is the operator's first character: "*=" applies "*".
  static Number combined(const Number& old, const std::string& op, const Number& v) {
    if (op == "=") return v;
    if (!old || !v) return {};
    return apply(op.substr(0, 1), *old, *v);
  }

  void statement(const GeoStatement& s) {
    switch (s.kind) {
      case GeoStatement::Kind::assign: return assign(s);
      case GeoStatement::Kind::assign_list: return assign_list(s);
      case GeoStatement::Kind::assign_element: return assign_element(s);
      case GeoStatement::Kind::step: {
        Values v = variable(s.name, s.line);
        // Only the first value moves: (3, 7) becomes (4, 7) after ++. An empty list stays empty.
        if (!v.empty()) v.front() = combined(v.front(), s.op == "++" ? "+=" : "-=", 1.0);
        return set(s.name, std::move(v), s.line);
      }
      case GeoStatement::Kind::entity:
        // The results are dropped; computing them is what finds unset variables and counts the
        // steps.
        value(*s.index);
        list(s.list, s.line);
        if (++entities_ > limits_.entities)
          fail(s.line, "the script would define more than " + std::to_string(limits_.entities) +
                           " points, curves and surfaces");
        return;
      case GeoStatement::Kind::physical:
        if (s.index) value(*s.index);
        list(s.list, s.line);
        return;
      case GeoStatement::Kind::mesh_size:
        list(s.list, s.line);
        value(*s.value);
        return;
      case GeoStatement::Kind::loop: return loop(s);
    }
  }

  void assign(const GeoStatement& s) {
    const Number v = value(*s.value);
    if (s.op == "=") return set(s.name, {v}, s.line);
    // A compound operator needs the variable to be set already and changes its first value only,
    // whereas "=" above replaces the whole list by one value.
    Values old = variable(s.name, s.line);
    if (old.empty()) old.push_back(Number{});
    old.front() = combined(old.front(), s.op, v);
    set(s.name, std::move(old), s.line);
  }

  void assign_list(const GeoStatement& s) {
    Values v = list(s.list, s.line);
    if (s.op == "=") return set(s.name, std::move(v), s.line);
    const auto found = vars_.find(s.name);
    // Unlike a plain assignment, a list operator may meet a name not set yet, which then counts as
    // an empty list.
    Values old = found == vars_.end() ? Values{} : found->second;
    if (s.op == "+=") {
      if (static_cast<long>(old.size() + v.size()) > limits_.list_values) too_long(s.line);
      old.insert(old.end(), v.begin(), v.end());
    } else if (s.op == "-=") {
      // Removes every known value that occurs in v: (1, 2, 2, 3) less (2) leaves (1, 3). Unknown
      // values stay, as nothing tells whether they match.
      std::erase_if(old, [&v](const Number& x) { return x && std::find(v.begin(), v.end(), x) != v.end(); });
    } else {
      // Works position by position and keeps the old length: (1, 2, 3) *= (10, 20) gives 10, 40
      // and an unknown.
      for (std::size_t i = 0; i < old.size(); ++i) old[i] = combined(old[i], s.op, i < v.size() ? v[i] : Number{});
    }
    set(s.name, std::move(old), s.line);
  }

  // gmsh lengthens a list to hold an element set past its end.
  void assign_element(const GeoStatement& s) {
    const Number i = value(*s.index);
    if (!i || !(*i >= 0) || *i != std::floor(*i))
      fail(s.line, "the index into \"" + s.name + "\" must be a fixed whole number from 0");
    // Must precede the resize, which would otherwise allocate whatever length the script names. An
    // infinite index passes the whole-number test above and is stopped here.
    if (*i >= static_cast<double>(limits_.list_values)) too_long(s.line);
    const Number v = value(*s.value);
    const auto found = vars_.find(s.name);
    Values list = found == vars_.end() ? Values{} : found->second;
    const auto at = static_cast<std::size_t>(*i);
    // The gap is filled with known zeros: setting element 2 of a new list to 7 gives (0, 0, 7),
    // and += on a missing element starts from 0.
    if (list.size() <= at) list.resize(at + 1, 0.0);
    list[at] = combined(list[at], s.op, v);
    set(s.name, std::move(list), s.line);
  }

  // gmsh's For: from a while it has not passed b, by the step (1 when none).
  void loop(const GeoStatement& s) {
    const char* what = "the bounds of a For loop";
    const double a = fixed(*s.from, what), b = fixed(*s.to, what);
    const double by = s.index ? fixed(*s.index, what) : 1.0;
    if (by == 0) fail(s.line, "the step of the For loop is 0: it would never end");
    // All the loop's values are fixed before its body runs, so a body that assigns the loop
    // variable changes neither the number of passes nor the next value.
    std::vector<double> xs;
    for (double x = a; by > 0 ? x <= b : x >= b; x += by) {
      // Also stops a loop whose step is too small to change x.
      if (iterations_ + static_cast<long>(xs.size()) >= limits_.loop_iterations) too_many_iterations(s, a, b, by);
      xs.push_back(x);
    }
    // Added before the body runs, so that nested loops count on top: 10 passes around an inner
    // loop of 5 make 10 + 10 · 5 = 60 iterations.
    iterations_ += static_cast<long>(xs.size());
    for (double x : xs) {
      if (!s.name.empty()) set(s.name, {x}, s.line);
      run(s.body);
    }
    // The name stays set but its value becomes unknown, even when the loop made no pass: later
    // lines may read it, but no loop or range may rest on it.
    if (!s.name.empty()) set(s.name, {Number{}}, s.line);
  }

  [[noreturn]] void too_many_iterations(const GeoStatement& s, double a, double b, double by) const {
    // Both ends count: from 1 to 10 by 3 is floor(9 / 3) + 1 = 4 passes, at 1, 4, 7 and 10.
    const double count = std::floor((b - a) / by) + 1;
    char text[64];
    // A double written out in full can have over 300 digits; snprintf cuts it to fit the buffer.
    std::snprintf(text, sizeof text, "%.0f", count);
    const std::string limit = std::to_string(limits_.loop_iterations);
    // Tells a loop too long by itself from one that only exceeds the limit together with the
    // iterations already counted.
    if (count > static_cast<double>(limits_.loop_iterations))
      fail(s.line, "the For loop would run " + std::string(text) + " times; a script may run at most " + limit +
                       " loop iterations in all");
    fail(s.line, "the For loop would bring the script's loop iterations beyond " + limit + " in all");
  }

  const std::string& name_;
  const GeoScriptLimits& limits_;
  std::map<std::string, Values> vars_;
  long all_values_ = 0, steps_ = 0, iterations_ = 0, entities_ = 0;
};

}  // namespace

// Each call has a runner of its own, so no variable or count carries over from one script to the
// next. Returning without an exception is the only result.
void run_geo_script(const std::vector<GeoStatement>& script, const std::string& name,
                    const GeoScriptLimits& limits) {
  Runner(name, limits).run(script);
}

}  // namespace companion
