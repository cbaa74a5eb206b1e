// CSubroutineNode: subroutines and their Return node.
#include "tarvo/model/subroutine_node.h"

namespace tarvo {

CSubroutineNode::CSubroutineNode(std::u16string name)
    : CContainerNode(NodeType::Subroutine, std::move(name)) {
    // The Return node is a member, so it is given this subroutine as owner when the subroutine is
    // built.
    return_.setOwner(this);
}

void CSubroutineNode::syncEmbeddedNames() {
    CContainerNode::syncEmbeddedNames();
    // After the base class syncs its embedded names, the Return node takes the subroutine's name
    // as well.
    return_.setName(name());
}

std::unique_ptr<CNodeBase> CSubroutineNode::clone() const {
    auto copy = std::make_unique<CSubroutineNode>();
    // Copies the subroutine's own properties and its Return first, then its contents. The
    // default-constructed copy's Return already has the copy as owner.
    copy->assignFrom(*this);
    copy->copyContentsFrom(*this);
    return copy;
}

void CSubroutineNode::assignFrom(const CNodeBase& other) {
    // `other` must be a CSubroutineNode; the cast does not check it.
    const auto& sub = static_cast<const CSubroutineNode&>(other);
    assignOwnFrom(sub);
    return_.assignFrom(sub.return_);
}

}  // namespace tarvo
