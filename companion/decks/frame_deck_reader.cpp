// Reading a frame deck by the solver's own free-format rules.
#include <span>

#include "companion/decks/frame_deck.h"
#include "companion/decks/read_status.h"
#include "companion/error.h"
#include "companion/io/whole_file.h"
#include "recio/listin.h"

namespace companion {
namespace {

// Holds the deck and the place reached in it: each call goes on where the last one stopped, so the
// title and the groups must be asked for in file order. lines_ is declared before reader_ because
// reader_ is constructed from it.
class GroupReader {
 public:
  GroupReader(std::string path, std::string bytes)
      : path_(std::move(path)), lines_(std::move(bytes)), reader_(lines_) {}

  void read(const std::string& group, recio::Vars vars) {
    const recio::ReadStatus status = reader_.read(vars);
    if (status != recio::ReadStatus::ok)
      throw Refusal(path_ + ": " + group + ": " + read_status_words(status));
  }
  std::string title() {
    std::string record;
    bool refused = false;
    if (!reader_.read_record(record, refused)) throw Refusal(path_ + ": the title line is missing");
    // Cuts from the first CR on, so a CR LF deck gives the same title as an LF one.
    if (const auto cr = record.find('\r'); cr != std::string::npos) record.erase(cr);
    return record;
  }

 private:
  std::string path_;
  recio::MemoryLines lines_;
  recio::ListReader reader_;
};

}  // namespace

ReadFrameDeck read_frame_deck(const std::filesystem::path& path) {
  return read_frame_deck_text(path.string(),
                              read_whole_file(path, {"cannot open the deck", "cannot read the deck"}));
}

ReadFrameDeck read_frame_deck_text(const std::string& path, std::string bytes) {
  GroupReader reader(path, std::move(bytes));
  ReadFrameDeck result;
  FrameDeck& deck = result.deck;
  deck.title = reader.title();
  std::int32_t NEQ = 0, NROD = 0;
  reader.read("NEQ and NROD", {NEQ, NROD});
  deck.NEQ = NEQ;
  result.NROD = NROD;
  // Tested before the counts size any list: a negative NROD cast to std::size_t would ask for a
  // huge one. The title and both counts are still returned.
  if (NROD < 1 || NROD > kMaxRods || NEQ < 0 || NEQ > kMaxUnknowns) {
    result.counts_only = true;
    return result;
  }
  const std::size_t n = static_cast<std::size_t>(NROD);
  // The deck keeps one column per property, all E before all A, so the rods are filled only after
  // these columns are read.
  std::vector<float> E(n), A(n), G(n), L(n), angles(9 * n), sect(3 * n), loads(static_cast<std::size_t>(NEQ));
  reader.read("Young's moduli", recio::Vars().add(std::span<float>(E)));
  reader.read("section areas", recio::Vars().add(std::span<float>(A)));
  reader.read("shear moduli", recio::Vars().add(std::span<float>(G)));
  reader.read("rod lengths", recio::Vars().add(std::span<float>(L)));
  reader.read("axis angles", recio::Vars().add(std::span<float>(angles)));
  reader.read("section constants", recio::Vars().add(std::span<float>(sect)));
  deck.rods.resize(n);
  for (std::size_t r = 0; r < n; ++r) {
    FrameRod& rod = deck.rods[r];
    rod.E = E[r], rod.A = A[r], rod.G = G[r], rod.L = L[r];
    // Nine angles to a rod: the second rod, r = 1, takes angles[9] to angles[17].
    for (int k = 0; k < 9; ++k) rod.angle[k] = angles[9 * r + k];
    for (int k = 0; k < 3; ++k) rod.sect[k] = sect[3 * r + k];
    // Read as 16-bit integers, one group per rod, then widened to int.
    std::array<std::int16_t, 12> codes{};
    reader.read("code numbers of rod " + std::to_string(r + 1),
                recio::Vars().add(std::span<std::int16_t>(codes)));
    for (int k = 0; k < 12; ++k) rod.codes[k] = codes[k];
  }
  // With NEQ 0 the deck may end after the last rod's code numbers; loads stays empty.
  if (NEQ > 0) reader.read("load vector", recio::Vars().add(std::span<float>(loads)));
  deck.loads = loads;
  return result;
}

}  // namespace companion
