// DrawingSurface: shapes by handle, drawing order per layer, and a spatial
// index of the top-level shapes for hit tests and crossings.
#include "tarvo/editor/drawing_surface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo::editor {
namespace {

// These are the kinds whose vertex list is edited directly. Line is included here, but addVertex
// and removeVertex still reject it, so a line keeps two vertices until lineToPolyline changes its
// kind.
bool hasFreeVertices(ShapeKind kind) {
    return kind == ShapeKind::Polygon || kind == ShapeKind::Polyline || kind == ShapeKind::Line;
}

/// The corners of a rectangle shape, clockwise.
std::vector<PointD> rectangleCorners(const ShapeData& s) {
    // A rectangle stores only its minimum and maximum corners, so the four corners are expanded
    // from those two. For example, (0,0),(4,2) gives (0,0),(4,0),(4,2),(0,2).
    const PointD a = s.vertices[0], b = s.vertices[1];
    return {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
}

/// The edges of a shape's outline as a vertex chain; `closed` says whether
/// the last vertex joins the first.
std::vector<PointD> outlineChain(const ShapeData& s, bool& closed) {
    // Rectangles and polygons are closed. Every other kind that reaches here is an open chain of
    // its stored vertices.
    closed = s.kind == ShapeKind::Rectangle || s.kind == ShapeKind::Polygon;
    if (s.kind == ShapeKind::Rectangle) return rectangleCorners(s);
    return s.vertices;
}

}  // namespace

// Layers "0" and "1" exist from construction, so indices 0 and 1 are valid before any createLayer
// call.
DrawingSurface::DrawingSurface(const FontMetrics& metrics) : metrics_(metrics) {
    layers_ = {"0", "1"};
}

// ---- set-up -----------------------------------------------------------------

void DrawingSurface::setWorld(double width, double height) {
    world_ = {0.0, 0.0, width, height};
    // Like the setters and touch, this bumps revision_, the counter of changes to the surface.
    ++revision_;
}

void DrawingSurface::setGrid(bool on, double spacingX, double spacingY, Color color) {
    grid_ = {on, spacingX, spacingY, color};
    ++revision_;
}

int DrawingSurface::createLayer(std::string_view name) {
    // Layer names are unique: asking for an existing name returns its index and adds nothing.
    const int known = layerByName(name);
    if (known >= 0) return known;
    layers_.emplace_back(name);
    return static_cast<int>(layers_.size()) - 1;
}

int DrawingSurface::layerByName(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    return -1;
}

// Fonts are deduplicated by face and size through a linear search. The returned index is what
// createText's font argument and font() take.
std::uint16_t DrawingSurface::registerFont(std::u16string_view face, int size) {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].face == face && fonts_[i].size == size) return static_cast<std::uint16_t>(i);
    fonts_.push_back({std::u16string(face), size});
    return static_cast<std::uint16_t>(fonts_.size() - 1);
}

const FontSpec* DrawingSurface::font(int index) const {
    // Any index outside the table yields null. extent then measures the text with a default
    // FontSpec.
    if (index < 0 || index >= static_cast<int>(fonts_.size())) return nullptr;
    return &fonts_[static_cast<std::size_t>(index)];
}

// ---- create -----------------------------------------------------------------

Handle DrawingSurface::add(ShapeData data) {
    // Handles come from an ever-increasing counter. The entry must be stored before attachToLayer
    // and touch run, because both look it up. The new shape takes the next frontOrder_ value, so
    // it lands in front of its layer.
    const Handle handle = nextHandle_++;
    shapes_[handle].data = std::move(data);
    attachToLayer(handle, ++frontOrder_);
    touch(handle);
    ++revision_;
    return handle;
}

Handle DrawingSurface::createRectangle(PointD corner1, PointD corner2, int layer) {
    ShapeData s;
    s.kind = ShapeKind::Rectangle;
    s.layer = layer;
    // Corners are normalised so vertices[0] is the minimum and vertices[1] the maximum, which
    // rectangleCorners relies on. For example, (5,1),(2,4) is stored as (2,1),(5,4).
    s.vertices = {{std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y)},
                  {std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y)}};
    return add(std::move(s));
}

