#include "companion/decks/frame_deck.h"

#include <charconv>
#include <cmath>

#include "recio/held_traps.h"

namespace companion {
namespace {

constexpr const char* LINE_END = "\r\n";
constexpr int VALUES_PER_LINE = 6;

std::string number_text(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

// One group: the values, VALUES_PER_LINE to a line.
template <class Values, class Text>
void write_group(std::string& out, const Values& values, Text text, int per_line = VALUES_PER_LINE) {
  int on_line = 0;
  for (const auto& value : values) {
    if (on_line == per_line) out += LINE_END, on_line = 0;
    if (on_line > 0) out += ' ';
    out += text(value);
    ++on_line;
  }
  out += LINE_END;
}

}  // namespace

std::string frame_deck_text(const FrameDeck& deck) {
  std::string out = deck.title + LINE_END;
  out += std::to_string(deck.NEQ) + " " + std::to_string(deck.rods.size()) + LINE_END;
  std::vector<float> column;
  for (float FrameRod::*field : {&FrameRod::E, &FrameRod::A, &FrameRod::G, &FrameRod::L}) {
    column.clear();
    for (const FrameRod& rod : deck.rods) column.push_back(rod.*field);
    write_group(out, column, number_text);
  }
  column.clear();
  for (const FrameRod& rod : deck.rods) column.insert(column.end(), rod.angle.begin(), rod.angle.end());
  write_group(out, column, number_text, 9);
  column.clear();
  for (const FrameRod& rod : deck.rods) column.insert(column.end(), rod.sect.begin(), rod.sect.end());
  write_group(out, column, number_text, 9);
  for (const FrameRod& rod : deck.rods)
    write_group(
        out, rod.codes, [](int code) { return std::to_string(code); }, 12);
  write_group(out, deck.loads, number_text);
  return out;
}

DeckRecords frame_deck_records(std::string_view deck_bytes) { return frame::deck_records(deck_bytes); }

// With every floating-point trap masked for the call, whatever the caller
// (or a program run before it) left switched on: the engines of this
// process run with the traps off, and frame's single precision must not
// trap where they would not.
DeckSolution frame_deck_solution(std::string_view deck_bytes) {
  const recio::HeldTraps held;
  return frame::solve_deck(deck_bytes);
}

float frame_radians(float degrees) { return frame::degrees_to_radians(degrees); }

float frame_cosine(float degrees) {
  return static_cast<float>(std::cos(static_cast<double>(frame::degrees_to_radians(degrees))));
}

}  // namespace companion
