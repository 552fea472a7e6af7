// The headless back end: pictures stay in memory, keys come from the script
// and then Enter for ever, so a scripted run always reaches its end.
#include "plotter/gfx.h"

namespace gfx {

namespace {

constexpr int kEnter = 13;

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(std::string keys) : keys_(std::move(keys)) {}

  bool open(std::string& /*reason*/) override { return true; }
  void present(const Image& /*visual*/) override {}
  bool key_waiting() override { return true; }
  int read_key() override {
    if (next_ >= keys_.size()) return kEnter;
    return static_cast<unsigned char>(keys_[next_++]);
  }
  void close() override {}

 private:
  std::string keys_;
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(std::string scripted_keys) {
  return std::make_unique<HeadlessBackend>(std::move(scripted_keys));
}

}  // namespace gfx
