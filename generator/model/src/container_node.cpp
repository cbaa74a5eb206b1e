// CContainerNode: the Entry node and the maps of a frame or subroutine.
#include "tarvo/model/container_node.h"

#include "tarvo/model/frame_node.h"
#include "tarvo/model/node_key.h"

namespace tarvo {

CContainerNode::CContainerNode(NodeType type, std::u16string name)
    : CNodeBase(type, std::move(name)) {
    // The embedded Entry node points back to this container as its owner.
    entry_.setOwner(this);
}

CContainerNode::~CContainerNode() = default;

// The lookup key combines the node type with the name, so two nodes with the same name but
// different types do not collide; an absent key gives nullptr.
CNodeBase* CContainerNode::findInNodes(NodeType type, std::u16string_view name) const {
    auto it = nodes_.find(makeNodeKey(type, name));
    return it == nodes_.end() ? nullptr : it->second.get();
}

// Child frames live in their own map, apart from nodes_, and are always keyed with the Frame type.
CFrameNode* CContainerNode::findChildFrame(std::u16string_view name) const {
    auto it = childFrames_.find(makeNodeKey(NodeType::Frame, name));
    return it == childFrames_.end() ? nullptr : it->second.get();
}

void CContainerNode::syncEmbeddedNames() {
    entry_.setName(name());
}

// Copies the base data, Entry and lastAddedName from other but restores this node's own owner, so
// its place in the tree is kept; the maps are not touched here, which copyContentsFrom covers.
void CContainerNode::assignOwnFrom(const CContainerNode& other) {
    CContainerNode* keptOwner = owner();
    CNodeBase::operator=(other);
    setOwner(keptOwner);
    entry_.assignFrom(other.entry_);
    lastAddedName = other.lastAddedName;
}

void CContainerNode::copyContentsFrom(const CContainerNode& other) {
    for (const auto& [key, node] : other.nodes_) {
        // Each node is cloned and re-owned by this container; emplace keeps an existing entry when
        // a key is already present.
        std::unique_ptr<CNodeBase> copy = node->clone();
        copy->setOwner(this);
        nodes_.emplace(key, std::move(copy));
    }
    for (const auto& [key, frame] : other.childFrames_) {
        std::unique_ptr<CNodeBase> copy = frame->clone();
        // The clone comes back as a CNodeBase and is re-wrapped as a CFrameNode, relying on a
        // frame's clone being a frame.
        auto* child = static_cast<CFrameNode*>(copy.release());
        child->parentFrame = static_cast<CFrameNode*>(this);
        childFrames_.emplace(key, std::unique_ptr<CFrameNode>(child));
    }
}

}  // namespace tarvo
