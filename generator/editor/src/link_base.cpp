// LinkBase: routing a link line and clipping it at the node outlines.
#include "tarvo/editor/link_base.h"

namespace tarvo::editor {

PointD clipAtOutline(const DrawingSurface& surface, const CShapeBase& figure, PointD neighbour) {
    const PointD centre = figure.centre();
    if (figure.outline == kNoHandle) return centre;
    const std::vector<PointD> hits = surface.crossingsWith(neighbour, centre, figure.outline);
    return hits.empty() ? centre : hits.front();
}

std::vector<PointD> selfLoopPoints(const CShapeBase& figure) {
    const PointD c = figure.centre();
    const PointD first{c.x + figure.width() / 2, c.y + kSelfLoopHeights * figure.height()};
    return {first, {first.x - kSelfLoopBack, first.y + kSelfLoopDrop}};
}

LinkBase::LinkBase(DrawingSurface& surface, CShapeBase& source, CNodeBase& sourceNode,
                   NodeLink& link)
    : surface_(&surface), source_(&source), sourceNode_(&sourceNode), link_(&link) {}

std::vector<PointD> LinkBase::vertices(PointD freeEnd) const {
    const std::vector<PointD>& bends = link_->bendPoints;
    const PointD far = target ? target->centre() : freeEnd;
    std::vector<PointD> out;
    out.reserve(bends.size() + 2);
    out.push_back(clipAtOutline(*surface_, *source_, bends.empty() ? far : bends.front()));
    out.insert(out.end(), bends.begin(), bends.end());
    const PointD before = bends.empty() ? source_->centre() : bends.back();
    out.push_back(target ? clipAtOutline(*surface_, *target, before) : freeEnd);
    return out;
}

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

PointD LinkBase::endPoint() const {
    const int count = surface_->vertexCount(line);
    return surface_->vertex(line, count - 1).value_or(PointD{});
}

}  // namespace tarvo::editor
