// Whole torsion jobs run in-process over a scratch directory and string
// streams: the console dialogue and what each answer does to the report.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "job.h"
#include "recio/runtime.h"
#include "torsion/flow.h"

namespace torsion::testing {
namespace {

// The constructor runs the whole job, so a test only inspects results afterwards; the scratch
// directory lives as long as this object, and report() reads the file again on each call.
struct InProcessJob {
  testutil::ScratchDir dir;
  std::string console;
  int status = -1;
  InProcessJob(const std::string& input, const std::string& answers) {
    dir.write("VORLP1.DAT", input);
    std::istringstream in(answers);
    std::ostringstream out, err;
    {
      // The inner scope destroys the runtime before the console text is taken, so output written
      // during its destruction is captured too.
      recio::Runtime runtime(dir.path(), recio::Console{in, out, err, recio::Charset::utf8});
      status = recio::run_program(runtime, run_torsion);
    }
    console = out.str();
  }
  std::vector<std::string> report() const { return records(dir.read("VORLP1.RES")); }
};

TEST(TorsionFlow, console_dialogue_echoes_the_pair_as_typed) {
  InProcessJob job(kSquare5, "5 1\n0\n");
  EXPECT_EQ(job.status, 0);
  EXPECT_EQ(job.console,
            "VVEDITE i and j fo [K]-?\r\n"
            "          5           1\r\n"
            "ACG-?  no-0/yes-1\r\n"
            "Stop - Program terminated.\r\n");
}

TEST(TorsionFlow, query_reports_the_coefficient_as_assembled_in_ascending_order) {
  struct Case {
    const char* answers;
    const char* line;
  };
  // Edge 1-5 belongs to two triangles, each adding -0.5, hence -1; the centre sums 4 x 1. K(1,1)
  // is 1, not 10000, because the query precedes the contour condition. In the last case a blank
  // line between the two numbers is skipped.
  for (Case c : {Case{"5 1\n0\n", "     ИСКОМЫЙ КОЭФФИЦИЕНТ  I=  1 J=  5 [K]=  -.1000E+01"},
                 Case{"1 5\n0\n", "     ИСКОМЫЙ КОЭФФИЦИЕНТ  I=  1 J=  5 [K]=  -.1000E+01"},
                 Case{"5 5\n0\n", "     ИСКОМЫЙ КОЭФФИЦИЕНТ  I=  5 J=  5 [K]=   .4000E+01"},
                 Case{"1 1\n1\n", "     ИСКОМЫЙ КОЭФФИЦИЕНТ  I=  1 J=  1 [K]=   .1000E+01"},
                 Case{"2\n\n3\n0\n", "     ИСКОМЫЙ КОЭФФИЦИЕНТ  I=  2 J=  3 [K]=   .0000E+00"}}) {
    InProcessJob job(kSquare5, c.answers);
    EXPECT_EQ(job.status, 0) << c.answers;
    const std::vector<std::string> r = job.report();
    // Stops here on a short report, since indices 15 and 16 are read next.
    ASSERT_GT(r.size(), 16u);
    EXPECT_EQ(r[15], c.line) << c.answers;
    EXPECT_EQ(r[16], "");
  }
}

TEST(TorsionFlow, console_ending_before_the_answers_stops_with_end_of_file) {
  InProcessJob job(kSquare5, "5 5\n");
  EXPECT_EQ(job.status, 1);
  // The query line was written before the second question met the end.
  EXPECT_EQ(job.report().size(), 17u);
}

}  // namespace
}  // namespace torsion::testing
