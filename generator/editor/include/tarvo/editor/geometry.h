// Plane geometry of the drawing surface: boxes, segments and their crossings.
#pragma once

#include <optional>
#include <vector>

#include "tarvo/model/node_link.h"

namespace tarvo::editor {

using tarvo::PointD;

/// An axis-aligned box; empty until a point is added.
struct Box {
    double minX = 0.0, minY = 0.0, maxX = -1.0, maxY = -1.0;

    bool empty() const { return maxX < minX || maxY < minY; }
    void add(PointD p);
    void add(const Box& other);
    /// The box grown by `margin` on every side.
    Box grown(double margin) const;
    bool contains(PointD p) const;
    bool intersects(const Box& other) const;
    bool operator==(const Box&) const = default;
};

/// Distance from `p` to the segment a–b.
double distanceToSegment(PointD p, PointD a, PointD b);

/// Where the segments a–b and c–d cross, or nothing (parallel segments
/// answer nothing even when they overlap).
std::optional<PointD> segmentCrossing(PointD a, PointD b, PointD c, PointD d);

/// Where the segment a–b crosses the outline of the ellipse with centre `c`
/// and radii rx, ry (zero, one or two points, from a toward b).
std::vector<PointD> ellipseCrossings(PointD a, PointD b, PointD c, double rx, double ry);

/// Whether `p` lies inside the closed polygon (even-odd rule).
bool polygonContains(const std::vector<PointD>& polygon, PointD p);

}  // namespace tarvo::editor
