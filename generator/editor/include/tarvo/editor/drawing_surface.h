// DrawingSurface: the retained-mode vector surface the flowchart editor draws
// on, in world coordinates. Shapes are named by integer handles; a painter
// (the Qt canvas widget, the SVG writer) walks them in drawing order.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tarvo/editor/geometry.h"
#include "tarvo/editor/spatial_grid.h"
#include "tarvo/editor/node_appearance.h"

namespace tarvo::editor {

using Handle = int;
inline constexpr Handle kNoHandle = -1;
using Color = ColorRef;

/// The kinds of shape; the editor tells lines (3), polylines (5), polygons
/// (6) and groups (18) apart by these codes.
enum class ShapeKind : int {
    Rectangle = 1,
    Ellipse = 2,
    Line = 3,
    Circle = 4,
    Polyline = 5,
    Polygon = 6,
    Point = 7,
    Text = 8,
    Group = 18,
};

/// Solid lines; Selected marks the one selected link (drawn stronger, with
/// handles on its vertices); Highlight is the dashed line of a rectangle
/// being drawn or of a link's point being picked up.
enum class LineStyle : int { Solid = 0, Selected = 1, Highlight = 2 };

/// Line end codes a line or polyline may carry at either end.
inline constexpr int kLineEndPlain = 2;
inline constexpr int kLineEndArrow = 3;

/// The layers set-up gives: labels start on 0, links lie on 1, node figures
/// and the selection rectangle on the named layer "NODE_LAYER".
inline constexpr int kLabelLayer = 0;
inline constexpr int kLinkLayer = 1;
inline constexpr std::string_view kNodeLayerName = "NODE_LAYER";

/// How near a point must be to a line or an outline to hit it.
inline constexpr double kHitTolerance = 3.0;

/// Everything the surface keeps about one shape, as a painter reads it.
struct ShapeData {
    ShapeKind kind = ShapeKind::Point;
    int layer = 0;
    Handle parent = kNoHandle;  // the group holding the shape
    /// Rectangle: two corners. Line: two ends. Polyline, polygon: every
    /// vertex. Point marker: the point. Text: its anchor (left end, middle
    /// of the line's height). Ellipse, circle: the centre.
    std::vector<PointD> vertices;
    double radiusX = 0.0, radiusY = 0.0;
    std::u16string text;
    int font = 0;
    Color lineColor = 0;
    Color fillColor = rgb(255, 255, 255);
    bool filled = false;
    double lineWidth = 1.0;
    LineStyle style = LineStyle::Solid;
    int startEnd = 0, endEnd = 0;  // line end codes
    std::vector<Handle> members;   // a group's members, back to front
};

struct FontSpec {
    std::u16string face;
    int size = 9;
};

struct TextSize {
    double width = 0.0;
    double height = 0.0;
};

/// Measures text for the surface. The Qt widget passes real font metrics;
/// tests and the SVG export pass fixed ones.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    virtual TextSize measure(const FontSpec& font, std::u16string_view text) const = 0;
};

/// Walks the shapes in drawing order (back to front). Groups are opened,
/// their members drawn, then closed.
class Painter {
  public:
    virtual ~Painter() = default;
    virtual void beginGroup(Handle, const ShapeData&) {}
    virtual void endGroup(Handle, const ShapeData&) {}
    virtual void draw(Handle handle, const ShapeData& shape) = 0;
};

struct GridSpec {
    bool on = false;
    double spacingX = 10.0, spacingY = 10.0;
    Color color = 0;
};

/// A point where a segment crosses a shape, and the (top-level) shape.
struct Crossing {
    Handle shape = kNoHandle;
    PointD at;
};

class DrawingSurface {
  public:
    explicit DrawingSurface(const FontMetrics& metrics);

    // ---- set-up ---------------------------------------------------------
    void setWorld(double width, double height);
    Box world() const { return world_; }
    void setGrid(bool on, double spacingX, double spacingY, Color color);
    const GridSpec& grid() const { return grid_; }
    /// Layers 0 and 1 exist from the start; a new name gets the next index,
    /// a known name answers its index.
    int createLayer(std::string_view name);
    /// The index of a named layer, or -1.
    int layerByName(std::string_view name) const;
    /// Registers a font and answers its 16-bit index (the same for the same font).
    std::uint16_t registerFont(std::u16string_view face, int size);
    const FontSpec* font(int index) const;

