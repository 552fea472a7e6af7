/*
 * Builds sections with one hole: the dimensions are checked, the outer boundary and the hole are
 * drawn about the origin, and the area and a reference torsion constant follow in closed form. The
 * two rectangular shapes share one tube builder and Bredt's formula, and differ in wall
 * thicknesses and corner radii. The checks must come first, as the formulas divide by the
 * thicknesses without testing them.
 */
#include "companion/shapes/hollow_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "companion/error.h"
#include "companion/shapes/shape_parts.h"

namespace companion {
namespace {

using Kind = OutlineEdge::Kind;
using namespace shape_parts;

// Four quarter arcs, as an outline's arc must stay below a half turn; the starts at 0, 90, 180 and
// 270 degrees run counter-clockwise.
Outline circle_outline(double r) {
  Outline o;
  for (const Point p : {Point{r, 0}, Point{0, r}, Point{-r, 0}, Point{0, -r}})
    o.edges.push_back({p, Kind::circle_arc, {0, 0}, {}});
  return o;
}

// The counter-clockwise corners of the rectangle 2 hy x 2 hz about the origin.
std::vector<Corner> rectangle_corners(double hy, double hz, double r) {
  return {{{-hy, -hz}, r}, {{hy, -hz}, r}, {{hy, hz}, r}, {{-hy, hz}, r}};
}

// The tube between two rectangles about the origin: the outer one's corners
// rounded by ro, the inner one's by ri; a sharp inner corner is re-entrant.
SectionGeometry rectangular_tube(std::string description, double hy, double hz, double iy, double iz,
                                 double ro, double ri, double thinnest) {
  // The hole's fillets go to a list that is dropped, so g.fillets and g.sharp_corners describe the
  // outer boundary alone.
  std::vector<Fillet> inner_fillets;
  const std::vector<Corner> inner = rectangle_corners(iy, iz, ri);
  SectionGeometry g = from_corners(std::move(description), rectangle_corners(hy, hz, ro), thinnest);
  g.holes.push_back(rounded_outline(inner, inner_fillets));
  // A rounded corner takes (1 - pi/4) r^2 off its rectangle.
  const double cut = 4.0 - std::numbers::pi;
  // Replaces the area set by from_corners, which leaves out the hole. A sharp 100 x 100 tube with
  // 10 mm walls gives 4 * 50 * 50 - 4 * 40 * 40 = 3600 mm^2.
  g.area = (4 * hy * hz - cut * ro * ro) - (4 * iy * iz - cut * ri * ri);
  // from_corners finds no re-entrant corner on the convex outer rectangle, so the hole's sharp
  // ones are added here.
  if (ri <= 0.0)
    for (const Corner& c : inner) g.reentrant_corners.push_back(c.p);
  return g;
}

}  // namespace

// For b = h = 90, both thicknesses 10 and rm = 0: am = 8100 and loop = 36, so Bredt's term is
// 7290000; own adds 120000, and J = 7410000 mm^4.
double bredt_torsion_constant(double b, double h, double tb, double th, double rm) {
  const double am = b * h - (4.0 - std::numbers::pi) * rm * rm;
  // A corner joins walls of two thicknesses and takes their mean.
  const double tc = (tb + th) / 2.0;
  // The mid-line's straight walls and its four quarter-circle corners.
  const double sb = b - 2 * rm, sh = h - 2 * rm, sc = 2 * std::numbers::pi * rm;
  const double loop = 2 * sb / tb + 2 * sh / th + sc / tc;
  const double own = (2 * sb * tb * tb * tb + 2 * sh * th * th * th + sc * tc * tc * tc) / 3.0;
  return 4.0 * am * am / loop + own;
}

SectionGeometry circular_hollow(double d, double t) {
  const std::string shape = "chs";
  require_positive(shape, "D", d);
  require_positive(shape, "T", t);
  require_less(shape, "2 T is not less than D", 2 * t, d, "the wall leaves no hole (use circle for a bar)");
  const double r = d / 2, ri = r - t;
  SectionGeometry g;
  g.description = "CHS " + number(d) + " x " + number(t) + " mm";
  g.outline = circle_outline(r);
  g.holes.push_back(circle_outline(ri));
  g.area = std::numbers::pi * (r * r - ri * ri);
  g.reference_j = std::numbers::pi * (std::pow(r, 4) - std::pow(ri, 4)) / 2.0;
  g.reference_basis = "pi (R^4 - r^4)/2";
  g.reference_is_exact = true;
  g.thinnest = t;
  return g;
}

SectionGeometry rectangular_hollow(double h, double b, double t, double ro, double ri) {
  const std::string shape = "rhs";
  require_positive(shape, "H", h);
  require_positive(shape, "B", b);
  require_positive(shape, "T", t);
  require_not_negative(shape, "RO", ro);
  require_not_negative(shape, "RI", ri);
  require_less(shape, "2 T is not less than B", 2 * t, b, "the walls leave no hole");
  require_less(shape, "2 T is not less than H", 2 * t, h, "the walls leave no hole");
  const double side = std::min(b, h);
  // Equality passes: the straight side between two arcs then has no length and rounded_outline
  // drops it. For 100 x 100 x 10, RO may reach 50 and RI 40.
  if (!(2 * ro <= side))
    throw Refusal(shape + ": RO = " + number(ro) + " mm is more than half the shorter side (" +
                  number(side / 2) + " mm)");
  if (!(2 * ri <= side - 2 * t))
    throw Refusal(shape + ": RI = " + number(ri) + " mm is more than half the hole's shorter side (" +
                  number(side / 2 - t) + " mm)");
  SectionGeometry g = rectangular_tube("RHS " + number(h) + " x " + number(b) + " x " + number(t) +
                                           ", corner radii " + number(ro) + " outside and " + number(ri) +
                                           " inside, mm",
                                       b / 2, h / 2, b / 2 - t, h / 2 - t, ro, ri, t);
  // The mid-line lies half a wall inside the outer face on each side, hence b - t and h - t, and
  // its corner radius is the mean of the two.
  g.reference_j = bredt_torsion_constant(b - t, h - t, t, t, (ro + ri) / 2.0);
  g.reference_basis = "thin-walled tube, Bredt's formula with the walls' own t^3 p/3";
  return g;
}

SectionGeometry welded_box(double h, double b, double tw, double tf) {
  const std::string shape = "box";
  require_profile(shape, {{"H", h}, {"B", b}, {"TW", tw}, {"TF", tf}}, 0.0);
  require_less(shape, "2 TW is not less than B", 2 * tw, b, "the webs leave no hole");
  require_less(shape, "2 TF is not less than H", 2 * tf, h, "the flanges leave no hole");
  SectionGeometry g =
      rectangular_tube("box " + number(h) + " x " + number(b) + ", webs " + number(tw) + ", flanges " +
                           number(tf) + " mm",
                       b / 2, h / 2, b / 2 - tw, h / 2 - tf, 0.0, 0.0, std::min(tw, tf));
  // The walls along Y are the flanges, so tf goes in as tb and tw as th; swapping them matters
  // whenever the two differ.
  g.reference_j = bredt_torsion_constant(b - tw, h - tf, tf, tw, 0.0);
  g.reference_basis = "thin-walled box, Bredt's formula with the walls' own t^3 s/3";
  return g;
}

}  // namespace companion
