// The plot file reader: whitespace-separated numbers in the order header,
// element corners, X, Y, the displacement pair (when KOD is not 0) and the
// value sets. The line structure does not matter; nothing after the last
// value set is read.
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>

#include "plotter/decimal_text.h"
#include "plotter/model.h"
#include "plotter/readplot.h"

namespace plotter {

namespace {

constexpr int kMaxSets = 100;
// A longer word is refused as no number; this much of it is kept for the
// message.
constexpr std::size_t kMaxToken = 64;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Digits from `i` on; returns how many.
std::size_t skip_digits(const std::string& s, std::size_t& i) {
  const std::size_t start = i;
  while (i < s.size() && is_digit(s[i])) ++i;
  return i - start;
}

// [+-] digits
bool is_integer_text(const std::string& s) {
  std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  return skip_digits(s, i) > 0 && i == s.size();
}

// The whole word is one decimal number.
bool is_decimal_text(const std::string& s) { return !s.empty() && decimal_length(s) == s.size(); }

std::string number_text(int n) { return std::to_string(n); }

// The word as the message shows it: bytes other than printable ASCII become
// '?', so that the message is valid text in every console character set.
std::string printable(std::string word) {
  for (char& c : word)
    if (c < 32 || c > 126) c = '?';
  return word;
}

// Reads the numbers one by one; the first failure keeps its message.
class PlotScanner {
 public:
  explicit PlotScanner(std::istream& in) : in_(in) {}

  bool next_int(int16& value) {
    if (!next_token()) return false;
    if (cut_ || !is_integer_text(token_)) return refuse_token("\n Не целое число в файле данных : ");
    const long v = std::strtol(token_.c_str(), nullptr, 10);
    if (v < std::numeric_limits<int16>::min() || v > std::numeric_limits<int16>::max())
      return refuse_token("\n Целое число вне -32768..32767 в файле данных : ");
    value = static_cast<int16>(v);
    return true;
  }

  bool next_float(float& value) {
    if (!next_token()) return false;
    if (cut_ || !is_decimal_text(token_)) return refuse_token("\n Не число в файле данных : ");
    const float v = std::strtof(token_.c_str(), nullptr);
    if (std::isinf(v)) return refuse_token("\n Число вне диапазона в файле данных : ");
    value = v;
    return true;
  }

  bool floats(std::vector<float>& a, int n) {
    for (int i = 1; i <= n; ++i)
      if (!next_float(a[i])) return false;
    return true;
  }

  bool refuse(std::string message) {
    message_ = std::move(message);
    return false;
  }
  const std::string& message() const { return message_; }

 private:
  bool refuse_token(const char* text) { return refuse(text + printable(token_) + (cut_ ? "..." : "")); }

  // The next white-space separated token, cut after kMaxToken characters.
  bool next_token() {
    token_.clear();
    cut_ = false;
    int c = in_.get();
    while (c != EOF && is_blank(c)) c = in_.get();
    if (c == EOF) return refuse("\n Файл данных кончился раньше времени");
    while (c != EOF && !is_blank(c)) {
      if (token_.size() == kMaxToken) {
        cut_ = true;  // no number: the rest is not read (it may never end)
        break;
      }
      token_.push_back(static_cast<char>(c));
      c = in_.get();
    }
    return true;
  }

  std::istream& in_;
  std::string token_;
  bool cut_ = false;
  std::string message_;
};

bool read_header(PlotScanner& s, Model& m) {
  if (!s.next_int(m.NY) || !s.next_int(m.NK) || !s.next_int(m.NN) || !s.next_int(m.KOD)) return false;
  if (m.NY < 2) return s.refuse("\n Число узлов меньше двух : " + number_text(m.NY));
  if (m.NK < 1) return s.refuse("\n Число элементов меньше одного : " + number_text(m.NK));
  if (m.NN < 1 || m.NN > kMaxSets)
    return s.refuse("\n Число наборов значений вне 1..100 : " + number_text(m.NN));
  return true;
}

// Value sets first, then Y, X, Yd, Xd, Nlin and the element table.
void allocate(Model& m) {
  const std::size_t nodes = static_cast<std::size_t>(m.NY) + 1;
  m.T.assign(m.NN, std::vector<float>(nodes, 0.0f));
  m.Y.assign(nodes, 0.0f);
  m.X.assign(nodes, 0.0f);
  m.Yd.assign(nodes, 0.0f);
  m.Xd.assign(nodes, 0.0f);
  m.Nlin.assign(m.NY, 0);
  for (auto& corner : m.IT) corner.assign(static_cast<std::size_t>(m.NK) + 1, 0);
}

bool read_elements(PlotScanner& s, Model& m) {
  for (int e = 1; e <= m.NK; ++e) {
    for (auto& corner : m.IT) {
      if (!s.next_int(corner[e])) return false;
      if (corner[e] < 1 || corner[e] > m.NY)
        return s.refuse("\n Элемент " + number_text(e) + " : узел " + number_text(corner[e]) + " вне 1.." +
                        number_text(m.NY));
    }
  }
  return true;
}

bool read_nodal_data(PlotScanner& s, Model& m) {
  if (!s.floats(m.X, m.NY) || !s.floats(m.Y, m.NY)) return false;
  if (m.KOD != 0 && (!s.floats(m.Xd, m.NY) || !s.floats(m.Yd, m.NY))) return false;
  for (auto& set : m.T)
    if (!s.floats(set, m.NY)) return false;
  return true;
}

bool all_equal(const std::vector<float>& a, int n) {
  for (int i = 2; i <= n; ++i)
    if (a[i] != a[1]) return false;
  return true;
}

// The screen mapping needs an extent in both directions.
bool check_extent(PlotScanner& s, const Model& m) {
  if (all_equal(m.X, m.NY)) return s.refuse("\n Все узлы имеют одно значение X");
  if (all_equal(m.Y, m.NY)) return s.refuse("\n Все узлы имеют одно значение Y");
  return true;
}

}  // namespace

bool read_plot_file(std::istream& in, Model& m, std::string& message) {
  PlotScanner s(in);
  bool ok = read_header(s, m);
  if (ok) {
    allocate(m);
    ok = read_elements(s, m) && read_nodal_data(s, m) && check_extent(s, m);
  }
  if (!ok) message = s.message();
  return ok;
}

}  // namespace plotter
