// Every output of one run carries the run's identity where its format has
// room for it, read back here by independent readers (Python's json, csv,
// XML parser with comments, and a PNG chunk walk that checks each chunk's
// CRC with zlib): one identity across the files of a run, the same again
// for the same run, another for another loading or another report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/section_results/run_fixture.h"

namespace section_results {
namespace {

using nlohmann::json;

const char* kReadIdentities = R"(
import csv, json, re, struct, zlib
import xml.etree.ElementTree as ET

def comments(path, root):
    ET.parse(path)  # still well-formed XML
    text = open(path, encoding="utf-8").read()
    return [c.strip() for c in re.findall(r"<!--(.*?)-->", text[:text.index("<" + root)])]

def png_texts(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, texts = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc, = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert crc == zlib.crc32(kind + body), kind
        if kind == b"tEXt":
            key, text = body.split(b"\0", 1)
            texts.append([key.decode(), text.decode()])
        at += 12 + length
    return texts

with open("r.csv", newline="") as f:
    rows = list(csv.reader(f))
print(json.dumps({
    "json": json.load(open("r.json"))["run"],
    "csv": rows[0][0], "csv_header": rows[1][0],
    "vtu": comments("r.vtu", "VTKFile"), "svg": comments("r.svg", "svg"), "png": png_texts("r.png"),
}))
)";

// The identity of every output of a run in the folder, as the readers give
// it: one run writes the tables, the VTU file and the SVG picture, a second
// of the same loading the tables again and the PNG picture.
json identities(const testutil::ScratchDir& dir, const std::vector<std::string>& loading) {
  for (const char* picture : {"r.svg", "r.png"}) {
    std::vector<std::string> args = loading;
    args.insert(args.end(), {"--csv", "r.csv", "--json", "r.json", "--vtu", "r.vtu", "--picture", picture});
    const testutil::ChildResult run = testing::section_results(dir.path(), args);
    EXPECT_EQ(run.status, 0) << run.err;
  }
  const testutil::ChildResult read = testutil::run_child(SYSTEM_PYTHON, {"-c", kReadIdentities}, dir.path());
  EXPECT_EQ(read.status, 0) << read.err;
  return json::parse(read.out);
}

TEST(RunIdentity, every_output_of_a_run_carries_one_identity_and_another_run_another) {
  testutil::ScratchDir dir;
  dir.write("VORLP1.DAT", testing::file_text(testing::example_dir("circle") / "VORLP1.DAT"));
  dir.write("VORLP1.RES", testing::file_text(testing::example_dir("circle") / "expected" / "VORLP1.RES"));
  const json first = identities(dir, {});
  const std::string run = first["json"];
  ASSERT_EQ(run.size(), 64u);
  EXPECT_EQ(first["csv"], "# run " + run);
  EXPECT_EQ(first["csv_header"], "node");
  EXPECT_EQ(first["vtu"], json::array({"section-results run " + run}));
  EXPECT_EQ(first["svg"], json::array({"section-results run " + run}));
  EXPECT_EQ(first["png"], json::array({json::array({"Comment", "section-results run " + run})}));

  EXPECT_EQ(identities(dir, {})["json"], run) << "the same run, the same identity";
  EXPECT_NE(identities(dir, {"--twist", "2"})["json"], run);
  EXPECT_NE(identities(dir, {"--torque", "1"})["json"], run);
  EXPECT_NE(identities(dir, {"--G", "26000"})["json"], run);
  // Another report of the same deck: the report-only build's.
  const testing::SolvedRun other(dir.read("VORLP1.DAT"), "1 1\n0\n", TORSION_REPORT_EXE);
  testutil::ScratchDir again;
  again.write("VORLP1.DAT", dir.read("VORLP1.DAT"));
  again.write("VORLP1.RES", other.report());
  EXPECT_NE(identities(again, {})["json"], run);
}

}  // namespace
}  // namespace section_results