Handle DrawingSurface::createEllipse(PointD centre, double radiusX, double radiusY, int layer) {
    ShapeData s;
    s.kind = ShapeKind::Ellipse;
    s.layer = layer;
    // Ellipses and circles keep their centre as their only vertex and hold the radii separately.
    s.vertices = {centre};
    s.radiusX = radiusX;
    s.radiusY = radiusY;
    return add(std::move(s));
}

Handle DrawingSurface::createCircle(PointD centre, double radius, int layer) {
    ShapeData s;
    s.kind = ShapeKind::Circle;
    s.layer = layer;
    s.vertices = {centre};
    s.radiusX = s.radiusY = radius;
    return add(std::move(s));
}

// Polygons and polylines start with no vertices; addVertex fills them in.
Handle DrawingSurface::createPolygon(int layer) {
    ShapeData s;
    s.kind = ShapeKind::Polygon;
    s.layer = layer;
    return add(std::move(s));
}

Handle DrawingSurface::createPolyline(int layer) {
    ShapeData s;
    s.kind = ShapeKind::Polyline;
    s.layer = layer;
    return add(std::move(s));
}

Handle DrawingSurface::createGroup(int layer) {
    ShapeData s;
    s.kind = ShapeKind::Group;
    s.layer = layer;
    return add(std::move(s));
}

Handle DrawingSurface::createLine(PointD from, PointD to, int layer) {
    ShapeData s;
    s.kind = ShapeKind::Line;
    s.layer = layer;
    s.vertices = {from, to};
    return add(std::move(s));
}

Handle DrawingSurface::createPoint(PointD at, int layer) {
    ShapeData s;
    s.kind = ShapeKind::Point;
    s.layer = layer;
    s.vertices = {at};
    return add(std::move(s));
}

Handle DrawingSurface::createText(PointD at, std::u16string_view text, int font, int layer) {
    ShapeData s;
    s.kind = ShapeKind::Text;
    s.layer = layer;
    s.vertices = {at};
    s.text = text;
    s.font = font;
    return add(std::move(s));
}

// ---- change -----------------------------------------------------------------

DrawingSurface::Entry* DrawingSurface::find(Handle handle) {
    auto it = shapes_.find(handle);
    return it == shapes_.end() ? nullptr : &it->second;
}

const DrawingSurface::Entry* DrawingSurface::find(Handle handle) const {
    auto it = shapes_.find(handle);
    return it == shapes_.end() ? nullptr : &it->second;
}

// Follows parent links up to the top-level shape. A handle with no entry comes back unchanged.
// Only top-level shapes are in the spatial index, so this gives the index key for any shape.
Handle DrawingSurface::rootOf(Handle handle) const {
    const Entry* e = find(handle);
    while (e && e->data.parent != kNoHandle) {
        handle = e->data.parent;
        e = find(handle);
    }
    return handle;
}

void DrawingSurface::touch(Handle handle) {
    // Stores the root's extent, grown by kHitTolerance, under the root's handle. A point just
    // outside an outline therefore still reaches the shape, and a change to any member refreshes
    // its whole top-level group's box.
    const Handle root = rootOf(handle);
    index_.insert(root, extent(root).grown(kHitTolerance));
    ++revision_;
}

void DrawingSurface::detachFromLayer(Handle handle) {
    Entry* e = find(handle);
    if (!e) return;
    // drawingOrder_ is keyed by (layer, order). This must run before either value changes, or the
    // old key would be left behind.
    drawingOrder_.erase({e->data.layer, e->order});
}

void DrawingSurface::attachToLayer(Handle handle, std::int64_t order) {
    Entry* e = find(handle);
    if (!e) return;
    e->order = order;
    // Keys sort by layer first and order second, so a shape on a higher layer draws above a lower
    // layer whatever its order.
    drawingOrder_[{e->data.layer, order}] = handle;
}

bool DrawingSurface::addVertex(Handle handle, PointD p) {
    Entry* e = find(handle);
    // Line is rejected here even though hasFreeVertices accepts it, which keeps a line at exactly
    // two vertices.
    if (!e || !hasFreeVertices(e->data.kind) || e->data.kind == ShapeKind::Line) return false;
    e->data.vertices.push_back(p);
    touch(handle);
    return true;
}

