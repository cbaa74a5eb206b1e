// LinkBase: the drawn line of one next-node link, from its source figure
// through the link's bend points to its target figure, clipped at both
// outlines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tarvo/editor/drawing_surface.h"
#include "tarvo/editor/shape_base.h"
#include "tarvo/model/app_editor.h"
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
    /// A link of `sourceNode` drawn from `source`, not yet tied to a link of
    /// the model (bind() ties it); the target figure is none while the link
    /// follows the pointer.
    LinkBase(DrawingSurface& surface, CShapeBase& source, CNodeBase& sourceNode);

    CShapeBase& source() const { return *source_; }
    CNodeBase& sourceNode() const { return *sourceNode_; }
    CShapeBase* target = nullptr;
    /// The line's handle: a straight line until it has bend points.
    Handle line = kNoHandle;

    /// Ties the line to link `index` of the source node's links(). A child
    /// frame's link is tied to its exit record by the record's key, which
    /// stays right when other records come and go.
    void bind(LinkIndex index);
    bool isBound() const { return bound_; }
    /// The link's index among the source node's links(), or none when the
    /// line shows no link of the model (yet).
    std::optional<LinkIndex> index() const;
    /// The model's link, or none.
    const NodeLink* modelLink() const;

    /// The link as drawn: while it is being drawn, re-targeted or bent, the
    /// editor's own copy (the model changes only when the edit is done);
    /// otherwise the model's link.
    const NodeLink& link() const;
    /// Starts editing (a copy of the model's link, empty for a new one) and
    /// answers the copy; while editing, answers the same copy.
    NodeLink& edit();
    bool isEditing() const { return editing_.has_value(); }
    /// Forgets the editor's copy: the line shows the model's link again.
    void endEdit() { editing_.reset(); }

    int startIndex() const { return 0; }
    int endIndex() const { return static_cast<int>(link().bendPoints.size()) + 1; }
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
    bool bound_ = false;
    LinkIndex index_ = 0;
    std::u16string recordKey_;  // a child frame's link
    std::optional<NodeLink> editing_;
};

}  // namespace tarvo::editor
