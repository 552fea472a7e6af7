/*
 * Turns dimensions or a list of points into a SectionGeometry. Builders refuse bad input first;
 * those with straight sides then list their corners counter-clockwise for from_corners, which
 * rounds them and fills in the area, the reentrant corners and the thinnest part, while the circle
 * and the ellipse write their arcs directly. A reference torsion constant is added where there is
 * one: a series or closed formula marked exact, or a wall-by-wall estimate. The counter-clockwise
 * order matters throughout, since a clockwise turn is what marks a corner as reentrant.
 */
#include "companion/shapes/shapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <sstream>
#include <utility>

#include "companion/error.h"

namespace companion {
namespace {

using Kind = OutlineEdge::Kind;

// Default stream formatting keeps six significant digits: 12.5 gives "12.5", 1234567 gives
// "1.23457e+06". Used for messages and descriptions, not for values that are computed with.
std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The solver holds coordinates as 32-bit reals and forms areas and their
// products from them: lengths beyond these bounds would overflow or vanish.
constexpr double kShortest = 1e-3;  // mm
constexpr double kLongest = 1e5;    // mm

void require_in_range(const std::string& shape, const char* name, double v) {
  if (v < kShortest || v > kLongest)
    throw Refusal(shape + ": " + name + " = " + number(v) + " mm is outside " + number(kShortest) + " to " +
                  number(kLongest) + " mm, the lengths the solver's 32-bit reals can carry");
}

void require_positive(const std::string& shape, const char* name, double v) {
  // Written as !(v > 0) rather than v <= 0 so that NaN, which fails every comparison, is refused
  // here too. Infinity passes the first test and is caught by the second.
  if (!(v > 0.0) || !std::isfinite(v))
    throw Refusal(shape + ": " + name + " must be a positive length in mm (got " + number(v) + ")");
  require_in_range(shape, name, v);
}

void require_not_negative(const std::string& shape, const char* name, double v) {
  if (!(v >= 0.0) || !std::isfinite(v))
    throw Refusal(shape + ": " + name + " must be zero or a positive length in mm (got " + number(v) + ")");
  // Zero means the feature is absent, so it skips the lower bound that would otherwise refuse it.
  if (v > 0.0) require_in_range(shape, name, v);
}

// H, B and the thicknesses positive; the radius zero or positive.
void require_profile(const std::string& shape, std::initializer_list<std::pair<const char*, double>> lengths,
                     double r) {
  for (const auto& [name, v] : lengths) require_positive(shape, name, v);
  require_not_negative(shape, "R", r);
}

void require_less(const std::string& shape, const std::string& what, double small, double large,
                  const std::string& why) {
  if (!(small < large))
    throw Refusal(shape + ": " + what + " (" + number(small) + " >= " + number(large) + "): " + why);
}

// A corner of a straight-sided outline, rounded with radius r (0: sharp).
struct Corner {
  Point p;
  double r = 0.0;
};

// Positive when w turns counter-clockwise from u, negative when clockwise, zero when they are
// parallel; with unit vectors it is the sine of the turn.
double cross(const Point& u, const Point& w) { return u.y * w.z - u.z * w.y; }
// The direction from a to b. The points must differ: equal ones divide zero by zero and give NaN,
// so neighbouring corners have to be distinct before an outline is built.
Point unit(const Point& a, const Point& b) {
  const double l = std::hypot(b.y - a.y, b.z - a.z);
  return {(b.y - a.y) / l, (b.z - a.z) / l};
}

// A rounded corner becomes a circle arc tangent to both sides, set back from
// the corner by r tan(turn/2); the centre lies on the inner side of the turn.
Fillet fillet_at(const Point& prev, const Corner& c, const Point& next) {
  const Point u = unit(prev, c.p), w = unit(c.p, next);
  // The clamp keeps rounding from pushing the dot product just past 1 or -1, where acos gives NaN.
  const double turn = std::acos(std::clamp(u.y * w.y + u.z * w.z, -1.0, 1.0));
  const double setback = c.r * std::tan(turn / 2.0);
  const Point t1{c.p.y - u.y * setback, c.p.z - u.z * setback};
  const Point t2{c.p.y + w.y * setback, c.p.z + w.z * setback};
  // A corner at (5, -40) with r 10, reached along (-1, 0) and left along (0, 1), has cross -1 and
  // a turn of 90 degrees. The set-back is 10, the tangent points are (15, -40) and (5, -30), and
  // side -1 puts the centre at (15, -30).
  const double side = cross(u, w) < 0 ? -1.0 : 1.0;
  return {c.p, t1, t2, {t1.y - side * u.z * c.r, t1.z + side * u.y * c.r}};
}

// The outline of a counter-clockwise polygon whose corners may be rounded.
Outline rounded_outline(const std::vector<Corner>& corners, std::vector<Fillet>& fillets) {
  Outline o;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Corner& c = corners[i];
    if (c.r <= 0.0) {
      o.edges.push_back({c.p, Kind::line, {}, {}});
      continue;
    }
    // Adding n - 1 instead of subtracting 1 keeps the unsigned index from wrapping at i = 0. The
    // neighbours are the unrounded corners, so one fillet does not depend on another.
    const Fillet f = fillet_at(corners[(i + n - 1) % n].p, c, corners[(i + 1) % n].p);
    fillets.push_back(f);
    o.edges.push_back({f.t1, Kind::circle_arc, f.centre, {}});
    o.edges.push_back({f.t2, Kind::line, {}, {}});
  }
  // A side used up by two set-backs leaves a zero-length line: drop it.
  std::vector<OutlineEdge> kept;
  for (std::size_t i = 0; i < o.edges.size(); ++i) {
    const OutlineEdge& e = o.edges[i];
    // An edge stores only its start; its end is the start of the next edge, the last one closing
    // on the first. Dropping a line therefore moves the end of the edge before it by less than
    // 1e-9 mm, and the outline stays closed.
    const Point& to = o.edges[(i + 1) % o.edges.size()].from;
    if (e.kind == Kind::line && std::hypot(to.y - e.from.y, to.z - e.from.z) < 1e-9) continue;
    kept.push_back(e);
  }
  o.edges = kept;
  return o;
}

std::vector<Point> reentrant(const std::vector<Corner>& corners) {
  std::vector<Point> out;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point u = unit(corners[(i + n - 1) % n].p, corners[i].p);
    const Point w = unit(corners[i].p, corners[(i + 1) % n].p);
    // Corners where the outline runs straight on give zero and are not counted. An I-section
    // yields its four web roots, at their unrounded positions.
    if (cross(u, w) < 0) out.push_back(corners[i].p);
  }
  return out;
}

