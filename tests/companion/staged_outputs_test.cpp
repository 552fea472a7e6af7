// The staged writer: every output complete before any is renamed into place,
// nothing written when one is refused or fails, and an output that is an
// input refused however it is spelt.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "companion/error.h"
#include "companion/io/staged_outputs.h"
#include "tests/run_child.h"

namespace companion {
namespace {

namespace fs = std::filesystem;
using testutil::ScratchDir;

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

std::string refusal_of(const std::vector<Output>& outputs, const std::vector<fs::path>& inputs) {
  try {
    write_outputs(outputs, inputs);
  } catch (const Refusal& e) {
    return e.what();
  }
  return "written";
}

struct SameFileCase {
  const char* name;
  const char* output;  // in the scratch folder, where model.toml is the input
  const char* link;    // made first: "symbolic" or "hard" link named `output` to model.toml, or ""
};

std::ostream& operator<<(std::ostream& out, const SameFileCase& c) { return out << c.name; }

class InputAsOutput : public testing::TestWithParam<SameFileCase> {};

TEST_P(InputAsOutput, is_refused_and_the_input_stays_as_it_was) {
  const SameFileCase& c = GetParam();
  const ScratchDir dir;
  dir.write("model.toml", "the model\n");
  if (std::string(c.link) == "symbolic") fs::create_symlink("model.toml", dir / c.output);
  if (std::string(c.link) == "hard") fs::create_hard_link(dir / "model.toml", dir / c.output);
  const std::set<std::string> before = names_in(dir.path());
  const fs::path output = dir / c.output;
  EXPECT_EQ(refusal_of({{dir / "fresh.json", "{}\n"}, {output, "results\n"}}, {dir / "model.toml"}),
            output.string() + ": is an input of the run and is not overwritten");
  EXPECT_EQ(dir.read("model.toml"), "the model\n");
  EXPECT_EQ(names_in(dir.path()), before) << "a file was added";
}

INSTANTIATE_TEST_SUITE_P(Spellings, InputAsOutput,
                         testing::Values(SameFileCase{"the_same_name", "model.toml", ""},
                                         SameFileCase{"through_the_current_folder", "./model.toml", ""},
                                         SameFileCase{"through_a_folder_and_back", "sub/../model.toml", ""},
                                         SameFileCase{"a_symbolic_link_to_it", "link.toml", "symbolic"},
                                         SameFileCase{"a_hard_link_to_it", "other.toml", "hard"}),
                         [](const testing::TestParamInfo<SameFileCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(StagedOutputs, a_folder_in_the_path_resolves_before_the_comparison) {
  const ScratchDir dir;
  fs::create_directory(dir / "sub");
  dir.write("model.toml", "the model\n");
  EXPECT_EQ(refusal_of({{dir / "sub" / ".." / "model.toml", "x"}}, {dir / "model.toml"}),
            (dir / "sub" / ".." / "model.toml").string() + ": is an input of the run and is not overwritten");
}

TEST(StagedOutputs, an_output_named_twice_or_a_folder_is_refused_before_anything_is_written) {
  const ScratchDir dir;
  fs::create_directory(dir / "folder");
  EXPECT_EQ(refusal_of({{dir / "a.csv", "1"}, {dir / "./a.csv", "2"}}, {}),
            (dir / "./a.csv").string() + ": named for two outputs");
  EXPECT_EQ(refusal_of({{dir / "a.csv", "1"}, {dir / "folder", "2"}}, {}),
            (dir / "folder").string() + ": is a directory");
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"folder"}));
}

// The second output cannot be made (its folder is missing): the first keeps
// its old contents and no temporary file stays behind.
TEST(StagedOutputs, a_failing_output_leaves_every_other_destination_as_it_was) {
  const ScratchDir dir;
  dir.write("first.txt", "old\n");
  EXPECT_EQ(refusal_of({{dir / "first.txt", "new\n"}, {dir / "no" / "second.txt", "x"}}, {}),
            (dir / "no" / "second.txt").string() + ": cannot be written: no file can be made in " +
                (dir / "no").string() + " (No such file or directory); no output was changed");
  EXPECT_EQ(dir.read("first.txt"), "old\n");
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"first.txt"}));
}

TEST(StagedOutputs, replaces_the_destinations_whole_with_the_permissions_of_a_new_file) {
  const ScratchDir dir;
  dir.write("deck.dat", "an older and longer deck\n");
  const mode_t mask = ::umask(022);
  write_outputs({{dir / "deck.dat", "new\n"}, {dir / "map.json", "{}\n"}}, {});
  ::umask(mask);
  EXPECT_EQ(dir.read("deck.dat"), "new\n");
  EXPECT_EQ(dir.read("map.json"), "{}\n");
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"deck.dat", "map.json"}));
  struct stat info {};
  ASSERT_EQ(::stat((dir / "map.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);  // 0666 less the umask 022
}

TEST(StagedOutputs, makes_the_missing_folders_when_asked) {
  const ScratchDir dir;
  write_outputs({{dir / "case" / "wind" / "VORLP0.DAT", "deck\n"}}, {}, StagedOutputs::Folders::made);
  EXPECT_EQ(dir.read("case/wind/VORLP0.DAT"), "deck\n");
}

// The second case's folder cannot be made (a file has its name): the first
// case's folders, made for this run, go again.
TEST(StagedOutputs, a_failing_output_removes_the_folders_it_made) {
  const ScratchDir dir;
  dir.write("snow", "a file, not a folder\n");
  std::string refusal;
  try {
    write_outputs({{dir / "case" / "wind" / "VORLP0.DAT", "deck\n"}, {dir / "snow" / "VORLP0.DAT", "deck\n"}},
                  {}, StagedOutputs::Folders::made);
  } catch (const Refusal& e) {
    refusal = e.what();
  }
  EXPECT_EQ(refusal, (dir / "snow" / "VORLP0.DAT").string() + ": cannot be written: no file can be made in " +
                         (dir / "snow").string() + " (Not a directory); no output was changed");
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"snow"}));
}

// Under a file-size limit (SIGXFSZ ignored, as the programs ignore it) the
// write stops at the limit: the output is named, not its temporary file, and
// the temporary goes.
TEST(StagedOutputs, a_write_beyond_the_file_size_limit_names_the_output) {
  const ScratchDir dir;
  dir.write("deck.dat", "old\n");
  struct sigaction ignore {
  }, was{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &was);
  rlimit limit{}, saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  limit = {100, saved.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const std::string refusal = refusal_of({{dir / "deck.dat", std::string(1000, 'x')}}, {});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &was, nullptr);
  EXPECT_EQ(refusal,
            (dir / "deck.dat").string() +
                ": cannot be written: file size limit reached (File too large); no output was changed");
  EXPECT_EQ(dir.read("deck.dat"), "old\n");
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"deck.dat"}));
}

}  // namespace
}  // namespace companion
