// Room in a vector for a run of elements about to be appended.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace recio {

// One allocation for the whole run instead of a doubling per power of two;
// the capacity still at least doubles, so runs appended one after another
// stay linear.
template <typename T>
void make_room(std::vector<T>& v, std::size_t more) {
  if (v.capacity() - v.size() >= more) return;
  v.reserve(std::max(v.size() + more, 2 * v.capacity()));
}

}  // namespace recio
