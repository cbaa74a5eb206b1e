// The outline of a node figure for each of the seven shapes, in world units.
#pragma once

#include <vector>

#include "tarvo/editor/drawing_surface.h"

namespace tarvo::editor {

enum class OutlineKind { None, Rectangle, Circle, Ellipse, Polygon };

struct Outline {
    OutlineKind kind = OutlineKind::None;
    /// Rectangle: two corners; polygon: the corners in order; circle and
    /// ellipse: the centre.
    std::vector<PointD> points;
    double radiusX = 0.0, radiusY = 0.0;
};

/// The outline of shape code `shape` (0 Circle, 1 Diamond, 2 Ellipse,
/// 3 Hexagon, 4 Octagon, 5 Rectangle, 6 Parallelogram) centred at `centre`
/// with the integer size w × h. Halves and sixths are integer divisions, as
/// the figures have always been drawn, except for the diamond, whose halves
/// are exact. Other codes give no outline.
Outline outlineGeometry(int shape, PointD centre, int width, int height);

/// The horizontal stretch [minX, maxX] that lies inside `outline` at every
/// height from `top` to `bottom`; an empty stretch (minX > maxX) when the
/// band leaves the outline. No outline: unbounded.
struct Span {
    double minX = 0.0, maxX = 0.0;
    double width() const { return maxX - minX; }
};
Span innerSpan(const Outline& outline, double top, double bottom);

/// Creates the outline on `surface`; kNoHandle for no outline.
Handle drawOutline(DrawingSurface& surface, const Outline& outline, int layer);

}  // namespace tarvo::editor
