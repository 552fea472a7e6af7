// Reading and writing the torsion deck. Reading goes through the solver's own
// free-format reader, so a deck reads here exactly as the solver reads it.
#include "companion/decks/torsion_deck.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "companion/decks/read_status.h"
#include "companion/error.h"
#include "companion/io/whole_file.h"
#include "recio/listin.h"

namespace companion {
namespace {

// Counts above this are refused before any list is allocated: far beyond the
// solver's capacities, small enough that a hostile count cannot exhaust memory.
constexpr std::int32_t kReadLimit = 1000000;

// One group of the deck: how many values of which kind.
struct Group {
  recio::Var::Kind kind;
  std::size_t count;
};

// Variables to read a group into, when only its position matters.
class Scratch {
 public:
  Scratch(recio::Var::Kind kind, std::size_t count) {
    switch (kind) {
      case recio::Var::Kind::i16:
        i16_.resize(count);
        vars_.add(std::span<std::int16_t>(i16_));
        break;
      case recio::Var::Kind::i32:
        i32_.resize(count);
        vars_.add(std::span<std::int32_t>(i32_));
        break;
      case recio::Var::Kind::r32:
        r32_.resize(count);
        vars_.add(std::span<float>(r32_));
        break;
    }
  }
  const recio::Vars& vars() const { return vars_; }

 private:
  std::vector<std::int16_t> i16_;
  std::vector<std::int32_t> i32_;
  std::vector<float> r32_;
  recio::Vars vars_;
};

// Reads the groups in order; a message names the line of the value at fault.
class GroupReader {
 public:
  GroupReader(std::string bytes, std::string name)
      : bytes_(std::move(bytes)), lines_(bytes_), reader_(lines_), name_(std::move(name)) {}

  void read(const recio::Vars& vars, Group group, const std::string& item) {
    const recio::ReadStatus status = reader_.read(vars);
    if (status == recio::ReadStatus::ok) {
      groups_.push_back(group);
      return;
    }
    if (status == recio::ReadStatus::end_of_file) throw Refusal(name_ + ": the file ends in " + item);
    const recio::ReadFault& f = reader_.fault();
    throw Refusal(name_ + " line " + std::to_string(f.line) + ": " + item + ": " + read_status_words(status) +
                  " (\"" + f.text + "\")");
  }

  // A value that read well but is wrong: value `index` of the last group read.
  [[noreturn]] void fail(std::size_t index, const std::string& what) const {
    throw Refusal(name_ + " line " + std::to_string(line_of(groups_.size() - 1, index)) + ": " + what);
  }

 private:
  // The line of a value, found by reading the deck again up to it: after
  // the read the next line is current, so the value stood one line before.
  long line_of(std::size_t group, std::size_t index) const {
    recio::MemoryLines lines(bytes_);
    recio::ListReader probe(lines);
    for (std::size_t g = 0; g < group; ++g) probe.read(Scratch(groups_[g].kind, groups_[g].count).vars());
    probe.read(Scratch(groups_[group].kind, index + 1).vars());
    std::string record;
    bool refused = false;
    probe.read_record(record, refused);
    return probe.fault().line - 1;
  }

