// CFrameNode: frames and their exit records.
#include "tarvo/model/frame_node.h"

namespace tarvo {

CFrameNode::CFrameNode(std::u16string name) : CContainerNode(NodeType::Frame, std::move(name)) {}

// assignFrom copies the frame's own fields, its owned subroutines and its exit records.
// copyContentsFrom then fills in the contained nodes of the new frame.
std::unique_ptr<CNodeBase> CFrameNode::clone() const {
    auto copy = std::make_unique<CFrameNode>();
    copy->assignFrom(*this);
    copy->copyContentsFrom(*this);
    return copy;
}

// The cast assumes that other is a CFrameNode.
void CFrameNode::assignFrom(const CNodeBase& other) {
    const auto& frame = static_cast<const CFrameNode&>(other);
    assignOwnFrom(frame);
    ownedSubroutines = frame.ownedSubroutines;
    exitRecords = frame.exitRecords;
}

// Only the exit records' links are reported, in the map's iteration order. They are returned as
// pointers into exitRecords.
std::vector<NodeLink*> CFrameNode::links() {
    std::vector<NodeLink*> out;
    for (auto& [key, record] : exitRecords) out.push_back(&record.link);
    return out;
}

}  // namespace tarvo