SectionGeometry from_corners(std::string description, const std::vector<Corner>& corners, double thinnest) {
  SectionGeometry g;
  g.description = std::move(description);
  // Fills g.fillets as well as returning the outline, so both describe the same rounding.
  g.outline = rounded_outline(corners, g.fillets);
  // Takes every corner, including those that were rounded, at its position before rounding.
  for (const Corner& c : corners) g.sharp_corners.push_back(c.p);
  g.area = outline_area(g.outline);
  g.reentrant_corners = reentrant(corners);
  g.thinnest = thinnest;
  return g;
}

// Open thin-walled parts: J ~ sum of b t^3 / 3 over the walls.
void thin_walled_reference(SectionGeometry& g, double sum_bt3) {
  g.reference_j = sum_bt3 / 3.0;
  g.reference_basis = "thin-walled estimate, sum of b t^3/3, fillets left out";
}

}  // namespace

double rectangle_torsion_constant(double b, double h) {
  // The series needs the longer side as a, so the two arguments may come in either order.
  const double a = std::max(b, h), c = std::min(b, h);
  double sum = 0.0;
  // Terms fall as 1/n^5, so the hundred odd values up to 199 are ample. For a unit square the sum
  // is about 0.9217 and the constant about 0.1406.
  for (int n = 1; n < 200; n += 2) sum += std::tanh(n * std::numbers::pi * a / (2 * c)) / std::pow(n, 5);
  return a * c * c * c / 3.0 * (1.0 - 192.0 / std::pow(std::numbers::pi, 5) * (c / a) * sum);
}

SectionGeometry rectangle(double b, double h) {
  require_positive("rect", "B", b);
  require_positive("rect", "H", h);
  SectionGeometry g = from_corners(
      "rect " + number(b) + " x " + number(h) + " mm",
      {{{-b / 2, -h / 2}}, {{b / 2, -h / 2}}, {{b / 2, h / 2}}, {{-b / 2, h / 2}}}, std::min(b, h));
  // The product of the sides replaces the area that from_corners took from the outline.
  g.area = b * h;
  g.reference_j = rectangle_torsion_constant(b, h);
  g.reference_basis = "Saint-Venant series";
  g.reference_is_exact = true;
  return g;
}

