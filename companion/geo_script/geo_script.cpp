/*
 * Takes a geometry script through tokens, statements and dry run, in that order, and then writes
 * the statements out afresh as the text meant for gmsh. Each stage throws on failure, so text is
 * produced only for a script that passed them all. Beside the text goes a table of source lines,
 * which about_script later uses to turn a line number in a gmsh message back into the user's own.
 */
#include "companion/geo_script/geo_script.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "companion/geo_script/geo_syntax.h"

namespace companion {
namespace {

// Numbers as %.17g, which reads back as the same double.
std::string written(const GeoToken& t) {
  if (t.kind == GeoToken::Kind::text) return "\"" + t.text + "\"";
  if (t.kind != GeoToken::Kind::number) return t.text;
  // The longest double in this format, such as -1.7976931348623157e+308, takes 24 characters, so
  // it fits.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", t.value);
  return buf;
}

class Writer {
 public:
  explicit Writer(const std::vector<GeoToken>& tokens) : t_(tokens) {}

  // A loop's first to last covers its header only, so the body is written by recursion and EndFor
  // from the token at closing. Each line() call adds one line and one table entry, which keeps the
  // two in step.
  void statements(const std::vector<GeoStatement>& list) {
    for (const GeoStatement& s : list) {
      line(s.first, s.last, s.line);
      if (s.kind != GeoStatement::Kind::loop) continue;
      statements(s.body);
      line(s.closing, s.closing + 1, t_[s.closing].line);
    }
  }

  CheckedGeoScript done() { return std::move(out_); }

 private:
  void line(std::size_t first, std::size_t last, int source) {
    for (std::size_t i = first; i < last; ++i) out_.text += (i > first ? " " : "") + written(t_[i]);
    out_.text += '\n';
    out_.source_lines.push_back(source);
  }

  const std::vector<GeoToken>& t_;
  CheckedGeoScript out_;
};

}  // namespace

CheckedGeoScript check_geo_script(std::string_view script, const std::string& name,
                                  const GeoScriptLimits& limits) {
  if (script.size() > limits.bytes)
    throw GeoScriptError(name + ": the script is larger than " + std::to_string(limits.bytes) +
                         " bytes, the most a geometry script may have");
  // The statements hold positions in this vector and the Writer a reference to it, so it must stay
  // unchanged until done().
  const std::vector<GeoToken> tokens = tokenize_geo_script(script, name);
  const std::vector<GeoStatement> statements = parse_geo_script(tokens, name);
  run_geo_script(statements, name, limits);
  Writer w(tokens);
  w.statements(statements);
  return w.done();
}

CheckedGeoScript check_geo_script_file(const std::string& path, const GeoScriptLimits& limits) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GeoScriptError(path + ": cannot be opened");
  // One byte more than the limit is requested, so that an oversized file fails the size check in
  // check_geo_script: with a limit of 10, a file of 500 bytes yields 11.
  std::string text(limits.bytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the end and fail bits but not bad, so only a real read
  // error stops here.
  if (in.bad()) throw GeoScriptError(path + ": cannot be read");
  text.resize(static_cast<std::size_t>(in.gcount()));
  return check_geo_script(text, path, limits);
}

std::string about_script(const std::string& gmsh_message, const std::string& text_path,
                         const CheckedGeoScript& script, const std::string& name) {
  const std::string quoted = "'" + text_path + "', line ";
  const std::size_t at = gmsh_message.find(quoted);
  if (at == std::string::npos) return gmsh_message;
  const std::size_t digits = at + quoted.size();
  std::size_t end = digits;
  while (end < gmsh_message.size() && gmsh_message[end] >= '0' && gmsh_message[end] <= '9') ++end;
  const int line = end > digits ? std::stoi(gmsh_message.substr(digits, end - digits)) : 0;
  const int source = line >= 1 && line <= static_cast<int>(script.source_lines.size())
                         ? script.source_lines[line - 1]
                         : line;
  std::string rest = gmsh_message.substr(end);
  if (rest.rfind(":", 0) == 0) rest.erase(0, 1);
  while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  return gmsh_message.substr(0, at) + name + " line " + std::to_string(source) + ": " + rest;
}

}  // namespace companion
