// CNextErrorNode: the shared new-link rule of Copy and Verify.
#include "tarvo/model/next_error_node.h"

namespace tarvo {

NodeLink* CNextErrorNode::fillNextAndError(NodeType type, std::u16string_view name,
                                           const std::vector<PointD>& bendPoints) {
    NodeLink* filled = CNodeBase::fillNewLink(type, name, bendPoints);
    if (filled && error.isEmpty() && !next.isEmpty()) {
        error.setTarget(type, std::u16string(name));
        error.bendPoints = next.bendPoints;
    }
    return filled;
}

}  // namespace tarvo
