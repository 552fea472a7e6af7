// Inputs without end or of absurd size in place of every file a companion
// reads: /dev/zero, a FIFO that streams past the bound, a sparse file of
// 64 GiB. Each is refused with the file's name and the bound, in memory of
// a fixed size (under an address-space limit far below what reading the
// whole input would take), and nothing is written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "companion_jobs.h"
#include "tests/hostile/fifo_writer.h"

namespace companion_edges {
namespace {

using hostile::Edge;
using hostile::EdgeResult;

// As in the solvers' suite: AddressSanitizer's shadow memory needs terabytes
// of address space, so the limit is set in the ordinary build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceLimitWorks = false;
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif

// Room for the programs and their libraries and one input at the bound of
// 64 MiB, not for the gigabytes an endless input would take.
constexpr rlim_t kMemoryLimit = rlim_t{1} << 30;

const Job kFrameModelCheck{"frame_model_check",     "frame-model",
                           FRAME_MODEL_EXE,         {{"VORLP0.DAT", "frame-model/portal/VORLP0.DAT"}},
                           {"check", "VORLP0.DAT"}, {}};
const Job kSectionMeshCheck{"section_mesh_check", "section-mesh",          SECTION_MESH_EXE,
                            kTorsionRun,          {"check", "VORLP1.DAT"}, {}};

enum class Endless { dev_zero, fifo, sparse_file };

struct EndlessCase {
  const char* name;
  const Job* job;
  std::string input;  // replaced
  Endless kind;
  std::string shown;         // the input's name in the message
  unsigned long long bound;  // bytes
};
void PrintTo(const EndlessCase& c, std::ostream* os) { *os << c.name; }

constexpr unsigned long long kModelBound = 64ull << 20;  // a model file, as the others
constexpr unsigned long long kFileBound = 64ull << 20;  // decks, reports, maps

class EndlessInput : public testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessInput, is_refused_with_its_name_and_the_bound) {
  const EndlessCase& c = GetParam();
  const JobFolder folder(*c.job);
  const fs::path input = folder.dir() / c.input;
  fs::remove(input);
  if (c.kind == Endless::dev_zero) fs::create_symlink("/dev/zero", input);
  if (c.kind == Endless::fifo) {
    ASSERT_EQ(::mkfifo(input.c_str(), 0644), 0);
  }
  if (c.kind == Endless::sparse_file) {
    { std::ofstream create(input); }
    fs::resize_file(input, std::uintmax_t{64} << 30);
  }
  const Tree before = c.kind == Endless::sparse_file ? Tree{} : tree_of(folder.dir().path());
  Edge how;
  if (kAddressSpaceLimitWorks) how.address_space_limit = kMemoryLimit;
  EdgeResult r;
  {
    const hostile::IgnoringSigpipe quiet;
    // Twice the bound, in letters: the FIFO streams on past it.
    const std::optional<hostile::FifoWriter> writer =
        c.kind == Endless::fifo ? std::make_optional<hostile::FifoWriter>(input, "", 2 * c.bound, 'x', "")
                                : std::nullopt;
    r = folder.run(how);
  }
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, std::string(c.job->program) + ": " + c.shown + ": larger than " + std::to_string(c.bound) +
                       " bytes, more than this program reads\n");
  if (c.kind != Endless::sparse_file) {
    EXPECT_EQ(tree_of(folder.dir().path()), before) << "nothing is written";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EndlessInput,
    testing::Values(EndlessCase{"model_dev_zero", &kFrameModelDeck, "portal.toml", Endless::dev_zero,
                                "portal.toml", kModelBound},
                    EndlessCase{"model_fifo", &kFrameModelDeck, "portal.toml", Endless::fifo, "portal.toml",
                                kModelBound},
                    EndlessCase{"model_of_a_drawing_fifo", &kFrameModelDraw, "portal.toml", Endless::fifo,
                                "portal.toml", kModelBound},
                    EndlessCase{"frame_deck_dev_zero", &kFrameModelCheck, "VORLP0.DAT", Endless::dev_zero,
                                "VORLP0.DAT", kFileBound},
                    EndlessCase{"frame_report_dev_zero", &kFrameModelResults, "VORLP0.RES", Endless::dev_zero,
                                "VORLP0.RES", kFileBound},
                    EndlessCase{"frame_report_sparse", &kFrameModelResults, "VORLP0.RES",
                                Endless::sparse_file, "VORLP0.RES", kFileBound},
                    EndlessCase{"map_fifo", &kFrameModelResults, "frame-model.map.json", Endless::fifo,
                                "frame-model.map.json", kFileBound},
                    EndlessCase{"report_of_a_drawing_dev_zero", &kFrameModelDraw, "VORLP0.RES",
                                Endless::dev_zero, "VORLP0.RES", kFileBound},
                    EndlessCase{"torsion_deck_dev_zero", &kSectionResults, "VORLP1.DAT", Endless::dev_zero,
                                "./VORLP1.DAT", kFileBound},
                    EndlessCase{"torsion_report_fifo", &kSectionResults, "VORLP1.RES", Endless::fifo,
                                "./VORLP1.RES", kFileBound},
                    EndlessCase{"torsion_report_sparse", &kSectionResults, "VORLP1.RES", Endless::sparse_file,
                                "./VORLP1.RES", kFileBound},
                    EndlessCase{"deck_to_check_dev_zero", &kSectionMeshCheck, "VORLP1.DAT", Endless::dev_zero,
                                "VORLP1.DAT", kFileBound}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace companion_edges
