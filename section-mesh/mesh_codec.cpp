/*
 * Packs meshes, number lists and finished sections into strings of raw memory bytes and unpacks
 * them again. A list travels as its element count followed by its elements, and nothing in the
 * bytes names a field or its type, so each decoder must read in exactly the order and types its
 * encoder wrote. The decoders throw std::runtime_error when bytes run short or are left over, or
 * when a triangle refers to a node outside its list.
 */
#include "section-mesh/mesh_codec.h"

#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace section_mesh {
namespace {

class Writer {
 public:
  template <class T>
  void put(const T& v) {
    // Copying raw bytes is valid only for such types; one that owns memory would send a pointer
    // that means nothing to the reader.
    static_assert(std::is_trivially_copyable_v<T>);
    out_.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  template <class T>
  void put_all(const std::vector<T>& v) {
    put(v.size());
    out_.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
  }
  std::string done() { return std::move(out_); }

 private:
  std::string out_;
};

class Reader {
 public:
  // Keeps a reference, not a copy, so the string must outlive the Reader.
  explicit Reader(const std::string& in) : in_(in) {}
  template <class T>
  T get() {
    T v;
    take(&v, sizeof v);
    return v;
  }
  template <class T>
  std::vector<T> get_all() {
    const auto n = get<std::size_t>();
    // Checked before the vector is allocated, so a damaged count cannot ask for huge memory.
    // Dividing also avoids overflow in n * sizeof(T): with 40 bytes left and 16-byte elements, 40
    // / 16 = 2, so a count of 3 is refused.
    if (n > (in_.size() - at_) / sizeof(T)) broken();
    std::vector<T> v(n);
    take(v.data(), n * sizeof(T));
    return v;
  }
  void end() const {
    if (at_ != in_.size()) broken();
  }

 private:
  [[noreturn]] static void broken() { throw std::runtime_error("the mesher's answer is damaged"); }
  // An empty list has no storage to copy into (its data() may be null).
  void take(void* to, std::size_t n) {
    // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + n could.
    if (n > in_.size() - at_) broken();
    if (n == 0) return;
    std::memcpy(to, in_.data() + at_, n);
    at_ += n;
  }
  const std::string& in_;
  std::size_t at_ = 0;
};

void put_deck(Writer& w, const companion::Deck& d) {
  w.put_all(d.nodes);
  w.put_all(d.triangles);
  w.put_all(d.contour);
}

void require_nodes_known(const std::vector<companion::Triangle>& triangles, std::size_t nodes) {
  // The sign is tested before the cast, which would turn -1 into a huge number. With 4 nodes,
  // indices 0 to 3 pass.
  for (const companion::Triangle& t : triangles)
    for (int n : t)
      if (n < 0 || static_cast<std::size_t>(n) >= nodes) throw std::runtime_error("the mesher's answer is damaged");
}

companion::Deck get_deck(Reader& r) {
  companion::Deck d;
  d.nodes = r.get_all<companion::Point>();
  d.triangles = r.get_all<companion::Triangle>();
  d.contour = r.get_all<int>();
  require_nodes_known(d.triangles, d.nodes.size());
  return d;
}

}  // namespace

std::string mesh_bytes(const RawMesh& mesh) {
  Writer w;
  w.put_all(mesh.nodes);
  w.put_all(mesh.triangles);
  return w.done();
}

RawMesh mesh_from_bytes(const std::string& bytes) {
  Reader r(bytes);
  RawMesh m;
  m.nodes = r.get_all<Point>();
  m.triangles = r.get_all<companion::Triangle>();
  r.end();
  require_nodes_known(m.triangles, m.nodes.size());
  return m;
}

std::string numbers_bytes(const std::vector<double>& numbers) {
  Writer w;
  w.put_all(numbers);
  return w.done();
}

std::vector<double> numbers_from_bytes(const std::string& bytes) {
  Reader r(bytes);
  std::vector<double> v = r.get_all<double>();
  r.end();
  return v;
}

std::string section_bytes(const MeshedSection& s) {
  Writer w;
  put_deck(w, s.prepared.deck);
  w.put(s.prepared.jh);
  w.put(s.prepared.mm);
  w.put(s.prepared.mesher_jh);
  w.put(s.prepared.mesher_mm);
  w.put(s.j_mm4);
  w.put(s.meshes_made);
  // Sent as an int; section_from_bytes must read an int here too, or every later value shifts.
  w.put(static_cast<int>(s.refined_towards_corners));
  w.put(s.refined_j_mm4);
  return w.done();
}

MeshedSection section_from_bytes(const std::string& bytes) {
  Reader r(bytes);
  MeshedSection s;
  s.prepared.deck = get_deck(r);
  s.prepared.jh = r.get<int>();
  s.prepared.mm = r.get<long>();
  s.prepared.mesher_jh = r.get<int>();
  s.prepared.mesher_mm = r.get<long>();
  s.j_mm4 = r.get<double>();
  s.meshes_made = r.get<int>();
  s.refined_towards_corners = r.get<int>() != 0;
  s.refined_j_mm4 = r.get<double>();
  r.end();
  return s;
}

}  // namespace section_mesh
