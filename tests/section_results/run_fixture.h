// Finished torsion runs made for the tests: a deck solved by the torsion
// program in a scratch directory, and section-results run on it.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "recio/cp866.h"
#include "tests/run_child.h"

namespace section_results::testing {

inline const std::string kSquare5 =
    "5 4\n0. 10. 10. 0. 5.\n0. 0. 10. 10. 5.\n1 2 5 2 3 5 3 4 5 4 1 5\n4\n1 2 3 4\n";

inline std::string file_text(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    EXPECT_TRUE(f.good()) << path;
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline std::filesystem::path example_dir(const std::string& name) {
    return std::filesystem::path(EXAMPLES_DIR) / "torsion" / name;
}

// A structured W x H mm rectangle centred on the origin, NY x NZ cells of two
// triangles, nodes row after row, every boundary node on the contour.
inline std::string rectangle_deck(double W, double H, int NY, int NZ) {
    std::ostringstream s;
    s.precision(9);
    const int per_row = NY + 1;
    s << per_row * (NZ + 1) << ' ' << 2 * NY * NZ << '\n';
    for (int axis = 0; axis < 2; ++axis) {
        for (int j = 0; j <= NZ; ++j)
            for (int i = 0; i <= NY; ++i) s << (axis == 0 ? W * i / NY - W / 2 : H * j / NZ - H / 2) << ' ';
        s << '\n';
    }
    for (int j = 0; j < NZ; ++j)
        for (int i = 0; i < NY; ++i) {
            const int a = j * per_row + i + 1, b = a + 1, c = b + per_row, d = a + per_row;
            s << a << ' ' << b << ' ' << d << ' ' << b << ' ' << c << ' ' << d << '\n';
        }
    std::vector<int> contour;
    for (int j = 0; j <= NZ; ++j)
        for (int i = 0; i <= NY; ++i)
            if (i == 0 || j == 0 || i == NY || j == NZ) contour.push_back(j * per_row + i + 1);
    s << contour.size() << '\n';
    for (int n : contour) s << n << ' ';
    s << '\n';
    return s.str();
}

// A directory holding a deck and the report the solver wrote for it.
class SolvedRun {
 public:
    explicit SolvedRun(const std::string& deck, const std::string& answers = "1 1\n0\n",
                       const std::string& solver = TORSION_EXE) {
        dir_.write("VORLP1.DAT", deck);
        const testutil::ChildResult r = testutil::run_child(solver, {}, dir_.path(), answers);
        EXPECT_EQ(r.status, 0) << r.err;
    }
    const testutil::ScratchDir& dir() const { return dir_; }
    std::string report() const { return dir_.read("VORLP1.RES"); }

 private:
    testutil::ScratchDir dir_;
};

inline testutil::ChildResult section_results(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    return testutil::run_child(SECTION_RESULTS_EXE, args, dir, {}, {"LC_ALL=C.UTF-8"});
}

// The number after `label` on the report line that holds it (the report read
// as text, independently of the program's column reader).
inline double report_number(const std::string& report_cp866, const std::string& label_utf8) {
    const std::string report = recio::cp866_to_utf8(report_cp866);
    const std::size_t at = report.find(label_utf8);
    EXPECT_NE(at, std::string::npos) << label_utf8;
    if (at == std::string::npos) return NAN;
    return std::stod(report.substr(at + label_utf8.size(), 14));
}

// Every entry of a directory with its contents, to show that nothing changed.
inline std::map<std::string, std::string> directory_contents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        contents[entry.path().filename().string()] = file_text(entry.path());
    return contents;
}

}  // namespace section_results::testing
