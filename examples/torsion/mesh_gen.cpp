// Writes a torsion input file (VORLP1.DAT) for a meshed cross-section to
// standard output:
//   mesh_gen rect W H NY NZ   rectangle W x H mm, NY x NZ cells, two triangles each
//   mesh_gen circle R NR      solid circle of radius R mm, NR rings of triangles
// Nodes are numbered in order of rising Z, then Y, so that the node numbers
// within one triangle stay close and the band of the matrix narrow.
// Build: g++ -std=c++20 -O2 -o mesh_gen examples/torsion/mesh_gen.cpp
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Mesh {
  std::vector<std::array<double, 2>> nodes;   // (y, z) in mm
  std::vector<std::array<int, 3>> triangles;  // 0-based, counter-clockwise
  std::vector<int> contour;
};

int add_node(Mesh& m, double y, double z) {
  m.nodes.push_back({y, z});
  return static_cast<int>(m.nodes.size()) - 1;
}

// Cells split by alternating diagonals, so the mesh has no preferred direction.
Mesh rectangle(double W, double H, int ny, int nz) {
  Mesh m;
  auto id = [&](int i, int j) { return j * (ny + 1) + i; };
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= ny; ++i) {
      add_node(m, W * i / ny - W / 2, H * j / nz - H / 2);
      if (i == 0 || j == 0 || i == ny || j == nz) m.contour.push_back(id(i, j));
    }
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < ny; ++i) {
      const int a = id(i, j), b = id(i + 1, j), c = id(i + 1, j + 1), d = id(i, j + 1);
      if ((i + j) % 2 == 0) {
        m.triangles.push_back({a, b, c});
        m.triangles.push_back({a, c, d});
      } else {
        m.triangles.push_back({a, b, d});
        m.triangles.push_back({b, c, d});
      }
    }
  return m;
}

// Ring k (1..NR) holds 6k nodes; the triangles between two rings follow the
// angle around the centre.
Mesh circle(double R, int nr) {
  Mesh m;
  std::vector<std::vector<int>> rings = {{add_node(m, 0, 0)}};
  const double pi = std::acos(-1.0);
  for (int k = 1; k <= nr; ++k) {
    std::vector<int> ring;
    for (int s = 0; s < 6 * k; ++s) {
      const double angle = 2 * pi * s / (6 * k);
      ring.push_back(add_node(m, R * k / nr * std::cos(angle), R * k / nr * std::sin(angle)));
    }
    rings.push_back(ring);
  }
  m.contour = rings.back();
  for (int k = 1; k <= nr; ++k) {
    const std::vector<int>& inner = rings[k - 1];
    const std::vector<int>& outer = rings[k];
    const int n_in = static_cast<int>(inner.size()), n_out = static_cast<int>(outer.size());
    // Walk both rings by angle: always advance the ring whose next node
    // comes first, forming one triangle per step.
    int i = 0, o = 0;
    while (i < (k == 1 ? 0 : n_in) || o < n_out) {
      const double next_in = k == 1 ? 2.0 : static_cast<double>(i + 1) / n_in;
      const double next_out = static_cast<double>(o + 1) / n_out;
      const int a = inner[i % n_in], b = outer[o % n_out];
      if (next_out <= next_in) {
        m.triangles.push_back({a, b, outer[(o + 1) % n_out]});
        ++o;
      } else {
        m.triangles.push_back({a, b, inner[(i + 1) % n_in]});
        ++i;
      }
    }
  }
  return m;
}

// Renumbers the nodes by rising z, then y.
void number_by_height(Mesh& m) {
  std::vector<int> order(m.nodes.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const double za = std::round(m.nodes[a][1] * 1e6), zb = std::round(m.nodes[b][1] * 1e6);
    return za != zb ? za < zb : m.nodes[a][0] < m.nodes[b][0];
  });
  std::vector<int> number(order.size());
  std::vector<std::array<double, 2>> nodes(order.size());
  for (std::size_t n = 0; n < order.size(); ++n) {
    number[order[n]] = static_cast<int>(n);
    nodes[n] = m.nodes[order[n]];
  }
  m.nodes = nodes;
  for (auto& t : m.triangles)
    for (int& n : t) n = number[n];
  for (int& n : m.contour) n = number[n];
  std::sort(m.contour.begin(), m.contour.end());
}

void print_list(const std::vector<std::string>& items) {
  for (std::size_t n = 0; n < items.size(); ++n)
    std::printf("%s%s", items[n].c_str(), (n + 1) % 10 == 0 || n + 1 == items.size() ? "\n" : " ");
}

void write(const Mesh& m) {
  std::printf("%zu %zu\n", m.nodes.size(), m.triangles.size());
  for (int axis = 0; axis < 2; ++axis) {
    std::vector<std::string> values;
    char text[32];
    for (const auto& p : m.nodes) {
      std::snprintf(text, sizeof text, "%.4f", std::fabs(p[axis]) < 5e-5 ? 0.0 : p[axis]);
      values.push_back(text);
    }
    print_list(values);
  }
  for (const auto& t : m.triangles) std::printf("%d %d %d\n", t[0] + 1, t[1] + 1, t[2] + 1);
  std::printf("%zu\n", m.contour.size());
  std::vector<std::string> contour;
  for (int n : m.contour) contour.push_back(std::to_string(n + 1));
  print_list(contour);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "";
  Mesh m;
  if (kind == "rect" && argc == 6) {
    m = rectangle(std::atof(argv[2]), std::atof(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  } else if (kind == "circle" && argc == 4) {
    m = circle(std::atof(argv[2]), std::atoi(argv[3]));
  } else {
    std::fprintf(stderr, "usage: mesh_gen rect W H NY NZ | mesh_gen circle R NR\n");
    return 2;
  }
  number_by_height(m);
  write(m);
  return 0;
}
