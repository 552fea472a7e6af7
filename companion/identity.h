// The identity of a set of outputs: SHA-256 digests, in 64 lowercase
// hexadecimal digits, of what made them (a deck's bytes, a report's, the
// options that scaled the results). Every file of a set carries it, so that
// a set whose files came from different runs is told apart from a whole one.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace companion {

// The SHA-256 of the bytes, as `sha256sum` prints it for a file of them.
std::string sha256_hex(std::string_view bytes);

// The SHA-256 of the parts' own digests, each on a line: ("ab", "c") and
// ("a", "bc") differ.
std::string content_identity(std::initializer_list<std::string_view> parts);

}  // namespace companion
