/*
 * Builds statements from the token list by recursive descent, with a single position that only
 * moves forward. statements() reads until EndFor or the end of the tokens, and a For loop calls it
 * again for its own body. The statement readers hand braces and list names to list() and
 * arithmetic to expression(), which descends from the loosest operators to the tightest and
 * returns a tree. Nothing is evaluated here: names, operators and token positions are only
 * recorded for later stages. Any syntax error throws GeoScriptError with the script's name and a
 * line, so a caller gets the whole script or nothing.
 */
#include "companion/geo_script/geo_syntax.h"

#include <algorithm>
#include <algorithm>
#include <array>
#include <string_view>

namespace companion {
namespace {

// primary() accepts these as values, but they are reserved, so a script can neither assign to them
// nor use one as a loop variable.
constexpr std::array<std::string_view, 7> kNewTagWords = {"newp", "newl", "newc", "newll", "newcl", "news", "newreg"};

// name, number of arguments
struct Function {
  std::string_view name;
  int arity;
};
// call() reads exactly as many arguments as the row says. The array size is written by hand:
// raising it without adding a row would leave an entry with an empty name and arity 0.
constexpr std::array<Function, 28> kFunctions = {{{"Sqrt", 1},  {"Sin", 1},   {"Cos", 1},    {"Tan", 1},
                                                  {"Asin", 1},  {"Acos", 1},  {"Atan", 1},   {"Atan2", 2},
                                                  {"Sinh", 1},  {"Cosh", 1},  {"Tanh", 1},   {"Exp", 1},
                                                  {"Log", 1},   {"Log10", 1}, {"Fabs", 1},   {"Abs", 1},
                                                  {"Floor", 1}, {"Ceil", 1},  {"Round", 1},  {"Fmod", 2},
                                                  {"Modulo", 2}, {"Hypot", 2}, {"Min", 2},    {"Max", 2},
                                                  {"ArcSin", 1}, {"ArcCos", 1}, {"ArcTan", 1}, {"ArcTan2", 2}}};

// Words that start a statement or take part in one.
constexpr std::array<std::string_view, 17> kStatementWords = {
    "Point",    "Line",     "Curve", "Circle", "Ellipse",        "Spline", "BSpline", "Loop", "Plane",
    "Surface",  "Physical", "Characteristic", "Length", "MeshSize", "For", "In",      "EndFor"};

template <class List>
bool listed(const List& list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

const Function* function_named(std::string_view word) {
  for (const Function& f : kFunctions)
    if (f.name == word) return &f;
  return nullptr;
}

// The comparison is exact, including case, so "point" is not reserved although "Point" is.
bool reserved(std::string_view word) {
  return word == "Pi" || listed(kNewTagWords, word) || function_named(word) || listed(kStatementWords, word);
}

bool is_assignment(const GeoToken& t) {
  return t.is("=") || t.is("+=") || t.is("-=") || t.is("*=") || t.is("/=");
}

class Parser {
 public:
  Parser(const std::vector<GeoToken>& tokens, const std::string& name) : t_(tokens), name_(name) {}

  // statements() stops at an EndFor as well as at the end, so a token left over at the top level
  // is an EndFor without a loop.
  std::vector<GeoStatement> script() {
    std::vector<GeoStatement> out = statements();
    if (!at_end()) fail(here(), "\"EndFor\" closes no For loop");
    return out;
  }

 private:
  // Parentheses, braces, signs and loops each nest one call deeper, and
  // every tree is walked again by calls when it is checked, evaluated and
  // freed: bounded so that no script can take the stack.
  static constexpr int kMaxNesting = 100;
  // Needed beside kMaxNesting because level() builds a chain such as 1+1+1 in a loop: the nesting
  // count does not rise, yet the tree grows a level with each operator.
  static constexpr int kMaxHeight = 1000;

  // Counts one nesting level for as long as the object lives, so early returns also give the level
  // back. Copying is disabled because a copy would lower the count twice. If the constructor
  // throws, the destructor does not run and the count stays raised, which does not matter since
  // the parser never catches the error.
  class Nested {
   public:
    Nested(Parser& p, int line) : p_(p) {
      if (++p_.nesting_ > kMaxNesting)
        p_.fail(line, "parentheses, braces, signs and For loops nested more than " + std::to_string(kMaxNesting) +
                          " deep");
    }
    ~Nested() { --p_.nesting_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

   private:
    Parser& p_;
  };

  // Appends an operand, keeping the tree within kMaxHeight levels (a chain
  // of 5000 additions is a tree 5000 levels high).
  void add(GeoExpr& e, GeoExprPtr operand) {
    // The operand's height must be read before the operand is moved into args below.
    e.height = std::max(e.height, operand->height + 1);
    if (e.height > kMaxHeight)
      fail(e.line, "an expression of more than " + std::to_string(kMaxHeight) + " operations in a chain");
    e.args.push_back(std::move(operand));
  }

  bool at_end() const { return pos_ >= t_.size(); }
  // Returns null past the end, so callers can look several tokens ahead without checking the
  // length first.
  const GeoToken* peek(std::size_t ahead = 0) const {
    return pos_ + ahead < t_.size() ? &t_[pos_ + ahead] : nullptr;
  }
  bool next_is(std::string_view s, std::size_t ahead = 0) const {
    const GeoToken* t = peek(ahead);
    return t && t->is(s);
  }
  int here() const { return at_end() ? (t_.empty() ? 1 : t_.back().line) : t_[pos_].line; }
  std::string found() const { return at_end() ? "the end of the script" : shown(t_[pos_]); }

  [[noreturn]] void fail(int line, const std::string& why) const {
    throw GeoScriptError(name_ + " line " + std::to_string(line) + ": " + why);
  }
  // Does not check for the end: callers must have seen the token through peek(), next_is() or
  // at_end() first. The reference stays valid after the position moves, as the token vector is not
  // changed.
  const GeoToken& take() { return t_[pos_++]; }
  void expect(std::string_view s) {
    if (!next_is(s)) fail(here(), "expected \"" + std::string(s) + "\" instead of " + found());
    ++pos_;
  }
  void expect_word(std::string_view w, const std::string& after) {
    if (!next_is(w)) fail(here(), "expected \"" + std::string(w) + "\" after \"" + after + "\" instead of " + found());
    ++pos_;
  }

  std::vector<GeoStatement> statements() {
    std::vector<GeoStatement> out;
    while (!at_end() && !next_is("EndFor")) out.push_back(statement());
    return out;
  }

  GeoStatement statement() {
    // statements() calls this only when a token is left, so peek() is not null here.
    const GeoToken& t = *peek();
    GeoStatement s;
    s.line = t.line;
    s.first = pos_;
    if (t.kind != GeoToken::Kind::word) fail(t.line, shown(t) + " does not start a statement");
    // A loop has no closing semicolon and sets its own last, so it returns before the common
    // ending below.
    if (t.text == "For") return loop(std::move(s));
    if (t.text == "Point" || t.text == "Circle" || t.text == "Ellipse" || t.text == "Spline" ||
        t.text == "BSpline" || t.text == "Line" || t.text == "Curve" || t.text == "Plane")
      entity(s, entity_kind());
    else if (t.text == "Physical")
      physical(s);
    else if (t.text == "Characteristic" || t.text == "MeshSize")
      mesh_size(s);
    else if (reserved(t.text))
      fail(t.line, shown(t) + " is a word of the script language and cannot start a statement");
    else
      variable(s);
    expect(";");
    // One past the semicolon, so first to last is a half-open range that holds the complete
    // statement.
    s.last = pos_;
    return s;
  }

  // "Point", ..., "Curve Loop" (also written "Line Loop"), "Plane Surface".
  std::string entity_kind() {
    const std::string word = take().text;
    // Both spellings give the name "Curve Loop", so later stages have one case to handle. Without
    // "Loop" behind it, the word itself is the entity's name.
    if ((word == "Line" || word == "Curve") && next_is("Loop")) {
      take();
      return "Curve Loop";
    }
    if (word == "Plane") {
      expect_word("Surface", "Plane");
      return "Plane Surface";
    }
    return word;
  }

  // Point(1) = {0, 0, 0, 0.1} gives the name "Point", the index 1 and a list of four items. How
  // many values a kind needs is not checked here.
  void entity(GeoStatement& s, std::string kind) {
    s.kind = GeoStatement::Kind::entity;
    s.name = std::move(kind);
    expect("(");
    s.index = expression();
    expect(")");
    expect("=");
    s.list = list();
  }

  void physical(GeoStatement& s) {
    take();
    s.kind = GeoStatement::Kind::physical;
    const GeoToken* kind = peek();
    if (!kind || !(kind->is("Point") || kind->is("Line") || kind->is("Curve") || kind->is("Surface")))
      fail(here(), "expected \"Point\", \"Line\", \"Curve\" or \"Surface\" after \"Physical\" instead of " +
                       found());
    s.name = "Physical " + take().text;
    expect("(");
    // A group may be given by name, by name and number, or by number: ("steel") leaves index
    // unset, ("steel", 3) fills both, and (3) leaves group_name empty.
    if (peek() && peek()->kind == GeoToken::Kind::text) {
      s.group_name = take().text;
      if (next_is(",")) {
        take();
        s.index = expression();
      }
    } else {
      s.index = expression();
    }
    expect(")");
    if (!(next_is("=") || next_is("+=") || next_is("-=")))
      fail(here(), "expected \"=\", \"+=\" or \"-=\" instead of " + found());
    s.op = take().text;
    s.list = list();
  }

  void mesh_size(GeoStatement& s) {
    s.kind = GeoStatement::Kind::mesh_size;
    if (take().text == "Characteristic") expect_word("Length", "Characteristic");
    s.name = "mesh size";
    // list() would also accept a leading minus or a name[], so the brace is demanded before it is
    // called.
    if (!next_is("{")) fail(here(), "expected \"{\" and the points instead of " + found());
    s.list = list();
    expect("=");
    s.value = expression();
  }

  void variable(GeoStatement& s) {
    const GeoToken& name = take();
    s.name = name.text;
    if (next_is("++") || next_is("--")) {
      s.kind = GeoStatement::Kind::step;
      s.op = take().text;
      return;
    }
    // Must be tested before the element form below, which would take the "[" and then fail on "]"
    // for want of an index.
    if (next_is("[") && next_is("]", 1)) {
      take();
      take();
      s.kind = GeoStatement::Kind::assign_list;
      s.op = assignment(name);
      // A plain number is allowed on the right as well: a[] = 5 is stored like a[] = {5}.
      s.list = starts_list() ? list() : single(expression());
      return;
    }
    if (next_is("[")) {
      take();
      s.kind = GeoStatement::Kind::assign_element;
      s.index = expression();
      expect("]");
      s.op = assignment(name);
      s.value = expression();
      return;
    }
    s.op = assignment(name);
    // The right side alone decides the kind when the name has no brackets: a = {1, 2} and a = b[]
    // assign lists, while a = b[0] assigns a number.
    if (starts_list()) {
      s.kind = GeoStatement::Kind::assign_list;
      s.list = list();
    } else {
      s.kind = GeoStatement::Kind::assign;
      s.value = expression();
    }
  }

  std::string assignment(const GeoToken& name) {
    // The error names the word rather than the token after it, because an unsupported command also
    // ends up here: Extrude {0, 0, 1} is read as a variable "Extrude" with no assignment sign, and
    // is reported as not allowed.
    if (!peek() || !is_assignment(*peek())) fail(name.line, not_allowed(name.text));
    return take().text;
  }

  GeoStatement loop(GeoStatement s) {
    // Lives until the whole body has been parsed, so loops inside loops add up towards the nesting
    // limit.
    const Nested deeper(*this, s.line);
    take();
    s.kind = GeoStatement::Kind::loop;
    // The form For (1:3) leaves name empty, and For i In {1:3} sets it. The closing sign must
    // match the opening one.
    std::string_view close = ")";
    if (next_is("(")) {
      take();
    } else {
      const GeoToken* var = peek();
      if (!var || var->kind != GeoToken::Kind::word || reserved(var->text))
        fail(here(), "expected \"(\" or a loop variable after \"For\" instead of " + found());
      s.name = take().text;
      expect_word("In", "For " + s.name);
      expect("{");
      close = "}";
    }
    s.from = condition();
    expect(":");
    s.to = condition();
    if (next_is(":")) {
      take();
      // For a loop, index holds the optional step of from:to:step and stays unset when there is
      // none.
      s.index = condition();
    }
    expect(close);
    // The range ends with the header. The body's statements carry their own ranges, and EndFor is
    // recorded separately in closing.
    s.last = pos_;
    s.body = statements();
    if (at_end()) fail(s.line, "the For loop is never closed by \"EndFor\"");
    s.closing = pos_++;
    return s;
  }

  // Looks ahead without taking anything. "]" must directly follow "[", so a[] and -a[] count as
  // lists, while a[2] and -a[2] are left to the expression reader.
  bool starts_list() const {
    const std::size_t minus = next_is("-") ? 1 : 0;
    if (next_is("{", minus)) return true;
    const GeoToken* w = peek(minus);
    return w && w->kind == GeoToken::Kind::word && next_is("[", minus + 1) && next_is("]", minus + 2);
  }

  GeoList list() {
    GeoList l;
    if (next_is("-")) {
      take();
      l.negated = true;
    }
    if (next_is("{")) {
      braced_items(l.items);
      return l;
    }
    if (!starts_list()) fail(here(), "expected a list in braces or a list name[] instead of " + found());
    GeoListItem whole;
    whole.kind = GeoListItem::Kind::whole_list;
    whole.name = take().text;
    take();
    take();
    l.items.push_back(std::move(whole));
    return l;
  }

  static GeoList single(GeoExprPtr value) {
    GeoList l;
    GeoListItem it;
    it.from = std::move(value);
    l.items.push_back(std::move(it));
    return l;
  }

  // Inner braces append to the same vector, so {1, {2, 3}} gives three items in a row and no inner
  // list. {} adds none, and a comma before the closing brace fails because a further item is
  // expected.
  void braced_items(std::vector<GeoListItem>& items) {
    const Nested deeper(*this, here());
    expect("{");
    if (next_is("}")) {
      take();
      return;
    }
    for (;;) {
      item(items);
      if (next_is("}")) break;
      if (!next_is(","))
        fail(here(), "expected \",\" or \"}\" after the list item instead of " + found());
      take();
    }
    take();
  }

  void item(std::vector<GeoListItem>& items) {
    if (next_is("{")) return braced_items(items);
    GeoListItem it;
    if (starts_list()) {
      it.kind = GeoListItem::Kind::whole_list;
      if (next_is("-")) {
        take();
        it.negated = true;
      }
      it.name = take().text;
      take();
      take();
    } else {
      // 1:5:2 gives from 1, to 5 and step 2. With one colon step stays unset, and with none the
      // item keeps its default kind and only from is filled.
      it.from = condition();
      if (next_is(":")) {
        take();
        it.kind = GeoListItem::Kind::range;
        it.to = condition();
        if (next_is(":")) {
          take();
          it.step = condition();
        }
      }
    }
    items.push_back(std::move(it));
  }

  GeoExprPtr make(GeoExpr::Kind kind, int line, std::string name = {}) {
    auto e = std::make_unique<GeoExpr>();
    e->kind = kind;
    e->line = line;
    e->name = std::move(name);
    return e;
  }

  // The left operand is args[0] and the right args[1], an order that matters for signs such as
  // "-", "/" and "^". The node takes the line of its sign.
  GeoExprPtr binary(const GeoToken& sign, GeoExprPtr a, GeoExprPtr b) {
    GeoExprPtr e = make(GeoExpr::Kind::binary, sign.line, sign.text);
    add(*e, std::move(a));
    add(*e, std::move(b));
    return e;
  }

  // a ? b : c, lowest; not inside list items and loop ranges, where ':' is a range.
  GeoExprPtr expression() {
    // Parentheses, function arguments, element indexes and the branches of a choice all pass
    // through here, so each counts towards the nesting limit.
    const Nested deeper(*this, here());
    GeoExprPtr c = condition();
    if (!next_is("?")) return c;
    const int line = take().line;
    GeoExprPtr e = make(GeoExpr::Kind::choice, line);
    // The args are the condition, the value if true and the value if false, in that order. Both
    // branches call expression(), so a ? b : c ? d : e groups as a ? b : (c ? d : e). In a list
    // item a choice needs parentheses, as in {(a ? 1 : 2)}.
    add(*e, std::move(c));
    add(*e, expression());
    expect(":");
    add(*e, expression());
    return e;
  }

  // Left-associative levels, loosest first.
  GeoExprPtr condition() { return level(0); }
  // Each level reads its operands from the next tighter one and folds them to the left. In 7 - 2 -
  // 1, level 4 first builds 7 - 2 and then takes that as the left side of - 1, which gives 4. In 1
  // + 2 * 3 the right operand of "+" comes from level 5, which takes 2 * 3 whole.
  GeoExprPtr level(int depth) {
    static const std::vector<std::vector<std::string_view>> kLevels = {
        {"||"}, {"&&"}, {"==", "!="}, {"<", ">", "<=", ">="}, {"+", "-"}, {"*", "/", "%"}};
    if (depth == static_cast<int>(kLevels.size())) return unary();
    GeoExprPtr e = level(depth + 1);
    for (;;) {
      const GeoToken* t = peek();
      // The kind is tested too, because a quoted text could hold the same characters as an
      // operator.
      if (!t || t->kind != GeoToken::Kind::sign || !listed(kLevels[depth], t->text)) return e;
      const GeoToken& sign = take();
      e = binary(sign, std::move(e), level(depth + 1));
    }
  }

  GeoExprPtr unary() {
    if (next_is("-") || next_is("+") || next_is("!")) {
      const GeoToken& sign = take();
      const Nested deeper(*this, sign.line);
      GeoExprPtr e = make(GeoExpr::Kind::unary, sign.line, sign.text);
      add(*e, unary());
      return e;
    }
    return power();
  }

  // a ^ b binds tighter than a sign in front and groups from the right: -2^2 = -4, 2^3^2 = 512.
  GeoExprPtr power() {
    GeoExprPtr base = primary();
    if (!next_is("^")) return base;
    const GeoToken& sign = take();
    // Reading the exponent with unary() is what allows a sign there, as in 2^-1.
    return binary(sign, std::move(base), unary());
  }

  GeoExprPtr primary() {
    if (at_end()) fail(here(), "expected a value instead of the end of the script");
    const GeoToken& t = take();
    if (t.kind == GeoToken::Kind::number) {
      GeoExprPtr e = make(GeoExpr::Kind::number, t.line);
      e->value = t.value;
      return e;
    }
    if (t.kind == GeoToken::Kind::text) fail(t.line, "a quoted text is allowed only as the name of a physical group");
    if (t.is("(")) {
      GeoExprPtr e = expression();
      expect(")");
      return e;
    }
    if (t.is("#")) return list_size();
    if (t.kind != GeoToken::Kind::word) fail(t.line, "expected a value instead of " + shown(t));
    if (t.text == "Pi") {
      GeoExprPtr e = make(GeoExpr::Kind::number, t.line);
      // Pi becomes an ordinary number here, so later stages need no case for it.
      e->value = 3.14159265358979323846;
      return e;
    }
    if (listed(kNewTagWords, t.text)) return make(GeoExpr::Kind::new_tag, t.line, t.text);
    if (const Function* f = function_named(t.text)) return call(t, *f);
    // reserved() is also true for the new-tag words and the functions, so those had to be handled
    // above. What is left is a statement word used as a value, or an unknown function, since a
    // variable can be followed by "[" but not by "(".
    if (reserved(t.text) || next_is("(")) fail(t.line, not_allowed(t.text));
    if (!next_is("[")) return make(GeoExpr::Kind::variable, t.line, t.text);
    take();
    GeoExprPtr e = make(GeoExpr::Kind::element, t.line, t.text);
    // The index becomes args[0] of the element node, and the list's name is kept in the node
    // itself.
    add(*e, expression());
    expect("]");
    return e;
  }

  // Reads what follows "#", with the sign already taken. Only a bare name[] is accepted, so #a[]
  // works while #{1, 2} and #a[1] fail.
  GeoExprPtr list_size() {
    const GeoToken* w = peek();
    if (!w || w->kind != GeoToken::Kind::word || reserved(w->text) || !next_is("[", 1) || !next_is("]", 2))
      fail(here(), "expected a list name[] after \"#\" instead of " + found());
    GeoExprPtr e = make(GeoExpr::Kind::list_size, w->line, take().text);
    take();
    take();
    return e;
  }

  // Sin[x] and Sin(x) are both accepted, but the closing bracket must match the opening one.
  // Atan2(1) fails at the missing comma and Sin(1, 2) at the missing ")".
  GeoExprPtr call(const GeoToken& t, const Function& f) {
    const bool square = next_is("[");
    if (!square && !next_is("(")) fail(here(), "expected \"[\" or \"(\" after \"" + t.text + "\" instead of " + found());
    take();
    GeoExprPtr e = make(GeoExpr::Kind::function, t.line, t.text);
    for (int i = 0; i < f.arity; ++i) {
      if (i > 0) expect(",");
      add(*e, expression());
    }
    expect(square ? "]" : ")");
    return e;
  }

  // The tokens and the name are held by reference and must outlive the parser.
  const std::vector<GeoToken>& t_;
  const std::string& name_;
  std::size_t pos_ = 0;
  int nesting_ = 0;
};

}  // namespace

// The wording repeats by hand what statement() accepts, so a new kind of statement has to be added
// here as well.
std::string not_allowed(const std::string& word) {
  return "\"" + word +
         "\" is not allowed: a geometry script may only use variables, lists, arithmetic, math functions, "
         "Point, Line, Circle, Ellipse, Spline, BSpline, Curve Loop, Plane Surface, Physical groups, "
         "Characteristic Length, MeshSize and For loops";
}

// The parser is a temporary, and the statements returned refer to tokens by position, so they make
// sense only together with this same vector.
std::vector<GeoStatement> parse_geo_script(const std::vector<GeoToken>& tokens, const std::string& name) {
  return Parser(tokens, name).script();
}

}  // namespace companion