SectionGeometry circle(double d) {
  require_positive("circle", "D", d);
  const double r = d / 2;
  SectionGeometry g;
  g.description = "circle D " + number(d) + " mm";
  // Four quarter arcs, counter-clockwise from the positive Y axis, each ending where the next
  // begins.
  for (const Point p : {Point{r, 0}, Point{0, r}, Point{-r, 0}, Point{0, -r}})
    g.outline.edges.push_back({p, Kind::circle_arc, {0, 0}, {}});
  g.area = std::numbers::pi * r * r;
  g.reference_j = std::numbers::pi * std::pow(d, 4) / 32.0;
  g.reference_basis = "pi D^4/32";
  g.reference_is_exact = true;
  g.thinnest = d;
  return g;
}

SectionGeometry ellipse(double a, double b) {
  require_positive("ellipse", "A", a);
  require_positive("ellipse", "B", b);
  SectionGeometry g;
  g.description = "ellipse semi-axes " + number(a) + " x " + number(b) + " mm";
  // A point on the longer semi-axis, which each arc carries along with its centre: A 3 and B 5
  // give (0, 5). Equal axes take the one along Y.
  const Point major = a >= b ? Point{a, 0} : Point{0, b};
  for (const Point p : {Point{a, 0}, Point{0, b}, Point{-a, 0}, Point{0, -b}})
    g.outline.edges.push_back({p, Kind::ellipse_arc, {0, 0}, major});
  g.area = std::numbers::pi * a * b;
  g.reference_j = std::numbers::pi * std::pow(a, 3) * std::pow(b, 3) / (a * a + b * b);
  g.reference_basis = "pi a^3 b^3/(a^2+b^2)";
  g.reference_is_exact = true;
  g.thinnest = 2 * std::min(a, b);
  return g;
}

SectionGeometry equilateral_triangle(double s) {
  require_positive("triangle", "S", s);
  // The height of the triangle. Putting the base at -h/3 and the apex at 2h/3 places the centroid
  // at the origin; h is also the least width, hence the thinnest.
  const double h = s * std::sqrt(3.0) / 2;
  SectionGeometry g = from_corners("triangle side " + number(s) + " mm",
                                   {{{-s / 2, -h / 3}}, {{s / 2, -h / 3}}, {{0, 2 * h / 3}}}, h);
  g.area = s * h / 2;
  g.reference_j = std::sqrt(3.0) * std::pow(s, 4) / 80.0;
  g.reference_basis = "sqrt(3) s^4/80";
  g.reference_is_exact = true;
  return g;
}

SectionGeometry i_section(double h, double b, double tw, double tf, double r) {
  const std::string shape = "I";
  require_profile(shape, {{"H", h}, {"B", b}, {"TW", tw}, {"TF", tf}}, r);
  // Each underside of the flange must be longer than one set-back, and each web face longer than
  // two. Otherwise tangent points would pass each other and the outline would overlap itself.
  require_less(shape, "TW + 2 R is not less than B", tw + 2 * r, b,
               "the web and its fillets must fit inside the flange");
  require_less(shape, "2 TF + 2 R is not less than H", 2 * tf + 2 * r, h,
               "the flanges and fillets leave no web");
  // zi is the height of the flanges' inner faces. The corners run from the bottom left, and only
  // the four where web meets flange carry r.
  const double y = b / 2, w = tw / 2, z = h / 2, zi = h / 2 - tf;
  SectionGeometry g = from_corners("I " + number(h) + " x " + number(b) + ", web " + number(tw) +
                                       ", flanges " + number(tf) + ", root radius " + number(r) + " mm",
                                   {{{-y, -z}},
                                    {{y, -z}},
                                    {{y, -zi}},
                                    {{w, -zi}, r},
                                    {{w, zi}, r},
                                    {{y, zi}},
                                    {{y, z}},
                                    {{-y, z}},
                                    {{-y, zi}},
                                    {{-w, zi}, r},
                                    {{-w, -zi}, r},
                                    {{-y, -zi}}},
                                   std::min(tw, tf));
  // Two flanges at full width and the web between them, so no wall is counted twice. With H 100, B
  // 50, TW 5 and TF 8 the sum is 51200 + 10500 = 61700, and J about 20567 mm^4.
  thin_walled_reference(g, 2 * b * tf * tf * tf + (h - 2 * tf) * tw * tw * tw);
  return g;
}

