// JSON text written as it is produced, for documents too large to build as
// a value first (the stations of every member of every load set): objects
// and arrays are opened and closed in order, with keys and values between.
// Each member of an object that is not inline goes on a line of its own,
// indented by its depth; an inline array or object (a list of numbers, one
// station) stays on one line. Numbers in the shortest form that reads back
// to the same double, with ".0" on a whole number as the companion's JSON
// writer has it; strings escaped as that writer escapes them.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace frame_model {

class JsonStream {
 public:
  using Sink = std::function<void(std::string_view)>;
  explicit JsonStream(Sink sink) : sink_(std::move(sink)) {}
  // A fragment of a larger document: the members of an object at `depth`
  // that already holds `earlier` members (text for raw() below).
  JsonStream(Sink sink, int depth, int earlier);
  JsonStream(const JsonStream&) = delete;
  JsonStream& operator=(const JsonStream&) = delete;

  void begin_object(bool inline_ = false);
  void end_object();
  void begin_array(bool inline_ = false);
  void end_array();
  JsonStream& key(std::string_view name);

  void value(double v);
  void value(int v);
  void value(bool v);
  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void null();
  void numbers(std::span<const double> values);  // an inline array
  // A fragment's text holding `count` members of the object open here.
  void raw(std::string_view text, int count);

  int depth() const { return static_cast<int>(levels_.size()); }

  // The last line end (of a whole document), and everything to the sink.
  void finish();

 private:
  struct Level {
    bool object = false, inline_ = false;
    int count = 0;
  };
  void before_value();
  void line_break();
  void flush_if_full();

  Sink sink_;
  std::string buffer_;
  std::vector<Level> levels_;
  bool after_key_ = false;
};

// The shortest text that reads back to v ("1.0" for 1, "-0.0" for -0).
std::string json_number(double v);

}  // namespace frame_model
