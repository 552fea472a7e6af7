// Numbered pictures of the visual page and their index.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "plotter/gfx.h"

namespace gfx {

namespace {

// Each save writes one numbered PNG and appends its line to the index; once ok_ is false, no later
// save sets it back.
std::string three_digits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return buf;
}

}  // namespace

Shots::Shots(std::string dir) : dir_(std::move(dir)) {
  std::error_code ec;
  // Passing ec keeps a failure from throwing; without the directory the index cannot open, which
  // clears ok_.
  std::filesystem::create_directories(dir_, ec);
  std::ofstream index(dir_ + "/index.txt", std::ios::trunc);
  ok_ = static_cast<bool>(index);
}

void Shots::save(const Image& visual, std::string_view event) {
  const std::string number = three_digits(++count_);
  if (!write_png(dir_ + "/" + number + ".png", visual)) ok_ = false;
  std::ofstream index(dir_ + "/index.txt", std::ios::app);
  index << number << ' ' << event << '\n';
  if (!index) ok_ = false;
}

}  // namespace gfx
