// Standard output as the companion programs write it: through a buffer of
// their own that writes to descriptor 1 and keeps the reason of the first
// write the system refused (a pipe whose reader has gone, a full disk, the
// file-size limit), so that the program can say it instead of losing it.
// After a refusal everything more is dropped and the stream reports failure.
#pragma once
#include <streambuf>
#include <string>

namespace companion {

class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~DescriptorBuffer() override { sync(); }
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  // The error number of the first refused write, or 0.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();
  int fd_;
  int error_ = 0;
  char buffer_[1 << 14];
};

}  // namespace companion
