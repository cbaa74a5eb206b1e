// LinkTargets: whether the node a link names is there, and what the link is
// called, for the reader's report and the check before a build.
#pragma once

#include <string>
#include <vector>

namespace tarvo {

class CContainerNode;
class CDocContext;
class CNodeBase;
struct NodeLink;

/// One link of a node whose target the application does not hold.
struct MissingLinkTarget {
    const CContainerNode* container = nullptr;
    /// The node, or the container's Entry node for its Start link.
    const CNodeBase* node = nullptr;
    /// What the link is: "Next Node", "On Error", "F3", "Time-out" ...
    std::u16string role;
    const NodeLink* link = nullptr;
};

/// Whether the target of the non-empty `link` of a node in `container`
/// exists where the script names it: a node of the container, a child frame
/// of a frame, the subroutine's Return, a subroutine of the application; an
/// Exit node's target lies in the parent frame of its frame.
bool linkTargetExists(const CDocContext& doc, const CContainerNode& container,
                      const CNodeBase& node, const NodeLink& link);

/// The name of the `index`-th entry of the node's links().
std::u16string linkRole(const CNodeBase& node, std::size_t index);

/// The links of `node` (in `container`) whose targets do not exist.
std::vector<MissingLinkTarget> missingLinkTargets(const CDocContext& doc,
                                                  const CContainerNode& container,
                                                  const CNodeBase& node);

}  // namespace tarvo