bool DrawingSurface::setVertex(Handle handle, int index, PointD p) {
    Entry* e = find(handle);
    if (!e || index < 0 || index >= static_cast<int>(e->data.vertices.size())) return false;
    // The centre of an ellipse or circle cannot be set here; move() shifts it instead. Any other
    // kind's existing vertex can be replaced.
    if (e->data.kind == ShapeKind::Ellipse || e->data.kind == ShapeKind::Circle) return false;
    e->data.vertices[static_cast<std::size_t>(index)] = p;
    touch(handle);
    return true;
}

bool DrawingSurface::removeVertex(Handle handle, int index) {
    Entry* e = find(handle);
    if (!e || !hasFreeVertices(e->data.kind) || e->data.kind == ShapeKind::Line) return false;
    if (index < 0 || index >= static_cast<int>(e->data.vertices.size())) return false;
    e->data.vertices.erase(e->data.vertices.begin() + index);
    touch(handle);
    return true;
}

bool DrawingSurface::lineToPolyline(Handle handle) {
    Entry* e = find(handle);
    // Only the kind changes, and the two vertices stay. From then on addVertex and removeVertex
    // accept the shape. extent treats both kinds the same way, so the index box needs no update.
    if (!e || e->data.kind != ShapeKind::Line) return false;
    e->data.kind = ShapeKind::Polyline;
    ++revision_;
    return true;
}

bool DrawingSurface::addMember(Handle group, Handle member) {
    Entry* g = find(group);
    Entry* m = find(member);
    // A member must be a top-level shape not yet in any group, so each shape belongs to at most
    // one group.
    if (!g || !m || g->data.kind != ShapeKind::Group || group == member) return false;
    if (m->data.parent != kNoHandle) return false;
    // A group cannot become a member of its own member.
    for (Handle up = group; up != kNoHandle; up = find(up)->data.parent)
        if (up == member) return false;
    // The member leaves the drawing order and the index. From now on it is drawn and hit-tested
    // only through its group, whose box touch recomputes.
    detachFromLayer(member);
    index_.remove(member);
    m->data.parent = group;
    g->data.members.push_back(member);
    touch(group);
    return true;
}

bool DrawingSurface::setLineColor(Handle handle, Color color) {
    Entry* e = find(handle);
    if (!e) return false;
    e->data.lineColor = color;
    ++revision_;
    return true;
}

bool DrawingSurface::setFillColor(Handle handle, Color color) {
    Entry* e = find(handle);
    if (!e) return false;
    e->data.fillColor = color;
    // Setting a fill colour also turns filling on. setNoFill turns filling off but keeps the
    // colour.
    e->data.filled = true;
    ++revision_;
    return true;
}

bool DrawingSurface::setNoFill(Handle handle) {
    Entry* e = find(handle);
    if (!e) return false;
    e->data.filled = false;
    ++revision_;
    return true;
}

bool DrawingSurface::setLineWidth(Handle handle, double width) {
    Entry* e = find(handle);
    // Negative widths are refused. Half the width is added to the hit distance in hits().
    if (!e || width < 0.0) return false;
    e->data.lineWidth = width;
    touch(handle);
    return true;
}

bool DrawingSurface::setLineStyle(Handle handle, LineStyle style) {
    Entry* e = find(handle);
    if (!e) return false;
    e->data.style = style;
    ++revision_;
    return true;
}

bool DrawingSurface::setLineEnds(Handle handle, int startCode, int endCode) {
    Entry* e = find(handle);
    if (!e) return false;
    e->data.startEnd = startCode;
    e->data.endEnd = endCode;
    ++revision_;
    return true;
}

