// CMenuNode: function-key branches that point at the menu itself while unused.
#include "tarvo/model/menu_node.h"

namespace tarvo {

// The number of stored text rows follows the model. refreshKeyTable then points every empty key
// link back at this menu.
CMenuNode::CMenuNode(std::u16string name, std::uint8_t model)
    : CNodeBase(NodeType::Menu, std::move(name)) {
    text.storedRowCount = DisplayText::storedRowsForModel(model);
    refreshKeyTable();
}

void CMenuNode::refreshKeyTable() {
    for (Key& key : keys) {
        if (key.link.isEmpty()) key.link.setTarget(NodeType::Menu, name());
    }
}

// A key is enabled exactly when its link is set and names something other than this menu. An
// out-of-range index or an empty link leaves the flag unchanged.
void CMenuNode::settleLink(std::size_t index) {
    if (index < kMenuKeyCount && !keys[index].link.isEmpty())
        keys[index].enabled = !keys[index].link.names(NodeType::Menu, name());
}

void CMenuNode::settleContents() {
    for (Key& key : keys) {
        if (!key.enabled) key.link.setTarget(NodeType::Menu, name());
    }
}

// Unlike settleLink, this compares only the target name and not its type.
void CMenuNode::updateEnabledFlags() {
    for (Key& key : keys) key.enabled = key.link.targetName != name();
}

NodeLink* CMenuNode::fillNewLink(NodeType type, std::u16string_view name,
                                 const std::vector<PointD>& bendPoints) {
    NodeLink* filled = CNodeBase::fillNewLink(type, name, bendPoints);
    for (Key& key : keys) {
        if (&key.link == filled) key.enabled = true;
    }
    return filled;
}

// Indices below kMenuKeyCount reset a key to a disabled self-link. Any other index empties next.
void CMenuNode::clearLink(std::size_t index) {
    if (index < kMenuKeyCount) {
        keys[index].enabled = false;
        keys[index].link = NodeLink{};
        keys[index].link.setTarget(NodeType::Menu, name());
    } else {
        next.clear();
    }
}

std::vector<NodeLink*> CMenuNode::links() {
    std::vector<NodeLink*> out;
    for (Key& key : keys) out.push_back(&key.link);
    out.push_back(&next);
    return out;
}

// Every key link must be non-empty. Keys still pointing at the menu itself count as set, and next
// is not checked.
bool CMenuNode::requiredLinksSet() const {
    for (const Key& key : keys) {
        if (key.link.isEmpty()) return false;
    }
    return true;
}

// A new link goes to the first of the eight key links that is empty or points at this menu. The
// next link is never chosen here.
NodeLink* CMenuNode::linkForNewLink() {
    return firstFreeOrSelf({&keys[0].link, &keys[1].link, &keys[2].link, &keys[3].link,
                            &keys[4].link, &keys[5].link, &keys[6].link, &keys[7].link});
}

}  // namespace tarvo