    // ---- create (answer the new handle) ----------------------------------
    Handle createRectangle(PointD corner1, PointD corner2, int layer = 0);
    Handle createEllipse(PointD centre, double radiusX, double radiusY, int layer = 0);
    Handle createCircle(PointD centre, double radius, int layer = 0);
    Handle createPolygon(int layer = 0);
    Handle createPolyline(int layer = 0);
    Handle createGroup(int layer = 0);
    Handle createLine(PointD from, PointD to, int layer = 0);
    Handle createPoint(PointD at, int layer = 0);
    Handle createText(PointD at, std::u16string_view text, int font, int layer = 0);

    // ---- change (answer false for an unknown handle or a bad index) ------
    bool addVertex(Handle handle, PointD p);
    bool setVertex(Handle handle, int index, PointD p);
    bool removeVertex(Handle handle, int index);
    /// Turns a straight line into a polyline with the same two vertices.
    bool lineToPolyline(Handle handle);
    /// Moves `member` (a top-level shape) into `group`, in front of its members.
    bool addMember(Handle group, Handle member);
    bool setLineColor(Handle handle, Color color);
    bool setFillColor(Handle handle, Color color);
    bool setNoFill(Handle handle);
    bool setLineWidth(Handle handle, double width);
    bool setLineStyle(Handle handle, LineStyle style);
    bool setLineEnds(Handle handle, int startCode, int endCode);
    bool setLayer(Handle handle, int layer);
    /// In front of (behind) every shape of its layer, or of its group's members.
    bool bringToFront(Handle handle);
    bool sendToBack(Handle handle);
    bool move(Handle handle, double dx, double dy);
    /// The grid point nearest to `p` (each coordinate rounded to its spacing).
    PointD snap(PointD p) const;
    /// Snaps a point marker onto the grid.
    bool snapPoint(Handle handle);

    // ---- query -----------------------------------------------------------
    bool exists(Handle handle) const { return shapes_.count(handle) != 0; }
    const ShapeData* shape(Handle handle) const;
    std::optional<ShapeKind> kind(Handle handle) const;
    /// The box a shape covers (a text's measured extent); empty when unknown.
    Box extent(Handle handle) const;
    std::optional<PointD> vertex(Handle handle, int index) const;
    int vertexCount(Handle handle) const;
    /// Where the line or polyline `handle` crosses the other top-level shapes.
    std::vector<Crossing> crossings(Handle handle) const;
    /// Where the segment a–b crosses the outline of `shape`, from a toward b.
    std::vector<PointD> crossingsWith(PointD a, PointD b, Handle shape) const;
    /// The topmost top-level shape under `p` (a group for its members), or kNoHandle.
    Handle hitTest(PointD p) const;
    std::size_t shapeCount() const { return shapes_.size(); }
    /// Grows with every change, so a widget knows when to repaint.
    std::uint64_t revision() const { return revision_; }

    // ---- delete and paint ------------------------------------------------
    /// Deletes a shape (a group with its members).
    bool remove(Handle handle);
    void removeAll();
    void paint(Painter& painter) const;
    /// The same walk over the top-level shapes that reach into `visible`
    /// only: found through the spatial index, so painting a window's worth of
    /// a large drawing costs about what the window shows.
    void paint(Painter& painter, const Box& visible) const;

  private:
    struct Entry {
        ShapeData data;
        std::int64_t order = 0;  // place in its layer when top-level
    };
    using ZKey = std::pair<int, std::int64_t>;

    Handle add(ShapeData data);
    Entry* find(Handle handle);
    const Entry* find(Handle handle) const;
    Handle rootOf(Handle handle) const;
    /// Re-files the top-level shape holding `handle` after its geometry changed.
    void touch(Handle handle);
    void detachFromLayer(Handle handle);
    void attachToLayer(Handle handle, std::int64_t order);
    bool hits(const ShapeData& s, PointD p) const;
    void collectCrossings(const ShapeData& s, PointD a, PointD b, std::vector<PointD>& out) const;
    void paintShape(Handle handle, Painter& painter) const;
    void removeTree(Handle handle);

    const FontMetrics& metrics_;
    std::unordered_map<Handle, Entry> shapes_;
    std::map<ZKey, Handle> drawingOrder_;  // top-level shapes, back to front
    SpatialGrid index_;
    std::vector<std::string> layers_;
    std::vector<FontSpec> fonts_;
    GridSpec grid_;
    Box world_{0.0, 0.0, 0.0, 0.0};
    Handle nextHandle_ = 0;
    std::int64_t frontOrder_ = 0;
    std::int64_t backOrder_ = 0;
    std::uint64_t revision_ = 0;
};

}  // namespace tarvo::editor
