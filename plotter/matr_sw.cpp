// The link matrix of the mesh: every edge once, stored at its lower-numbered
// node, with the one or two elements that own it.
#include <vector>

#include "plotter/matr_sw.h"
#include "plotter/model.h"

namespace plotter {

namespace {

// For each node, the elements that hold it, in increasing number, each once.
// Scanning only these gives the same order of links as scanning every
// element for every node.
std::vector<std::vector<int16>> elements_of_nodes(const Model& m) {
  std::vector<std::vector<int16>> owners(static_cast<std::size_t>(m.NY) + 1);
  for (int j = 1; j <= m.NK; ++j) {
    for (int k = 0; k < 3; ++k) {
      const int node = m.IT[k][j];
      auto& list = owners[node];
      if (list.empty() || list.back() != j) list.push_back(static_cast<int16>(j));
    }
  }
  return owners;
}

// Calls visit(n, j) for every corner node n > i of every element j that
// holds node i: elements in increasing number, then the corner slots k
// where node i stands, then the corner slots l of the other nodes.
template <typename Visit>
void for_each_higher_corner(const Model& m, const std::vector<int16>& elements, int i, Visit visit) {
  for (int j : elements)
    for (int k = 0; k < 3; ++k)
      if (m.IT[k][j] == i)
        for (int l = 0; l < 3; ++l)
          if (const int n = m.IT[l][j]; n > i) visit(n, j);
}

// Pass 1: Nlin[i] = number of distinct higher-numbered neighbours of node i.
bool count_links(Model& m, const std::vector<std::vector<int16>>& owners, int& crowded) {
  int16 mas[kScratchNodes];
  for (int i = 1; i <= m.NY - 1; ++i) {
    int length = 0;
    bool full = false;
    for_each_higher_corner(m, owners[i], i, [&](int n, int) {
      int q;
      if (poisk(n, length, mas, q)) return;
      if (length == kScratchNodes) {
        full = true;
        return;
      }
      mas[length++] = static_cast<int16>(n);
    });
    if (full) {
      crowded = i;
      return false;
    }
    m.Nlin[i] = static_cast<int16>(length);
  }
  return true;
}

// Pass 2: MS[0] = higher end, MS[1] = first owner, MS[2] = further owner
// (the last one met when more than two claim the edge), 0 for a boundary edge.
void fill_links(Model& m, const std::vector<std::vector<int16>>& owners) {
  int16 mas[kScratchNodes];
  int start = 0;  // s(i) = Nlin[1] + ... + Nlin[i-1]
  for (int i = 1; i <= m.NY - 1; ++i) {
    if (m.Nlin[i] != 0) {
      int length = 0;
      for_each_higher_corner(m, owners[i], i, [&](int n, int j) {
        int q;
        if (poisk(n, length, mas, q)) {
          m.MS[2][start + q] = static_cast<int16>(j);
          return;
        }
        m.MS[0][start + length] = static_cast<int16>(n);
        m.MS[1][start + length] = static_cast<int16>(j);
        m.MS[2][start + length] = 0;
        mas[length++] = static_cast<int16>(n);
      });
    }
    start += m.Nlin[i];
  }
}

}  // namespace

int isum(int a, int b, const int16* c) {
  int sum = 0;
  for (int k = a; k <= b; ++k) sum += c[k];
  return sum;
}

int poisk(int p, int n, const int16* a, int& i) {
  for (i = 0; i < n; ++i)
    if (a[i] == p) return 1;
  return 0;
}

bool matr_sw(Model& m, int& crowded) {
  const auto owners = elements_of_nodes(m);
  if (!count_links(m, owners, crowded)) return false;
  const int NL = isum(1, m.NY - 1, m.Nlin.data());
  for (auto& column : m.MS) column.assign(NL, 0);
  fill_links(m, owners);
  for (auto& corner : m.IT) std::vector<int16>().swap(corner);
  return true;
}

}  // namespace plotter
