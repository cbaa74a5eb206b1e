// LinkBase: routing a link line and clipping it at the node outlines.
#include "tarvo/editor/link_base.h"

#include <iterator>
#include <utility>

#include "tarvo/model/frame_node.h"

namespace tarvo::editor {
namespace {

/// What a line shows when its model link has gone (an undo before the
/// views are rebuilt).
const NodeLink kNoLink;

}  // namespace

// The line from neighbour to the figure's centre is met with its drawn outline, and the first
// crossing is the end. A figure without an outline, or a line that misses it, ends at the centre.
PointD clipAtOutline(const DrawingSurface& surface, const CShapeBase& figure, PointD neighbour) {
    const PointD centre = figure.centre();
    if (figure.outline == kNoHandle) return centre;
    const std::vector<PointD> hits = surface.crossingsWith(neighbour, centre, figure.outline);
    return hits.empty() ? centre : hits.front();
}

// The first bend is on the figure's right edge, kSelfLoopHeights heights from the centre; the
// second is kSelfLoopBack back and kSelfLoopDrop down from it.
std::vector<PointD> selfLoopPoints(const CShapeBase& figure) {
    const PointD c = figure.centre();
    const PointD first{c.x + figure.width() / 2, c.y + kSelfLoopHeights * figure.height()};
    return {first, {first.x - kSelfLoopBack, first.y + kSelfLoopDrop}};
}

LinkBase::LinkBase(DrawingSurface& surface, CShapeBase& source, CNodeBase& sourceNode)
    : surface_(&surface), source_(&source), sourceNode_(&sourceNode) {}

// A frame's line is tied to its exit record's key, not its position, so it keeps finding its
// record when other records come or go. An index past the records leaves the line unbound.
void LinkBase::bind(LinkIndex index) {
    bound_ = true;
    index_ = index;
    recordKey_.clear();
    if (sourceNode_->type() != NodeType::Frame) return;
    const auto& records = static_cast<const CFrameNode&>(*sourceNode_).exitRecords;
    if (index >= records.size()) {
        bound_ = false;
        return;
    }
    recordKey_ = std::next(records.begin(), static_cast<std::ptrdiff_t>(index))->first;
}

// For other nodes, an index past the current links answers none. For a frame, the record's
// position is looked up afresh and may differ from the index that was bound.
std::optional<LinkIndex> LinkBase::index() const {
    if (!bound_) return std::nullopt;
    if (sourceNode_->type() != NodeType::Frame) {
        if (index_ >= std::as_const(*sourceNode_).links().size()) return std::nullopt;
        return index_;
    }
    const auto& records = static_cast<const CFrameNode&>(*sourceNode_).exitRecords;
    auto it = records.find(recordKey_);
    if (it == records.end()) return std::nullopt;
    return static_cast<LinkIndex>(std::distance(records.begin(), it));
}

const NodeLink* LinkBase::modelLink() const {
    const std::optional<LinkIndex> i = index();
    return i ? std::as_const(*sourceNode_).links()[*i] : nullptr;
}

const NodeLink& LinkBase::link() const {
    if (editing_) return *editing_;
    const NodeLink* model = modelLink();
    return model ? *model : kNoLink;
}

// The first call copies the model link, or starts an empty one. Later calls return that same copy
// until endEdit, so a gesture leaves the model as it is.
NodeLink& LinkBase::edit() {
    if (!editing_) {
        const NodeLink* model = modelLink();
        editing_ = model ? *model : NodeLink{};
    }
    return *editing_;
}

// The path is the source end clipped toward the first bend (or else the far end), then the bends,
// then the target end clipped toward the last bend (or else the source centre). Without a target,
// the free end closes the path.
std::vector<PointD> LinkBase::vertices(PointD freeEnd) const {
    const std::vector<PointD>& bends = link().bendPoints;
    const PointD far = target ? target->centre() : freeEnd;
    std::vector<PointD> out;
    out.reserve(bends.size() + 2);
    out.push_back(clipAtOutline(*surface_, *source_, bends.empty() ? far : bends.front()));
    out.insert(out.end(), bends.begin(), bends.end());
    const PointD before = bends.empty() ? source_->centre() : bends.back();
    out.push_back(target ? clipAtOutline(*surface_, *target, before) : freeEnd);
    return out;
}

// Two points make a Line and more make a Polyline; update turns a Line into a Polyline when bends
// appear.
Handle LinkBase::draw(int layer, PointD freeEnd) {
    const std::vector<PointD> v = vertices(freeEnd);
    if (v.size() == 2) {
        line = surface_->createLine(v[0], v[1], layer);
    } else {
        line = surface_->createPolyline(layer);
        for (const PointD& p : v) surface_->addVertex(line, p);
    }
    surface_->setLineEnds(line, kLineEndPlain, kLineEndArrow);
    return line;
}

void LinkBase::update(PointD freeEnd) {
    const std::vector<PointD> v = vertices(freeEnd);
    if (v.size() > 2 && surface_->kind(line) == ShapeKind::Line) surface_->lineToPolyline(line);
    // Surplus vertices come off the end, never below two, and the rest are moved or appended.
    // Example: with four drawn and three wanted, vertex 3 goes and 0 to 2 are moved.
    int count = surface_->vertexCount(line);
    const int wanted = static_cast<int>(v.size());
    while (count > wanted && count > 2) surface_->removeVertex(line, --count);
    for (int i = 0; i < wanted; ++i) {
        if (i < count)
            surface_->setVertex(line, i, v[static_cast<std::size_t>(i)]);
        else
            surface_->addVertex(line, v[static_cast<std::size_t>(i)]);
    }
}

// An unreadable last vertex gives (0, 0).
PointD LinkBase::endPoint() const {
    const int count = surface_->vertexCount(line);
    return surface_->vertex(line, count - 1).value_or(PointD{});
}

}  // namespace tarvo::editor
