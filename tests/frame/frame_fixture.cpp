/*
 * Turns a Frame into program input by two routes. make_model fills a FrameModel directly for
 * assemble_and_solve, while input_text writes the same data as text for run_job, which runs the
 * program over a directory and gathers its exit status, report and console streams. The text route
 * can carry a false rod count, so refusals are tested through it. Directories come from
 * scratch_dir, which empties a name on reuse, so JobResult holds copies of what a run left behind.
 */
#include "frame_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "band/band.h"
#include "frame/angles.h"
#include "frame/assemble_rods.h"
#include "frame/index_matrix.h"
#include "frame/run_frame.h"
#include "recio/cp866.h"
#include "recio/runtime.h"
#include "tests/run_child.h"

namespace frame::test {

Codes cantilever_codes(std::int16_t first) {
  Codes c{};
  // Index 6 + k is code position 7 + k, the far end. With first = 7 the rod gets six zeros and
  // then 7 to 12.
  for (int k = 0; k < 6; ++k) c[6 + k] = static_cast<std::int16_t>(first + k);
  return c;
}

FrameModel make_model(const Frame& frame) {
  FrameModel m;
  m.NEQ = frame.NEQ;
  m.NROD = static_cast<std::int32_t>(frame.rods.size());
  // L counts from 1 for the accessors sect, angle and ind, but the plain arrays need L - 1.
  for (int L = 1; L <= m.NROD; ++L) {
    const Rod& r = frame.rods[L - 1];
    m.EMOD[L - 1] = r.E;
    m.AREA[L - 1] = r.A;
    m.GMOD[L - 1] = r.G;
    m.RLEN[L - 1] = r.l;
    m.sect(1, L) = r.Jt;
    m.sect(2, L) = r.Iy;
    m.sect(3, L) = r.Iz;
    for (int j = 1; j <= 9; ++j) m.angle(j, L) = r.degrees[j - 1];
    for (int k = 1; k <= 12; ++k) m.ind(k, L) = r.codes[k - 1];
    // Must follow the angle stores above, because the conversion works on the degrees already in
    // the model.
    convert_rod_angles(m, L);
  }
  for (std::size_t i = 0; i < frame.loads.size(); ++i) m.PVEC[i] = frame.loads[i];
  return m;
}

std::int32_t assemble_and_solve(FrameModel& model) {
  // The half-width comes first because the length of the band store depends on it. BAND_SOLVE then
  // works on PVEC in place: displacements replace the loads on success, and a failure is seen only
  // in IER.
  const std::int32_t JH = ROD_BANDWIDTH(model).JH;
  ASSEMBLE_RODS(model, JH, band::band_size(model.NEQ, JH));
  std::int32_t IER = 0;
  band::BAND_SOLVE(model.PVEC.data(), model.GK.data(), model.NEQ, 1, JH, 1, IER);
  return IER;
}

namespace {

template <typename T, typename F>
void write_group(std::ostream& os, const std::vector<Rod>& rods, F field) {
  // The values of all rods share one line, so two rods give 18 angles in a row. T is the element
  // type, and field must return something a range-for can walk.
  for (const Rod& r : rods) {
    for (T v : field(r)) os << v << ' ';
  }
  os << '\n';
}

}  // namespace

std::string input_text(const std::string& title, const Frame& frame, std::int32_t NROD) {
  std::ostringstream os;
  // Nine significant digits are enough for any float to be read back to the same value, so both
  // routes describe the same frame.
  os.precision(9);
  // The title ends in CR LF and the following lines in a bare LF, so the program's reader has to
  // take both.
  os << title << "\r\n" << frame.NEQ << ' ' << NROD << '\n';
  using One = std::array<float, 1>;
  write_group<float>(os, frame.rods, [](const Rod& r) { return One{r.E}; });
  write_group<float>(os, frame.rods, [](const Rod& r) { return One{r.A}; });
  write_group<float>(os, frame.rods, [](const Rod& r) { return One{r.G}; });
  write_group<float>(os, frame.rods, [](const Rod& r) { return One{r.l}; });
  write_group<float>(os, frame.rods, [](const Rod& r) { return r.degrees; });
  write_group<float>(os, frame.rods, [](const Rod& r) { return std::array{r.Jt, r.Iy, r.Iz}; });
  // Unlike the groups above, the codes take a new line for each rod.
  for (const Rod& r : frame.rods) {
    for (std::int16_t c : r.codes) os << c << ' ';
    os << '\n';
  }
  for (float p : frame.loads) os << p << ' ';
  os << '\n';
  return os.str();
}

std::string input_text(const std::string& title, const Frame& frame) {
  return input_text(title, frame, static_cast<std::int32_t>(frame.rods.size()));
}

std::filesystem::path scratch_dir(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = name;
  // current_test_info is null outside a running test, and then the bare name serves. Names of
  // parameterised tests contain '/', which would nest directories, hence the replacement below.
  if (info) leaf = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
  for (char& ch : leaf)
    if (ch == '/') ch = '_';
  static const testutil::ScratchDir scratch;  // removed when the test process ends
  const auto dir = scratch / leaf;
  // A second call with the same name in one test deletes the files of the first, so a loop over
  // run_job starts clean each time.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

namespace {

std::string read_bytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

std::vector<std::string> utf8_records(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      // The marker makes an unfinished last record differ from the expected text: "a\r\nb" gives
      // "a" and "b<no CR LF>", while "a\r\n" gives just "a".
      lines.push_back(recio::cp866_to_utf8(bytes.substr(start)) + "<no CR LF>");
      break;
    }
    lines.push_back(recio::cp866_to_utf8(bytes.substr(start, end - start)));
    start = end + 2;
  }
  return lines;
}

}  // namespace

JobResult run_job(const std::string& input, const std::string& console_input) {
  const auto dir = scratch_dir("job");
  // The temporary stream closes at the end of this statement, so the input is on disk before the
  // program starts.
  std::ofstream(dir / "VORLP0.DAT", std::ios::binary) << input;
  std::istringstream in(console_input);
  std::ostringstream out, err;
  JobResult result;
  {
    // The enclosing braces destroy rt before the report is read back, so anything its destructor
    // still flushes or closes is done by then.
    recio::Runtime rt(dir, recio::Console{in, out, err, recio::Charset::utf8});
    result.status = recio::run_program(rt, frame::run_frame);
  }
  result.report_bytes = read_bytes(dir / "VORLP0.RES");
  result.report = utf8_records(result.report_bytes);
  result.console = out.str();
  result.errors = err.str();
  return result;
}

}  // namespace frame::test
