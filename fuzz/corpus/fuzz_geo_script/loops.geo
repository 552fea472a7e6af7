/* a polygon of 24 points on a circle, from a loop */
n = 24; r = 20;
For i In {0:n-1}
  Point(i + 1) = {r * Cos(2 * Pi * i / n), r * Sin(2 * Pi * i / n), 0};
EndFor
For i In {1:n}
  Line(i) = {i, i % n + 1};
EndFor
l[] = {1:n};
Curve Loop(1) = {l[]}; Plane Surface(1) = {1};
MeshSize {1:n} = 0.5 * r / n; c = #l[] + l[2] ^ 2 > 3 ? Sqrt[2] : Hypot(3, 4);