SectionGeometry channel(double h, double b, double tw, double tf, double r) {
  const std::string shape = "channel";
  require_profile(shape, {{"H", h}, {"B", b}, {"TW", tw}, {"TF", tf}}, r);
  // One R, not two as in the I-section, because the fillets stand on one side of the web only.
  require_less(shape, "TW + R is not less than B", tw + r, b,
               "the web and its fillets must fit inside the flange");
  require_less(shape, "2 TF + 2 R is not less than H", 2 * tf + 2 * r, h,
               "the flanges and fillets leave no web");
  // Y is measured from the web's outer face and Z from mid-height.
  const double z = h / 2, zi = h / 2 - tf;
  SectionGeometry g = from_corners(
      "channel " + number(h) + " x " + number(b) + ", web " + number(tw) + ", flanges " + number(tf) +
          ", root radius " + number(r) + " mm",
      {{{0, -z}}, {{b, -z}}, {{b, -zi}}, {{tw, -zi}, r}, {{tw, zi}, r}, {{b, zi}}, {{b, z}}, {{0, z}}},
      std::min(tw, tf));
  thin_walled_reference(g, 2 * b * tf * tf * tf + (h - 2 * tf) * tw * tw * tw);
  return g;
}

SectionGeometry tee(double h, double b, double tw, double tf, double r) {
  const std::string shape = "tee";
  require_profile(shape, {{"H", h}, {"B", b}, {"TW", tw}, {"TF", tf}}, r);
  require_less(shape, "TW + 2 R is not less than B", tw + 2 * r, b,
               "the stem and its fillets must fit inside the flange");
  require_less(shape, "TF + R is not less than H", tf + r, h, "the flange and fillets leave no stem");
  // Z is measured from the foot of the stem, so the flange lies between H - TF and H.
  const double y = b / 2, w = tw / 2, zi = h - tf;
  SectionGeometry g = from_corners(
      "tee " + number(h) + " x " + number(b) + ", stem " + number(tw) + ", flange " + number(tf) +
          ", root radius " + number(r) + " mm",
      {{{-w, 0}}, {{w, 0}}, {{w, zi}, r}, {{y, zi}}, {{y, h}}, {{-y, h}}, {{-y, zi}}, {{-w, zi}, r}},
      std::min(tw, tf));
  thin_walled_reference(g, b * tf * tf * tf + (h - tf) * tw * tw * tw);
  return g;
}

SectionGeometry angle(double h, double b, double t, double r) {
  const std::string shape = "angle";
  require_profile(shape, {{"H", h}, {"B", b}, {"T", t}}, r);
  require_less(shape, "T + R is not less than H", t + r, h,
               "the legs must be longer than the thickness and fillet");
  require_less(shape, "T + R is not less than B", t + r, b,
               "the legs must be longer than the thickness and fillet");
  SectionGeometry g = from_corners(
      "angle " + number(h) + " x " + number(b) + " x " + number(t) + ", root radius " + number(r) + " mm",
      {{{0, 0}}, {{b, 0}}, {{b, t}}, {{t, t}, r}, {{t, h}}, {{0, h}}}, t);
  // Taking T off once counts the square shared by the legs a single time: 60 x 40 x 5 gives 95 *
  // 125 / 3, about 3958 mm^4.
  thin_walled_reference(g, (b + h - t) * t * t * t);
  return g;
}

SectionGeometry zed(double h, double b, double t) {
  const std::string shape = "zed";
  require_profile(shape, {{"H", h}, {"B", b}, {"T", t}}, 0.0);
  require_less(shape, "2 T is not less than H", 2 * t, h, "the flanges leave no web");
  require_less(shape, "T is not less than B", t, b, "the flanges must stand out of the web");
  // B spans a flange from the web's far face to its tip: with B 50 and T 6 it runs from -3 to 47.
  const double w = t / 2, z = h / 2, f = b - t / 2;
  SectionGeometry g = from_corners("zed " + number(h) + " x " + number(b) + " x " + number(t) + " mm",
                                   {{{-f, -z}},
                                    {{w, -z}},
                                    {{w, z - t}},
                                    {{f, z - t}},
                                    {{f, z}},
                                    {{-w, z}},
                                    {{-w, -z + t}},
                                    {{-f, -z + t}}},
                                   t);
  thin_walled_reference(g, (2 * b + h - 2 * t) * t * t * t);
  return g;
}

