/*
 * Maps a status of the reader to a phrase that a deck reader puts into its own message after the
 * name of the item.
 */
#include "companion/decks/read_status.h"

namespace companion {

std::string read_status_words(recio::ReadStatus status) {
  using recio::ReadStatus;
  switch (status) {
    case ReadStatus::ok: return "no error";
    // Here "it" is the group named just before, as in "load vector: the file ends inside it".
    case ReadStatus::end_of_file: return "the file ends inside it";
    case ReadStatus::read_refused: return "the system refused the read";
    case ReadStatus::invalid_integer: return "a value is not a whole number";
    case ReadStatus::integer_overflow: return "a whole number is out of range";
    case ReadStatus::invalid_real: return "a value is not a number";
    case ReadStatus::real_out_of_range: return "a number is beyond the 32-bit range";
    case ReadStatus::zero_repeat: return "a repeat count is 0";
    case ReadStatus::second_star: return "a value has a second '*'";
    case ReadStatus::quoted_value: return "a quoted or parenthesised value stands where a number is read";
  }
  // Reached only by a value that matches no case; without a default label a compiler can warn of
  // an enumerator left out.
  return "unknown read error";
}

}  // namespace companion
