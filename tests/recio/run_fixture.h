// A whole run in-process: a scratch directory, console streams in memory and
// a runtime over them.
#pragma once
#include <functional>
#include <sstream>
#include <string>

#include "recio/runtime.h"
#include "tests/run_child.h"

namespace recio {

class InProcessRun {
 public:
  explicit InProcessRun(std::string console_input = "", Charset charset = Charset::cp866)
      : in_(std::move(console_input)), rt_(dir_.path(), Console{in_, out_, err_, charset}) {}

  int run(const std::function<void(Runtime&)>& body) { return run_program(rt_, body); }

  const testutil::ScratchDir& dir() const { return dir_; }
  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }

 private:
  testutil::ScratchDir dir_;
  std::istringstream in_;
  std::ostringstream out_;
  std::ostringstream err_;
  Runtime rt_;
};

inline std::string error_message(const std::string& head, const std::string& text) {
  return "\r\n" + head + "\r\n- " + text + "\r\n";
}

}  // namespace recio
