// A FIFO fed from a thread with a head, a long run of one filler byte and a
// tail, for inputs that stream past any bound; and SIGPIPE ignored for a
// scope, so that a writer whose reader went away gets an error instead.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

namespace hostile {

// Feeds a FIFO from a thread: the writer gives up when the reader goes away
// (SIGPIPE ignored for the test's duration) or the deadline passes.
class FifoWriter {
 public:
  FifoWriter(const std::filesystem::path& fifo, std::string head, std::size_t filler_bytes, char filler,
             std::string tail)
      : thread_([=, this] { feed(fifo, head, filler_bytes, filler, tail); }) {}
  ~FifoWriter() {
    stop_ = true;
    thread_.join();
  }
  std::size_t written() const { return written_; }

 private:
  void feed(const std::filesystem::path& fifo, const std::string& head, std::size_t filler_bytes, char filler,
            const std::string& tail) {
    int fd = -1;
    while (fd < 0 && !stop_) {
      fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, 0);
    const std::string block(1 << 16, filler);
    bool ok = put(fd, head);
    for (std::size_t left = filler_bytes; ok && left > 0 && !stop_;) {
      const std::size_t n = std::min(left, block.size());
      ok = put(fd, std::string_view(block).substr(0, n));
      left -= n;
    }
    if (ok) put(fd, tail);
    ::close(fd);
  }
  bool put(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
      written_ += static_cast<std::size_t>(n);
    }
    return true;
  }
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> written_{0};
  std::thread thread_;
};

class IgnoringSigpipe {
 public:
  IgnoringSigpipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~IgnoringSigpipe() { sigaction(SIGPIPE, &saved_, nullptr); }

 private:
  struct sigaction saved_ {};
};

}  // namespace hostile