namespace {

// Whether segments p1-p2 and q1-q2 share a point (touching included).
bool segments_meet(const Point& p1, const Point& p2, const Point& q1, const Point& q2) {
  // The side of line a-b on which c lies: 1 left, -1 right, 0 on the line. The comparison with
  // zero is exact, without a tolerance.
  auto orient = [](const Point& a, const Point& b, const Point& c) {
    const double v = (b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
  };
  // Tests the bounding box only, so it places c on the segment just when orient has already
  // returned 0.
  auto on = [](const Point& a, const Point& b, const Point& c) {
    return std::min(a.y, b.y) <= c.y && c.y <= std::max(a.y, b.y) && std::min(a.z, b.z) <= c.z &&
           c.z <= std::max(a.z, b.z);
  };
  const int o1 = orient(p1, p2, q1), o2 = orient(p1, p2, q2), o3 = orient(q1, q2, p1),
            o4 = orient(q1, q2, p2);
  // The ends of each segment lie on different sides of the other. The tests after it catch an end
  // lying on the other segment, including overlap along one line.
  if (o1 != o2 && o3 != o4 && o1 * o2 <= 0 && o3 * o4 <= 0 && (o1 != 0 || o2 != 0)) return true;
  if (o1 == 0 && on(p1, p2, q1)) return true;
  if (o2 == 0 && on(p1, p2, q2)) return true;
  if (o3 == 0 && on(q1, q2, p1)) return true;
  if (o4 == 0 && on(q1, q2, p2)) return true;
  return false;
}

}  // namespace

SectionGeometry polygon(std::vector<Point> points, const std::vector<int>& lines, const std::string& name) {
  // Without a line number for a point, its position counted from 1 is used.
  auto line_of = [&](std::size_t i) { return i < lines.size() ? lines[i] : static_cast<int>(i) + 1; };
  // A closing point equal to the first is the same corner.
  if (points.size() > 1 && points.front() == points.back()) points.pop_back();
  // Counted after the closing point is dropped: a triangle given as four points passes, while
  // three points ending on the first count as two.
  if (points.size() < 3)
    throw Refusal(name + ": the outline has " + std::to_string(points.size()) +
                  " distinct points; a section needs at least three");
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i)
    if (points[i] == points[(i + 1) % n])
      throw Refusal(name + " line " + std::to_string(line_of((i + 1) % n)) +
                    ": the point repeats the one before it (a side of zero length)");
  // Side i runs from point i to point i+1; sides that share no end must not meet.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      // The last side ends at point 0, so it is a neighbour of side 0 as well.
      const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
      const Point &a = points[i], &b = points[(i + 1) % n], &c = points[j], &d = points[(j + 1) % n];
      if (adjacent) {
        // Adjacent sides meet at their shared corner only, unless one folds back over the other.
        const Point& shared = j == i + 1 ? b : a;
        const Point& other1 = j == i + 1 ? a : b;
        const Point& other2 = j == i + 1 ? d : c;
        const Point u{other1.y - shared.y, other1.z - shared.z}, w{other2.y - shared.y, other2.z - shared.z};
        // Both vectors point away from the shared corner, so a fold makes them parallel with a
        // positive dot product. (0,0), (10,0), (4,0) gives -10 and -6, product 60, refused; (0,0),
        // (5,0), (10,0) gives -5 and 5 and passes as a straight run.
        if (cross(u, w) == 0 && u.y * w.y + u.z * w.z > 0)
          throw Refusal(name + " line " + std::to_string(line_of(j)) + ": the outline folds back on side " +
                        std::to_string(i + 1));
        continue;
      }
      if (segments_meet(a, b, c, d))
        throw Refusal(name + " line " + std::to_string(line_of(j)) + ": the outline crosses itself at side " +
                      std::to_string(i + 1) + " (sides run from one point to the next)");
    }
  // Must follow the checks above, whose messages pair points[i] with lines[i] in the order given.
  if (polygon_area(points) < 0) std::reverse(points.begin(), points.end());
  std::vector<Corner> corners;
  for (const Point& p : points) corners.push_back({p});
  double ymin = 1e300, ymax = -1e300, zmin = 1e300, zmax = -1e300;
  for (const Point& p : points) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
    zmin = std::min(zmin, p.z);
    zmax = std::max(zmax, p.z);
  }
  // The extents below would not show this: a 10 mm square around Y = 200000 has an acceptable
  // width.
  for (const Point& p : points)
    if (std::abs(p.y) > kLongest || std::abs(p.z) > kLongest)
      throw Refusal(name + ": a point lies farther than " + number(kLongest) +
                    " mm from the origin, beyond what the solver's 32-bit reals can carry");
  require_in_range(name, "the outline's width", ymax - ymin);
  require_in_range(name, "the outline's height", zmax - zmin);
  SectionGeometry g = from_corners("polygon " + name + " (" + std::to_string(n) + " points)", corners,
                                   std::min(ymax - ymin, zmax - zmin));
  g.area = polygon_area(points);
  return g;
}

}  // namespace companion