  std::string bytes_;
  recio::MemoryLines lines_;
  recio::ListReader reader_;
  std::string name_;
  std::vector<Group> groups_;
};

// index: the count's place in its group.
std::int32_t checked_count(GroupReader& g, std::size_t index, std::int32_t n, const char* what) {
  if (n < 1) g.fail(index, std::string(what) + " is " + std::to_string(n) + ", must be at least 1");
  if (n > kReadLimit)
    g.fail(index, std::string(what) + " is " + std::to_string(n) + ", far beyond any deck (limit " +
                      std::to_string(kReadLimit) + ")");
  return n;
}

std::string float_text(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  return std::string(buf, r.ptr);
}

// Values of one group, several to a line; the group ends its line.
template <class Range, class Text>
void write_group(std::string& out, const Range& values, int per_line, Text text) {
  int on_line = 0;
  for (const auto& v : values) {
    if (on_line == per_line) {
      out += '\n';
      on_line = 0;
    }
    if (on_line > 0) out += ' ';
    out += text(v);
    ++on_line;
  }
  out += '\n';
}

}  // namespace

Deck read_deck_text(std::string bytes, const std::string& name) {
  GroupReader g(std::move(bytes), name);
  Deck deck;

  using Kind = recio::Var::Kind;
  std::int32_t nnode = 0, ntri = 0;
  g.read({nnode, ntri}, {Kind::i32, 2}, "the counts NNODE NTRI (line 1)");
  checked_count(g, 0, nnode, "NNODE");
  checked_count(g, 1, ntri, "NTRI");
  const std::size_t nodes = static_cast<std::size_t>(nnode), triangles = static_cast<std::size_t>(ntri);

  std::vector<float> y(nodes), z(nodes);
  g.read(recio::Vars().add(std::span<float>(y)), {Kind::r32, nodes},
         "the Y coordinates of the " + std::to_string(nnode) + " nodes");
  g.read(recio::Vars().add(std::span<float>(z)), {Kind::r32, nodes},
         "the Z coordinates of the " + std::to_string(nnode) + " nodes");
  deck.nodes.resize(nodes);
  for (std::size_t i = 0; i < nodes; ++i) deck.nodes[i] = {y[i], z[i]};

  std::vector<std::int16_t> el(3 * triangles);
  g.read(recio::Vars().add(std::span<std::int16_t>(el)), {Kind::i16, 3 * triangles},
         "the node numbers of the " + std::to_string(ntri) + " triangles");
  deck.triangles.resize(triangles);
  for (std::size_t e = 0; e < triangles; ++e)
    for (std::size_t k = 0; k < 3; ++k) {
      const int n = el[3 * e + k];
      if (n < 1 || n > nnode)
        g.fail(3 * e + k, "triangle " + std::to_string(e + 1) + ": node " + std::to_string(n) +
                              " is outside 1.." + std::to_string(nnode));
      deck.triangles[e][k] = n - 1;
    }

  std::int32_t ncont = 0;
  g.read({ncont}, {Kind::i32, 1}, "the count NCONT");
  checked_count(g, 0, ncont, "NCONT");
  std::vector<std::int32_t> cont(static_cast<std::size_t>(ncont));
  g.read(recio::Vars().add(std::span<std::int32_t>(cont)), {Kind::i32, cont.size()},
         "the " + std::to_string(ncont) + " contour node numbers");
  deck.contour.resize(cont.size());
  for (std::size_t m = 0; m < cont.size(); ++m) {
    if (cont[m] < 1 || cont[m] > nnode)
      g.fail(m, "contour entry " + std::to_string(m + 1) + ": node " + std::to_string(cont[m]) +
                    " is outside 1.." + std::to_string(nnode));
    deck.contour[m] = cont[m] - 1;
  }
  return deck;
}

Deck read_deck_file(const std::filesystem::path& path) {
  return read_deck_text(read_whole_file(path), path.string());
}

std::string deck_text(const Deck& deck) {
  std::string out = std::to_string(deck.nnode()) + ' ' + std::to_string(deck.ntri()) + '\n';
  write_group(out, deck.nodes, 8, [](const Point& p) { return float_text(p.y); });
  write_group(out, deck.nodes, 8, [](const Point& p) { return float_text(p.z); });
  write_group(out, deck.triangles, 5, [](const Triangle& t) {
    return std::to_string(t[0] + 1) + ' ' + std::to_string(t[1] + 1) + ' ' + std::to_string(t[2] + 1);
  });
  out += std::to_string(deck.ncont()) + '\n';
  write_group(out, deck.contour, 15, [](int n) { return std::to_string(n + 1); });
  return out;
}

// The 32-bit value of v. The volatile store keeps g++ 12 at -O2 from folding
// a pair of such round trips (y and z of one point, vectorised together) into
// no operation, which it does for the plain casts.
double to_solver_float(double v) {
  volatile float f = static_cast<float>(v);
  return f;
}

Deck rounded_to_solver_precision(Deck deck) {
  for (Point& p : deck.nodes) p = {to_solver_float(p.y), to_solver_float(p.z)};
  return deck;
}

int half_bandwidth(const Deck& deck) {
  int jh = 1;
  for (const Triangle& t : deck.triangles) {
    const auto [lo, hi] = std::minmax({t[0], t[1], t[2]});
    jh = std::max(jh, hi - lo);
  }
  return jh;
}

}  // namespace companion
