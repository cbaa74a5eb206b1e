// LinkBase: the drawn line of one next-node link, from its source figure
// through the link's bend points to its target figure, clipped at both
// outlines.
#pragma once

#include <vector>

#include "tarvo/editor/drawing_surface.h"
#include "tarvo/editor/shape_base.h"
#include "tarvo/model/node_link.h"

namespace tarvo::editor {

/// How far the loop of a self-link hangs below its node: the first bend
/// point lies this many node heights below the centre, the second
/// kSelfLoopBack units left of and kSelfLoopDrop below the first.
inline constexpr double kSelfLoopHeights = 1.5;
inline constexpr double kSelfLoopBack = 20.0;
inline constexpr double kSelfLoopDrop = 10.0;

/// The end of a segment from `neighbour` toward the centre of `figure`
/// where it meets the figure's outline; the centre itself when it does not.
PointD clipAtOutline(const DrawingSurface& surface, const CShapeBase& figure, PointD neighbour);

/// The two bend points of a self-link that has none.
std::vector<PointD> selfLoopPoints(const CShapeBase& figure);

class LinkBase {
  public:
    /// A link of `sourceNode` (drawn from `source`) recording `link`; the
    /// target figure is none while the link follows the pointer.
    LinkBase(DrawingSurface& surface, CShapeBase& source, CNodeBase& sourceNode, NodeLink& link);

    CShapeBase& source() const { return *source_; }
    CNodeBase& sourceNode() const { return *sourceNode_; }
    NodeLink& link() const { return *link_; }
    CShapeBase* target = nullptr;
    /// The line's handle: a straight line until it has bend points.
    Handle line = kNoHandle;

    int startIndex() const { return 0; }
    int endIndex() const { return static_cast<int>(link_->bendPoints.size()) + 1; }
    bool isSelfLink() const { return target == source_; }

    /// Every vertex: the start on the source outline, the bend points, and
    /// the end on the target outline (or `freeEnd` while there is no target).
    std::vector<PointD> vertices(PointD freeEnd) const;
    /// Creates the line on `layer` with the link's line ends.
    Handle draw(int layer, PointD freeEnd = {});
    /// Brings the line's vertices in line with the figures and bend points.
    void update(PointD freeEnd = {});
    /// The line's last vertex as drawn.
    PointD endPoint() const;

  private:
    DrawingSurface* surface_;
    CShapeBase* source_;
    CNodeBase* sourceNode_;
    NodeLink* link_;
};

}  // namespace tarvo::editor