bool DrawingSurface::setLayer(Handle handle, int layer) {
    Entry* e = find(handle);
    if (!e || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    if (e->data.parent != kNoHandle) {
        e->data.layer = layer;  // members are drawn with their group
        return true;
    }
    // A top-level shape that moves to another layer goes to the front of that layer.
    detachFromLayer(handle);
    e->data.layer = layer;
    attachToLayer(handle, ++frontOrder_);
    ++revision_;
    return true;
}

bool DrawingSurface::bringToFront(Handle handle) {
    Entry* e = find(handle);
    if (!e) return false;
    if (e->data.parent != kNoHandle) {
        // Inside a group, the members vector is the drawing order. paintShape walks it in
        // sequence, so the last member draws on top.
        auto& members = find(e->data.parent)->data.members;
        std::erase(members, handle);
        members.push_back(handle);
    } else {
        detachFromLayer(handle);
        attachToLayer(handle, ++frontOrder_);
    }
    ++revision_;
    return true;
}

bool DrawingSurface::sendToBack(Handle handle) {
    Entry* e = find(handle);
    if (!e) return false;
    if (e->data.parent != kNoHandle) {
        auto& members = find(e->data.parent)->data.members;
        std::erase(members, handle);
        members.insert(members.begin(), handle);
    } else {
        detachFromLayer(handle);
        // backOrder_ is decremented on each call, so every shape sent back gets a key below the
        // one sent back before it.
        attachToLayer(handle, --backOrder_);
    }
    ++revision_;
    return true;
}

bool DrawingSurface::move(Handle handle, double dx, double dy) {
    Entry* e = find(handle);
    if (!e) return false;
    // Uses a work stack to shift this shape's vertices and every nested member's vertices by the
    // same offset. Radii and text are kept as they are, since they hang off a vertex.
    std::vector<Handle> stack{handle};
    while (!stack.empty()) {
        Entry* s = find(stack.back());
        stack.pop_back();
        for (PointD& v : s->data.vertices) {
            v.x += dx;
            v.y += dy;
        }
        stack.insert(stack.end(), s->data.members.begin(), s->data.members.end());
    }
    // touch on the moved handle refreshes the box of its top-level root.
    touch(handle);
    return true;
}

PointD DrawingSurface::snap(PointD p) const {
    auto snapOne = [](double v, double spacing) {
        // Rounds to the nearest multiple of the spacing, and a spacing of zero or less leaves that
        // axis unchanged. With spacing 10: 14 gives 10, 15 gives 20, and -15 gives -20, since
        // std::round rounds halves away from zero.
        return spacing > 0.0 ? std::round(v / spacing) * spacing : v;
    };
    return {snapOne(p.x, grid_.spacingX), snapOne(p.y, grid_.spacingY)};
}

bool DrawingSurface::snapPoint(Handle handle) {
    Entry* e = find(handle);
    // Only Point shapes are snapped, and only their single vertex.
    if (!e || e->data.kind != ShapeKind::Point) return false;
    e->data.vertices[0] = snap(e->data.vertices[0]);
    touch(handle);
    return true;
}

// ---- query ------------------------------------------------------------------

const ShapeData* DrawingSurface::shape(Handle handle) const {
    const Entry* e = find(handle);
    return e ? &e->data : nullptr;
}

std::optional<ShapeKind> DrawingSurface::kind(Handle handle) const {
    const Entry* e = find(handle);
    if (!e) return std::nullopt;
    return e->data.kind;
}

// An unknown handle, or an empty group, yields a default Box. A group's box is the union of its
// members' boxes, computed recursively.
Box DrawingSurface::extent(Handle handle) const {
    const Entry* e = find(handle);
    Box box;
    if (!e) return box;
    const ShapeData& s = e->data;
    switch (s.kind) {
        case ShapeKind::Ellipse:
        case ShapeKind::Circle:
            box.add(PointD{s.vertices[0].x - s.radiusX, s.vertices[0].y - s.radiusY});
            box.add(PointD{s.vertices[0].x + s.radiusX, s.vertices[0].y + s.radiusY});
            break;
        case ShapeKind::Text: {
            const FontSpec* f = font(s.font);
            const TextSize size = metrics_.measure(f ? *f : FontSpec{}, s.text);
            const PointD at = s.vertices[0];
            // Text starts at the vertex and is centred on it vertically. For example, at (10,20)
            // with a measured 40×12 the box is (10,14)-(50,26).
            box = {at.x, at.y - size.height / 2.0, at.x + size.width, at.y + size.height / 2.0};
            break;
        }
        case ShapeKind::Group:
            for (Handle m : s.members) box.add(extent(m));
            break;
        default:
            for (const PointD& v : s.vertices) box.add(v);
            break;
    }
    return box;
}

std::optional<PointD> DrawingSurface::vertex(Handle handle, int index) const {
    const Entry* e = find(handle);
    if (!e || index < 0 || index >= static_cast<int>(e->data.vertices.size())) return std::nullopt;
    return e->data.vertices[static_cast<std::size_t>(index)];
}

int DrawingSurface::vertexCount(Handle handle) const {
    const Entry* e = find(handle);
    return e ? static_cast<int>(e->data.vertices.size()) : 0;
}

bool DrawingSurface::hits(const ShapeData& s, PointD p) const {
    // A stroke counts as hit within kHitTolerance plus half its line width of the outline.
    const double near = kHitTolerance + s.lineWidth / 2.0;
    switch (s.kind) {
        case ShapeKind::Group:
            for (Handle m : s.members)
                if (hits(find(m)->data, p)) return true;
            return false;
        case ShapeKind::Text:
            return false;  // labels answer through their node's outline
        case ShapeKind::Point:
            return std::hypot(p.x - s.vertices[0].x, p.y - s.vertices[0].y) <= near;
        case ShapeKind::Ellipse:
        case ShapeKind::Circle: {
            const double rx = s.radiusX, ry = s.radiusY;
            if (rx <= 0.0 || ry <= 0.0) return false;
            const double nx = (p.x - s.vertices[0].x), ny = (p.y - s.vertices[0].y);
            // A point outside the ellipse enlarged by near is a miss. An unfilled shape also needs
            // the point to lie outside the ellipse shrunk by near, so only the ring around the
            // outline hits. For example, with radii 10 and near 2: at distance 11 both tests pass
            // and it hits; at 5 the inner test is (5/8)^2 < 1, a miss unless filled.
            const double outer = std::pow(nx / (rx + near), 2) + std::pow(ny / (ry + near), 2);
            if (outer > 1.0) return false;
            if (s.filled) return true;
            const double innerX = std::max(rx - near, 0.0), innerY = std::max(ry - near, 0.0);
            if (innerX == 0.0 || innerY == 0.0) return true;
            return std::pow(nx / innerX, 2) + std::pow(ny / innerY, 2) >= 1.0;
        }
        default: {
            bool closed = false;
            const std::vector<PointD> chain = outlineChain(s, closed);
            if (chain.empty()) return false;
            // A filled closed outline hits anywhere inside. Otherwise the distance to each edge
            // decides, including the closing edge of a closed chain, and a single vertex is tested
            // as a point.
            if (closed && s.filled && polygonContains(chain, p)) return true;
            if (chain.size() == 1) return std::hypot(p.x - chain[0].x, p.y - chain[0].y) <= near;
            for (std::size_t i = 0; i + 1 < chain.size(); ++i)
                if (distanceToSegment(p, chain[i], chain[i + 1]) <= near) return true;
            return closed && distanceToSegment(p, chain.back(), chain.front()) <= near;
        }
    }
}

// Returns the shape with the highest (layer, order) key among the index candidates at p whose
// outline or fill is hit, or kNoHandle if none is.
Handle DrawingSurface::hitTest(PointD p) const {
    Handle best = kNoHandle;
    ZKey bestKey{std::numeric_limits<int>::min(), std::numeric_limits<std::int64_t>::min()};
    index_.visitAt(p, [&](int id) {
        const Entry* e = find(id);
        if (!e) return;
        const ZKey key{e->data.layer, e->order};
        // Candidates below the best key found so far are skipped before the costlier hits() test.
        if (best != kNoHandle && key < bestKey) return;
        if (!hits(e->data, p)) return;
        best = id;
        bestKey = key;
    });
    return best;
}

void DrawingSurface::collectCrossings(const ShapeData& s, PointD a, PointD b,
                                      std::vector<PointD>& out) const {
    switch (s.kind) {
        case ShapeKind::Group:
            for (Handle m : s.members) collectCrossings(find(m)->data, a, b, out);
            return;
        case ShapeKind::Text:
        case ShapeKind::Point:
            return;
        case ShapeKind::Ellipse:
        case ShapeKind::Circle:
            for (const PointD& p : ellipseCrossings(a, b, s.vertices[0], s.radiusX, s.radiusY))
                out.push_back(p);
            return;
        default: {
            bool closed = false;
            const std::vector<PointD> chain = outlineChain(s, closed);
            const std::size_t edges =
                closed ? chain.size() : (chain.empty() ? 0 : chain.size() - 1);
            for (std::size_t i = 0; i < edges; ++i) {
                if (auto p = segmentCrossing(a, b, chain[i], chain[(i + 1) % chain.size()]))
                    out.push_back(*p);
            }
        }
    }
}

std::vector<PointD> DrawingSurface::crossingsWith(PointD a, PointD b, Handle handle) const {
    std::vector<PointD> out;
    const Entry* e = find(handle);
    if (!e) return out;
    collectCrossings(e->data, a, b, out);
    // Nearest to a first; a crossing at a shared corner counts once.
    auto distance = [&](const PointD& p) { return std::hypot(p.x - a.x, p.y - a.y); };
    std::sort(out.begin(), out.end(),
              [&](const PointD& l, const PointD& r) { return distance(l) < distance(r); });
    // std::unique only merges neighbours, so the sort by distance must come first. Points within
    // 1e-9 on both axes collapse to one.
    out.erase(std::unique(out.begin(), out.end(),
                          [](const PointD& l, const PointD& r) {
                              return std::abs(l.x - r.x) < 1e-9 && std::abs(l.y - r.y) < 1e-9;
                          }),
              out.end());
    return out;
}

std::vector<Crossing> DrawingSurface::crossings(Handle handle) const {
    std::vector<Crossing> out;
    const Entry* e = find(handle);
    // Only lines and polylines report crossings. Each segment is tested against every top-level
    // shape whose index box overlaps the segment's box, and one entry is added per crossing point.
    if (!e || (e->data.kind != ShapeKind::Line && e->data.kind != ShapeKind::Polyline)) return out;
    const Handle self = rootOf(handle);
    const auto& v = e->data.vertices;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        Box box;
        box.add(v[i]);
        box.add(v[i + 1]);
        for (int id : index_.query(box)) {
            // The line's own top-level root is skipped, so a line inside a group is never crossed
            // against that group.
            if (id == self) continue;
            for (const PointD& p : crossingsWith(v[i], v[i + 1], id)) out.push_back({id, p});
        }
    }
    return out;
}

