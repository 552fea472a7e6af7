/*
 * Gathers characters in a fixed buffer that drain() writes out whenever it fills, is synced or is
 * destroyed; the first error sticks, and later drains write nothing.
 */
#include "companion/io/standard_output.h"

#include <unistd.h>

#include <cerrno>

namespace companion {

bool DescriptorBuffer::drain() {
  const char* at = pbase();
  while (error_ == 0 && at < pptr()) {
    const ssize_t put = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) error_ = errno;
    if (put == 0) error_ = EIO;  // a write that takes nothing would never end
    if (put > 0) at += put;
  }
  // Emptied after a failure too, so overflow() finds room for its character after a good drain.
  setp(buffer_, buffer_ + sizeof buffer_);
  return error_ == 0;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int DescriptorBuffer::sync() { return drain() ? 0 : -1; }

}  // namespace companion
