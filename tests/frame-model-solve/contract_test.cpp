// The JSON document's keys are a contract: every load set's object has the
// keys that `frame-model results --json` writes, read here from a results
// run on the same portal (deck, frame, results), and its members gain the
// solution along them; one chosen set is that object alone. The CSV files
// read back to the numbers of the JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "tests/frame-model-solve/solve_fixture.h"

namespace {

using namespace solvetest;
using testutil::run_child;

// Read whole and as text on each call; a file that cannot be opened gives an empty string, not an
// error.
std::string example_portal() {
  std::ifstream f(std::string(EXAMPLES_DIR) + "/frame-model/portal/portal.toml");
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The keys come in the object's iteration order, and the callers compare whole vectors, so a key
// that changes place fails just like a missing one. The expected lists are not alphabetical
// ("warnings" before "solver"), so they hold only while the json type keeps insertion order.
std::vector<std::string> keys_of(const json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// What `results --json` writes for the portal, from frame's report.
json results_document(const testutil::ScratchDir& dir) {
  // The model stays in dir under this name, along with whatever the commands write, and callers go
  // on to run their own commands on it.
  dir.write("portal.toml", example_portal());
  // The order matters: frame is run in the directory where deck has just written, and results
  // comes after frame has solved. The checks are EXPECT because ASSERT returns without a value,
  // which a function returning json cannot do.
  EXPECT_EQ(run_child(FRAME_MODEL_EXE, {"deck", "portal.toml"}, dir.path()).status, 0);
  EXPECT_EQ(run_child(FRAME_EXE, {}, dir.path(), "1 1\n").status, 0);
  EXPECT_EQ(
      run_child(FRAME_MODEL_EXE, {"results", "portal.toml", "--json", "results.json"}, dir.path()).status, 0);
  return json::parse(dir.read("results.json"));
}

TEST(SolveContract, each_load_set_holds_the_results_keys_and_the_members_gain_their_stations) {
  testutil::ScratchDir dir;
  // This goes first, since it also puts portal.toml into dir for the solve run below.
  const json results = results_document(dir);
  const auto run = run_child(FRAME_MODEL_EXE, {"solve", "portal.toml", "--json", "solve.json"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const json solved = json::parse(dir.read("solve.json"));
  EXPECT_EQ(keys_of(solved),
            (std::vector<std::string>{"cases", "combinations", "envelopes", "warnings", "solver"}));
  // The portal's loads are reported as one case under the name "default", the name the other tests
  // use for --case and in factors.
  EXPECT_EQ(keys_of(solved["cases"]), std::vector<std::string>{"default"});
  EXPECT_TRUE(solved["combinations"].empty());
  const json& r = solved["cases"]["default"];
  EXPECT_EQ(keys_of(r), keys_of(results));
  EXPECT_EQ(r["indicator"], 0);
  for (const char* table : {"joints", "reactions", "members"})
    EXPECT_EQ(keys_of(r[table]), keys_of(results[table])) << table;
  EXPECT_EQ(keys_of(r["equilibrium"]), keys_of(results["equilibrium"]));
  EXPECT_EQ(r["units"], results["units"]);
  for (const auto& [name, member] : r["members"].items()) {
    // Members are held to a list written out here, not to the keys of results, because solve adds
    // entries to them.
    EXPECT_EQ(keys_of(member),
              (std::vector<std::string>{"start", "end", "extremes", "chord_deflection", "stations"}));
    for (const json& station : member["stations"])
      EXPECT_EQ(keys_of(station),
                (std::vector<std::string>{"x", "N", "Vy", "Vz", "T", "My", "Mz", "ux", "uy", "uz"}));
    // 11 equal spaces with the ends, and the extremes' places among them
    EXPECT_GE(member["stations"].size(), 11u) << name;
  }
  // frame's four printed digits against the engine
  EXPECT_NEAR(r["joints"]["B"]["u"][0].get<double>(), results["joints"]["B"]["u"][0].get<double>(),
              1e-3 * 0.517);
}

// The three runs write separate files, so each chosen set can be compared with its object in the
// full document. The comparison covers the whole object, numbers included, with no tolerance.
TEST(SolveContract, a_chosen_case_or_combination_is_written_as_its_object_alone) {
  testutil::ScratchDir dir;
  // The combination can simply be appended, because a [[...]] header in TOML closes whatever table
  // the example ends in.
  dir.write("model.toml",
            example_portal() + "[[combinations]]\nname = \"twice\"\nfactors = { default = 2.0 }\n");
  ASSERT_EQ(run_child(FRAME_MODEL_EXE, {"solve", "model.toml", "--json", "all.json"}, dir.path()).status, 0);
  ASSERT_EQ(run_child(FRAME_MODEL_EXE, {"solve", "model.toml", "--case", "default", "--json", "case.json"},
                      dir.path())
                .status,
            0);
  ASSERT_EQ(run_child(FRAME_MODEL_EXE,
                      {"solve", "model.toml", "--combination", "twice", "--json", "twice.json"}, dir.path())
                .status,
            0);
  const json all = json::parse(dir.read("all.json"));
  EXPECT_EQ(json::parse(dir.read("case.json")), all["cases"]["default"]);
  EXPECT_EQ(json::parse(dir.read("twice.json")), all["combinations"]["twice"]);
  // The key "case" holds the set's name for a combination too.
  EXPECT_EQ(all["combinations"]["twice"]["case"], "twice");
}

// A CSV line split at its commas (the files here hold no quoted fields).
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, ',');) out.push_back(f);
  // getline yields nothing after a final comma, so "a,b," would give two fields; the empty third
  // is added here to keep the column count. An empty line gives no fields at all.
  if (!line.empty() && line.back() == ',') out.push_back("");
  return out;
}

std::vector<std::vector<std::string>> rows(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "CR LF line ends";
    // getline stops at the LF and leaves the CR in place. Unless it is removed before the split,
    // it would stick to the last field and a header such as "rz [rad]" would not match.
    line.pop_back();
    if (line.starts_with('#')) continue;  // results' deck identity; solve writes no deck
    out.push_back(fields(line));
  }
  return out;
}

// One chosen load set writes results' four files with their very columns
// (and the solution along the members beside them).
TEST(SolveContract, one_load_set_writes_the_csv_tables_of_results) {
  testutil::ScratchDir dir;
  // Called for the files it leaves in dir; the document it returns is not needed here.
  results_document(dir);
  ASSERT_EQ(run_child(FRAME_MODEL_EXE, {"results", "portal.toml", "--csv", "frame"}, dir.path()).status, 0);
  ASSERT_EQ(
      run_child(FRAME_MODEL_EXE, {"solve", "portal.toml", "--case", "default", "--csv", "engine"}, dir.path())
          .status,
      0);
  for (const char* name : {"joints.csv", "reactions.csv", "members.csv", "equilibrium.csv"}) {
    const auto frame = rows(dir.read("frame/" + std::string(name))),
               engine = rows(dir.read("engine/" + std::string(name)));
    EXPECT_EQ(engine.front(), frame.front()) << name;
    // This has to stop the test on a mismatch, because the loop below indexes engine by frame's
    // row count.
    ASSERT_EQ(engine.size(), frame.size()) << name;
    for (std::size_t i = 1; i < frame.size(); ++i)
      EXPECT_EQ(engine[i].front(), frame[i].front()) << name << " row " << i;
  }
}

TEST(SolveContract, csv_files_read_back_to_the_json_numbers) {
  testutil::ScratchDir dir;
  dir.write("model.toml",
            example_portal() + "[[combinations]]\nname = \"twice\"\nfactors = { default = 2.0 }\n");
  ASSERT_EQ(
      run_child(FRAME_MODEL_EXE, {"solve", "model.toml", "--json", "all.json", "--csv", "tables"}, dir.path())
          .status,
      0);
  const json all = json::parse(dir.read("all.json"));
  // Maps a row's first two fields, kind and name, to its load set: "case" goes to "cases",
  // anything else to "combinations". The explicit return type keeps this a reference into all, not
  // a copy. all is const, so a lookup cannot add a key, and the row must name a set that exists.
  const auto set_of = [&](const std::vector<std::string>& row) -> const json& {
    return all[row[0] == "case" ? "cases" : "combinations"][row[1]];
  };
  const auto joints = rows(dir.read("tables/joints.csv"));
  EXPECT_EQ(joints[0], (std::vector<std::string>{"kind", "name", "joint", "ux [cm]", "uy [cm]", "uz [cm]",
                                                 "rx [rad]", "ry [rad]", "rz [rad]"}));
  // A header, then two sets (default and twice) of four joints each: 9 rows.
  ASSERT_EQ(joints.size(), 1u + 2 * 4);
  // With all sets in one file, kind and name precede the joint, so the six displacements start at
  // field 3. They are compared exactly, so the CSV must print enough digits to give back the same
  // double.
  for (std::size_t i = 1; i < joints.size(); ++i)
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(std::stod(joints[i][3 + k]), set_of(joints[i])["joints"][joints[i][2]]["u"][k].get<double>());
  const auto stations = rows(dir.read("tables/stations.csv"));
  std::size_t count = 0;
  for (const auto& set : {std::pair{"cases", "default"}, std::pair{"combinations", "twice"}})
    for (const auto& [name, member] : all[set.first][set.second]["members"].items())
      count += member["stations"].size();
  ASSERT_EQ(stations.size(), 1 + count);
  // A new key starts at 0, so the first row of a set and member is matched with station 0, the
  // next with station 1. This relies on the rows of one member keeping the order of its JSON
  // stations.
  std::map<std::string, std::size_t> next;  // the next station of each set and member
  for (std::size_t i = 1; i < stations.size(); ++i) {
    const std::string key = stations[i][0] + stations[i][1] + stations[i][2];
    const json& s = set_of(stations[i])["members"][stations[i][2]]["stations"][next[key]++];
    EXPECT_EQ(std::stod(stations[i][3]), s["x"].get<double>());
    // x is field 3 and N, Vy, Vz, T follow, which puts My at 3 + 5 = 8.
    EXPECT_EQ(std::stod(stations[i][3 + 5]), s["My"].get<double>());
  }
  const auto reactions = rows(dir.read("tables/reactions.csv"));
  // The first data row is support A of the default case; field 3 + 2 is the third of its six
  // components.
  EXPECT_EQ(std::stod(reactions[1][3 + 2]), all["cases"]["default"]["reactions"]["A"][2].get<double>());
  // For these files only their existence is checked, including the envelope and warning tables.
  for (const char* name : {"members.csv", "equilibrium.csv", "extremes.csv", "envelope_joints.csv",
                           "envelope_members.csv", "warnings.csv"})
    EXPECT_TRUE(dir.exists("tables/" + std::string(name))) << name;
}

}  // namespace
