// Work in parts made on several threads and used in order: make(k) for
// k = 0 .. n − 1 runs on up to `threads` threads at a time, use(k, part)
// on the calling thread in the order of k, each part as soon as it and
// those before it are made. What make throws comes out of the use of its
// part. make must not change what another call reads.
#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <future>
#include <thread>

namespace frame_model {

// Threads for the parts of an output: the processors, at most four (each
// part is independent, so more would only crowd a shared machine).
inline unsigned output_threads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

template <typename Make, typename Use>
void in_order(std::size_t n, unsigned threads, Make make, Use use) {
  using Part = decltype(make(std::size_t{0}));
  std::deque<std::future<Part>> running;
  std::size_t next = 0;
  for (std::size_t k = 0; k < n; ++k) {
    while (next < n && running.size() < std::max(threads, 1u))
      running.push_back(std::async(std::launch::async, make, next++));
    Part part = running.front().get();
    running.pop_front();
    use(k, std::move(part));
  }
}

}  // namespace frame_model