// ---- delete and paint ----------------------------------------------------------

void DrawingSurface::removeTree(Handle handle) {
    Entry* e = find(handle);
    if (!e) return;
    const std::vector<Handle> members = e->data.members;
    // Members are removed depth-first, then the entry itself. Members have no drawing-order or
    // index entries, so only their table entries go.
    for (Handle m : members) removeTree(m);
    shapes_.erase(handle);
}

bool DrawingSurface::remove(Handle handle) {
    Entry* e = find(handle);
    if (!e) return false;
    const Handle parent = e->data.parent;
    // Only top-level shapes have drawing-order and index entries. A member is unlinked from its
    // parent instead, and the parent's box is recomputed once the subtree is gone.
    if (parent == kNoHandle) {
        detachFromLayer(handle);
        index_.remove(handle);
    } else {
        std::erase(find(parent)->data.members, handle);
    }
    removeTree(handle);
    if (parent != kNoHandle) touch(parent);
    ++revision_;
    return true;
}

void DrawingSurface::removeAll() {
    // Layers, fonts, the grid and the handle counter are kept, so handles are not reissued after a
    // clear.
    shapes_.clear();
    drawingOrder_.clear();
    index_.clear();
    ++revision_;
}

void DrawingSurface::paintShape(Handle handle, Painter& painter) const {
    const ShapeData& s = find(handle)->data;
    if (s.kind != ShapeKind::Group) {
        painter.draw(handle, s);
        return;
    }
    // A group's members are painted between beginGroup and endGroup in vector order, so later
    // members draw over earlier ones.
    painter.beginGroup(handle, s);
    for (Handle m : s.members) paintShape(m, painter);
    painter.endGroup(handle, s);
}

void DrawingSurface::paint(Painter& painter) const {
    // drawingOrder_ is ordered by (layer, order), so shapes are painted back to front.
    for (const auto& [key, handle] : drawingOrder_) paintShape(handle, painter);
}

void DrawingSurface::paint(Painter& painter, const Box& visible) const {
    std::vector<std::pair<ZKey, Handle>> shown;
    // Only index boxes are checked against the visible area. The matching top-level shapes are
    // then sorted into the same (layer, order) sequence as the full paint.
    for (int id : index_.query(visible)) {
        const Entry* e = find(id);
        if (e && e->data.parent == kNoHandle) shown.push_back({{e->data.layer, e->order}, id});
    }
    std::sort(shown.begin(), shown.end());
    for (const auto& [key, handle] : shown) paintShape(handle, painter);
}

}  // namespace tarvo::editor
