// Connectivity: the links of the mesh from its elements.
#pragma once
#include "plotter/model.h"

namespace plotter {

int isum(int a, int b, const int16* c);
int poisk(int p, int n, const int16* a, int& i);
// Builds Nlin and MS from IT, then releases IT. False, with that node in
// `crowded`, when a node has more higher-numbered neighbours than the
// scratch list holds (kScratchNodes).
inline constexpr int kScratchNodes = 100;
bool matr_sw(Model& m, int& crowded);

}  // namespace plotter
