// Text from the user's files and command line as a message shows it: on one
// line and with nothing hidden. Control bytes (line ends, NUL, escape, DEL),
// bytes that are not UTF-8, and the invisible characters that change how a
// line reads (a byte-order mark, zero-width characters, line separators,
// marks that reverse the direction of the text) are written as \xNN, one per
// byte, as the solvers write control bytes; every other character stays as
// it is. A backslash stays too, so that showing shown text changes nothing.
#pragma once
#include <string>
#include <string_view>

namespace companion {

std::string printable(std::string_view text);

}  // namespace companion
