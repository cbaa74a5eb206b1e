// Plane geometry of the drawing surface.
#include "tarvo/editor/geometry.h"

#include <algorithm>
#include <cmath>

namespace tarvo::editor {

// The first point added to an empty box becomes both of its corners; later points only widen it.
void Box::add(PointD p) {
    if (empty()) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        return;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
}

// An empty box adds nothing; otherwise its two corners are enough to cover it.
void Box::add(const Box& other) {
    if (other.empty()) return;
    add(PointD{other.minX, other.minY});
    add(PointD{other.maxX, other.maxY});
}

Box Box::grown(double margin) const {
    if (empty()) return *this;
    return {minX - margin, minY - margin, maxX + margin, maxY + margin};
}

// Points on an edge count as inside, and an empty box holds nothing.
bool Box::contains(PointD p) const {
    return !empty() && p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}

bool Box::intersects(const Box& o) const {
    return !empty() && !o.empty() && minX <= o.maxX && o.minX <= maxX && minY <= o.maxY &&
           o.minY <= maxY;
}

double distanceToSegment(PointD p, PointD a, PointD b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is p's projection on the segment as a fraction of its length, clamped to the ends; a
    // zero-length segment uses t = 0, which gives the distance to a. Example: p (1, 1), a (0, 0),
    // b (2, 0) gives t = 0.5 and distance 1.
    double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

std::optional<PointD> segmentCrossing(PointD a, PointD b, PointD c, PointD d) {
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double sx = d.x - c.x, sy = d.y - c.y;
    const double denom = rx * sy - ry * sx;
    // Parallel or nearly parallel segments answer no crossing, even when they overlap. The 1e-9
    // tolerance below keeps a crossing that lies exactly at an end point.
    if (std::abs(denom) < 1e-12) return std::nullopt;
    const double qx = c.x - a.x, qy = c.y - a.y;
    const double t = (qx * sy - qy * sx) / denom;
    const double u = (qx * ry - qy * rx) / denom;
    constexpr double eps = 1e-9;
    if (t < -eps || t > 1.0 + eps || u < -eps || u > 1.0 + eps) return std::nullopt;
    return PointD{a.x + t * rx, a.y + t * ry};
}

std::vector<PointD> ellipseCrossings(PointD a, PointD b, PointD c, double rx, double ry) {
    std::vector<PointD> out;
    if (rx <= 0.0 || ry <= 0.0) return out;
    // Scale the ellipse to the unit circle and solve |a' + t(b' - a')| = 1.
    const double ax = (a.x - c.x) / rx, ay = (a.y - c.y) / ry;
    const double dx = (b.x - a.x) / rx, dy = (b.y - a.y) / ry;
    const double qa = dx * dx + dy * dy;
    // A zero-length segment, with a equal to b, answers no crossings.
    if (qa == 0.0) return out;
    const double qb = 2.0 * (ax * dx + ay * dy);
    const double qc = ax * ax + ay * ay - 1.0;
    const double disc = qb * qb - 4.0 * qa * qc;
    if (disc < 0.0) return out;
    const double root = std::sqrt(disc);
    // Roots are tried in order of t, so the crossing nearest a comes first. Roots off the segment
    // are skipped, and a tangent's double root is kept once.
    for (double t : {(-qb - root) / (2.0 * qa), (-qb + root) / (2.0 * qa)}) {
        if (t < -1e-9 || t > 1.0 + 1e-9) continue;
        PointD p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    }
    return out;
}

bool polygonContains(const std::vector<PointD>& polygon, PointD p) {
    bool inside = false;
    const std::size_t n = polygon.size();
    // Even-odd rule: j trails i, so the closing edge from the last vertex to the first is tested
    // too. Each edge that straddles p's horizontal line, with its crossing to the right of p,
    // flips the answer. The straddle test keeps pj.y - pi.y from being zero, and an empty polygon
    // contains nothing.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const PointD& pi = polygon[i];
        const PointD& pj = polygon[j];
        if ((pi.y > p.y) != (pj.y > p.y) &&
            p.x < (pj.x - pi.x) * (p.y - pi.y) / (pj.y - pi.y) + pi.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace tarvo::editor
