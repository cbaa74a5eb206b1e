// Outline geometry of the node shapes.
#include "tarvo/editor/outline_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo::editor {

// Shape numbers 0 to 6 choose the outline; any other number leaves o as default-constructed. Most
// shapes use integer halves, but the diamond uses exact ones. Example: w = 25 puts a rectangle
// from x - 12 to x + 12, but the diamond's side corners at x ± 12.5.
Outline outlineGeometry(int shape, PointD c, int w, int h) {
    Outline o;
    const double x = c.x, y = c.y;
    const double halfW = w / 2, halfH = h / 2;  // integer halves on purpose
    const double left = x - halfW, top = y - halfH;
    switch (shape) {
        case 0:  // Circle
            o.kind = OutlineKind::Circle;
            o.points = {c};
            // The radius is half the larger side so the circle covers both; w 80 and h 40 give 40.
            o.radiusX = o.radiusY = 0.5 * std::max(w, h);
            break;
        case 1:  // Diamond
            o.kind = OutlineKind::Polygon;
            o.points = {{x - 0.5 * w, y}, {x, y - 0.5 * h}, {x + 0.5 * w, y}, {x, y + 0.5 * h}};
            break;
        case 2:  // Ellipse
            o.kind = OutlineKind::Ellipse;
            o.points = {c};
            o.radiusX = halfW;
            o.radiusY = halfH;
            break;
        case 3: {  // Hexagon
            // d = w / 12 in integers: w = 60 cuts the hexagon's corners 5 in from each side.
            const double d = w / 12, e = halfH;
            o.kind = OutlineKind::Polygon;
            o.points = {{left, y},     {left + d, y - e},     {left + w - d, y - e},
                        {left + w, y}, {left + w - d, y + e}, {left + d, y + e}};
            break;
        }
        case 4: {  // Octagon
            // The corners are cut by w / 6 and h / 6 in integers, for example 10 and 5 for a 60 by
            // 30 figure.
            const double d = w / 6, e = h / 6;
            o.kind = OutlineKind::Polygon;
            o.points = {{left + d, top},         {left + w - d, top},     {left + w, top + e},
                        {left + w, top + h - e}, {left + w - d, top + h}, {left + d, top + h},
                        {left, top + h - e},     {left, top + e}};
            break;
        }
        case 5:  // Rectangle
            o.kind = OutlineKind::Rectangle;
            // The rectangle is stored as its top-left and bottom-right corners. An odd width loses
            // one unit, so 25 gives 24.
            o.points = {{left, top}, {x + halfW, y + halfH}};
            break;
        case 6: {  // Parallelogram
            // The top edge is shifted d to the right of the bottom edge.
            const double d = w / 12;
            o.kind = OutlineKind::Polygon;
            o.points = {{left + d, top}, {left + w, top}, {left + w - d, top + h}, {left, top + h}};
            break;
        }
        default:
            break;
    }
    return o;
}

namespace {

/// The stretch inside `o` on the horizontal line at `y`.
Span spanAt(const Outline& o, double y) {
    // A line that misses the outline answers {+inf, -inf}, with min above max, and innerSpan's max
    // and min carry that through as empty.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    switch (o.kind) {
        case OutlineKind::Rectangle: {
            const double top = std::min(o.points[0].y, o.points[1].y);
            const double bottom = std::max(o.points[0].y, o.points[1].y);
            if (y < top || y > bottom) return {kNone, -kNone};
            return {std::min(o.points[0].x, o.points[1].x), std::max(o.points[0].x, o.points[1].x)};
        }
        case OutlineKind::Circle:
        case OutlineKind::Ellipse: {
            const double dy = (y - o.points[0].y) / o.radiusY;
            // A zero or negative radiusY answers the empty span, whatever dy holds.
            if (o.radiusY <= 0.0 || std::abs(dy) > 1.0) return {kNone, -kNone};
            const double half = o.radiusX * std::sqrt(1.0 - dy * dy);
            return {o.points[0].x - half, o.points[0].x + half};
        }
        case OutlineKind::Polygon: {
            Span span{kNone, -kNone};
            const std::size_t n = o.points.size();
            for (std::size_t i = 0; i < n; ++i) {
                const PointD a = o.points[i], b = o.points[(i + 1) % n];
                // Each edge that reaches y adds its x there, and a horizontal edge adds both ends.
                // For a convex polygon, the least and greatest of these are the span.
                if ((y < std::min(a.y, b.y)) || (y > std::max(a.y, b.y))) continue;
                if (a.y == b.y) {
                    span.minX = std::min({span.minX, a.x, b.x});
                    span.maxX = std::max({span.maxX, a.x, b.x});
                    continue;
                }
                const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
                span.minX = std::min(span.minX, x);
                span.maxX = std::max(span.maxX, x);
            }
            return span;
        }
        case OutlineKind::None:
            break;
    }
    // An outline of kind None limits nothing, so it answers {-inf, +inf}.
    return {-kNone, kNone};
}

}  // namespace

Span innerSpan(const Outline& outline, double top, double bottom) {
    // Every outline is convex: the band is narrowest at its top or its bottom,
    // or, when it holds the widest line of the outline, no narrower than there.
    const Span a = spanAt(outline, top), b = spanAt(outline, bottom);
    // A band that leaves the outline at its top or bottom gets an empty span there, so the result
    // is empty too.
    return {std::max(a.minX, b.minX), std::min(a.maxX, b.maxX)};
}

// None draws nothing and answers kNoHandle, which callers test before styling the outline.
Handle drawOutline(DrawingSurface& surface, const Outline& o, int layer) {
    switch (o.kind) {
        case OutlineKind::Rectangle:
            return surface.createRectangle(o.points[0], o.points[1], layer);
        case OutlineKind::Circle:
            return surface.createCircle(o.points[0], o.radiusX, layer);
        case OutlineKind::Ellipse:
            return surface.createEllipse(o.points[0], o.radiusX, o.radiusY, layer);
        case OutlineKind::Polygon: {
            const Handle h = surface.createPolygon(layer);
            for (const PointD& p : o.points) surface.addVertex(h, p);
            return h;
        }
        case OutlineKind::None:
            break;
    }
    return kNoHandle;
}

}  // namespace tarvo::editor
