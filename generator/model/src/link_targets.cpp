// LinkTargets: resolving a link's target the way the script names it.
#include "tarvo/model/link_targets.h"

#include <array>

#include "tarvo/model/model.h"

namespace tarvo {

namespace {

// Types a link may name as a node of the container itself.
bool isContainedType(NodeType t) {
    // The test relies on the enum order from Call through Verify.
    return (t >= NodeType::Call && t <= NodeType::Verify) || t == NodeType::Exit;
}

// Only a frame has a parent, so a subroutine gives nullptr.
const CContainerNode* parentOf(const CContainerNode& c) {
    if (c.type() != NodeType::Frame) return nullptr;
    return static_cast<const CFrameNode&>(c).parentFrame;
}

}  // namespace

// Tells whether the node a link names is present where the link is resolved. Subroutines are
// searched document-wide and frames among child frames. Return matches only the Return node of a
// subroutine, and contained types are searched among the container's nodes. Any other type counts
// as missing.
bool linkTargetExists(const CDocContext& doc, const CContainerNode& container,
                      const CNodeBase& node, const NodeLink& link) {
    // An Exit node leads out of its frame: its target is a node of the parent.
    const CContainerNode* where = &container;
    // Inside a subroutine, parentOf also gives nullptr, so that subroutine's exits count as
    // present too.
    if (node.type() == NodeType::Exit) {
        where = parentOf(container);
        if (!where) return true;  // the root frame's exits lead nowhere to check
    }
    const NodeType t = link.targetType;
    const std::u16string& name = link.targetName;
    if (t == NodeType::Subroutine) return doc.findSubroutine(name) != nullptr;
    if (t == NodeType::Frame) return where->findChildFrame(name) != nullptr;
    if (t == NodeType::Return)
        return where->type() == NodeType::Subroutine &&
               static_cast<const CSubroutineNode&>(*where).returnNode().name() == name;
    if (isContainedType(t)) return where->findInNodes(t, name) != nullptr;
    return false;
}

// Gives the role of the link at index, in the order of the node's links(). For example, Menu index
// 2 gives "F3" and Input index kInputChannelCount gives "On Error". Every other case falls back to
// "Next Node".
std::u16string linkRole(const CNodeBase& node, std::size_t index) {
    static constexpr std::array<const char16_t*, kInputChannelCount> kChannels = {
        u"Scanner", u"Data Keys", u"Function Keys", u"Serial", u"Time-out"};
    switch (node.type()) {
        case NodeType::Menu:
            if (index < kMenuKeyCount) return u"F" + std::u16string(1, u'1' + index);
            break;
        case NodeType::Input:
            if (index < kInputChannelCount) return kChannels[index];
            if (index == kInputChannelCount) return u"On Error";
            break;
        case NodeType::Call:
            if (index == 0) return u"Subroutine";
            break;
        case NodeType::Entry:
            return u"Start";
        case NodeType::Exit:
            return u"Exit";
        default:
            // For a node with a next link and an error link, index 1 is the error link.
            if (index == 1 && dynamic_cast<const CNextErrorNode*>(&node)) return u"On Error";
            break;
    }
    return u"Next Node";
}

// Empty links are skipped rather than reported. The index i is passed on so that the role matches
// the link's position.
std::vector<MissingLinkTarget> missingLinkTargets(const CDocContext& doc,
                                                  const CContainerNode& container,
                                                  const CNodeBase& node) {
    std::vector<MissingLinkTarget> out;
    const std::vector<const NodeLink*> links = node.links();
    for (std::size_t i = 0; i < links.size(); ++i) {
        const NodeLink& l = *links[i];
        if (l.isEmpty() || linkTargetExists(doc, container, node, l)) continue;
        out.push_back({&container, &node, linkRole(node, i), &l});
    }
    return out;
}

}  // namespace tarvo
