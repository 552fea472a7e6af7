/*
 * Reads a deck from a file or from memory into rods and loads. Both ways meet in read_deck_bytes,
 * which takes the groups through one GroupReader in the fixed order of the deck, since each read
 * continues where the last one stopped. A group that cannot be read becomes a ModelError with the
 * path, the group and the reason.
 */
#include "frame-model/deck_reader.h"

#include <fstream>
#include <sstream>

#include "frame-model/model_checks.h"
#include "frame-model/model_error.h"
#include "recio/listin.h"

namespace frame_model {
namespace {

const char* status_text(recio::ReadStatus status) {
  switch (status) {
    case recio::ReadStatus::ok: return "ok";
    case recio::ReadStatus::end_of_file: return "the file ends inside it";
    case recio::ReadStatus::read_refused: return "the system refused the read";
    case recio::ReadStatus::invalid_integer: return "a value is not an integer";
    case recio::ReadStatus::integer_overflow: return "an integer is too large";
    case recio::ReadStatus::invalid_real: return "a value is not a number";
    case recio::ReadStatus::real_out_of_range: return "a number is outside single precision";
    case recio::ReadStatus::zero_repeat: return "a repeat count is zero";
    case recio::ReadStatus::second_star: return "a value has a second '*'";
    case recio::ReadStatus::quoted_value: return "a quoted value where a number belongs";
  }
  return "unreadable";
}

class GroupReader {
 public:
  GroupReader(std::string path, std::string bytes)
      : path_(std::move(path)), lines_(std::move(bytes)), reader_(lines_) {}

  void read(const std::string& group, recio::Vars vars) {
    const recio::ReadStatus status = reader_.read(vars);
    if (status != recio::ReadStatus::ok) throw ModelError(path_ + ": " + group + ": " + status_text(status));
  }
  std::string title() {
    std::string record;
    bool refused = false;
    if (!reader_.read_record(record, refused)) throw ModelError(path_ + ": the title line is missing");
    // The title is a raw record, so a CR LF line end can leave its CR behind. The text is cut at
    // the first CR, which keeps it out of the report's title line.
    if (const auto cr = record.find('\r'); cr != std::string::npos) record.erase(cr);
    return record;
  }

 private:
  std::string path_;
  // The reader is built on lines_, so lines_ must stay declared before it.
  recio::MemoryLines lines_;
  recio::ListReader reader_;
};

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ModelError(path + ": cannot open the deck");
  std::ostringstream bytes;
  // An empty file gives an empty string here, not an error; only a stream gone bad is reported.
  bytes << in.rdbuf();
  if (in.bad()) throw ModelError(path + ": cannot read the deck");
  return bytes.str();
}

}  // namespace

ReadDeck read_deck(const std::string& path) { return read_deck_bytes(path, file_bytes(path)); }

ReadDeck read_deck_bytes(const std::string& path, std::string bytes) {
  GroupReader reader(path, std::move(bytes));
  ReadDeck result;
  Deck& deck = result.deck;
  deck.title = reader.title();
  std::int32_t NEQ = 0, NROD = 0;
  reader.read("NEQ and NROD", {NEQ, NROD});
  deck.NEQ = NEQ;
  result.NROD = NROD;
  // The counts size the vectors below, so a negative or huge one must stop here. The counts are
  // kept in the result for the caller to report.
  if (NROD < 1 || NROD > MAX_MEMBERS || NEQ < 0 || NEQ > MAX_UNKNOWNS) {
    result.counts_only = true;
    return result;
  }
  const std::size_t n = static_cast<std::size_t>(NROD);
  // The deck stores a quantity for all rods before the next quantity begins, so whole columns are
  // read first and shared out to the rods afterwards.
  std::vector<float> E(n), A(n), G(n), L(n), angles(9 * n), sect(3 * n), loads(static_cast<std::size_t>(NEQ));
  reader.read("Young's moduli", recio::Vars().add(std::span<float>(E)));
  reader.read("section areas", recio::Vars().add(std::span<float>(A)));
  reader.read("shear moduli", recio::Vars().add(std::span<float>(G)));
  reader.read("rod lengths", recio::Vars().add(std::span<float>(L)));
  reader.read("axis angles", recio::Vars().add(std::span<float>(angles)));
  reader.read("section constants", recio::Vars().add(std::span<float>(sect)));
  deck.rods.resize(n);
  for (std::size_t r = 0; r < n; ++r) {
    DeckRod& rod = deck.rods[r];
    rod.E = E[r], rod.A = A[r], rod.G = G[r], rod.L = L[r];
    // Nine angles per rod lie in a row: for the third rod, r = 2, its fifth angle is at 9 * 2 + 4
    // = 22.
    for (int k = 0; k < 9; ++k) rod.angle[k] = angles[9 * r + k];
    for (int k = 0; k < 3; ++k) rod.sect[k] = sect[3 * r + k];
    // The codes are read as 16-bit integers and then widened, so they pass through the same range
    // as in deck_echo.cpp.
    std::array<std::int16_t, 12> codes{};
    reader.read("code numbers of rod " + std::to_string(r + 1),
                recio::Vars().add(std::span<std::int16_t>(codes)));
    for (int k = 0; k < 12; ++k) rod.codes[k] = codes[k];
  }
  // With no unknowns there are no loads to read, and the group is skipped.
  if (NEQ > 0) reader.read("load vector", recio::Vars().add(std::span<float>(loads)));
  deck.loads = loads;
  return result;
}

}  // namespace frame_model
