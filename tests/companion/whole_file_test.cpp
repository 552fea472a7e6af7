// The bounded whole-file reader: a file within the bound reads whole; a larger
// one, a device that never ends and a FIFO that streams past the bound are
// refused with the file's name and the bound, without holding more than it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "companion/error.h"
#include "companion/io/whole_file.h"
#include "tests/run_child.h"

namespace companion {
namespace {

namespace fs = std::filesystem;
using testutil::ScratchDir;

std::string refusal_of(const fs::path& path, std::size_t limit) {
  try {
    read_whole_file(path, {}, limit);
  } catch (const Refusal& e) {
    return e.what();
  }
  return "read";
}

std::string too_large(const fs::path& path, std::size_t limit) {
  return path.string() + ": larger than " + std::to_string(limit) + " bytes, more than this program reads";
}

TEST(WholeFile, a_file_of_exactly_the_bound_reads_whole_and_one_byte_more_is_refused) {
  const ScratchDir dir;
  dir.write("at.txt", std::string(1000, 'x'));
  dir.write("over.txt", std::string(1001, 'x'));
  EXPECT_EQ(read_whole_file(dir / "at.txt", {}, 1000), std::string(1000, 'x'));
  EXPECT_EQ(refusal_of(dir / "over.txt", 1000), too_large(dir / "over.txt", 1000));
}

// A sparse file of 64 GiB: refused by its size, before a byte is read.
TEST(WholeFile, a_huge_file_is_refused_by_its_size) {
  const ScratchDir dir;
  { std::ofstream(dir / "huge.dat"); }
  fs::resize_file(dir / "huge.dat", std::uintmax_t{64} << 30);
  EXPECT_EQ(refusal_of(dir / "huge.dat", kInputBytesLimit), too_large(dir / "huge.dat", kInputBytesLimit));
}

TEST(WholeFile, a_device_without_end_is_refused_at_the_bound) {
  EXPECT_EQ(refusal_of("/dev/zero", 1 << 20), too_large("/dev/zero", 1 << 20));
}

// The writer streams 4 MiB into the FIFO; the reader stops after 1 MiB and
// one piece more, and the writer then meets a closed pipe (its SIGPIPE held
// back in its own thread).
TEST(WholeFile, a_fifo_streaming_past_the_bound_is_refused) {
  const ScratchDir dir;
  const fs::path fifo = dir / "stream";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&fifo] {
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    const std::string block(1 << 16, 'a');
    for (int k = 0; k < 64; ++k)
      if (::write(fd, block.data(), block.size()) < 0) break;
    ::close(fd);
  });
  EXPECT_EQ(refusal_of(fifo, 1 << 20), too_large(fifo, 1 << 20));
  writer.join();
}

TEST(WholeFile, a_missing_file_and_a_folder_are_named_in_the_callers_words) {
  const ScratchDir dir;
  try {
    read_whole_file(dir / "model.toml", {"cannot open the model file", "cannot read the model file"});
    FAIL() << "read";
  } catch (const Refusal& e) {
    EXPECT_EQ(std::string(e.what()), (dir / "model.toml").string() + ": cannot open the model file");
  }
  try {
    read_whole_file(dir.path());
    FAIL() << "read";
  } catch (const Refusal& e) {
    EXPECT_EQ(std::string(e.what()), dir.path().string() + ": cannot be read (Is a directory)");
  }
}

}  // namespace
}  // namespace companion
