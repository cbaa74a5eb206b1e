// Walking exit chains out of nested frames.
#include "tarvo/model/exit_chain.h"

#include "tarvo/model/doc_context.h"
#include "tarvo/model/exit_node.h"

namespace tarvo {

namespace {

// Resolves a link as seen from the given frame. Frame targets are searched among that frame's
// child frames and Subroutine targets across the whole document. Any other type is searched among
// the frame's own nodes.
const CNodeBase* lookup(const CDocContext& doc, const CFrameNode& frame, const NodeLink& link) {
    if (link.targetType == NodeType::Frame) return frame.findChildFrame(link.targetName);
    if (link.targetType == NodeType::Subroutine) return doc.findSubroutine(link.targetName);
    return frame.findInNodes(link.targetType, link.targetName);
}

}  // namespace

// Follows an Exit out of its frame until it lands on a node that is not an Exit, and returns that
// node. It returns nullptr when a link is empty, a target is missing or the current frame has no
// parent. It also returns nullptr after kMaxExitChainSteps steps, so a loop of exits still ends.
const CNodeBase* exitChainEnd(const CDocContext& doc, const CFrameNode& frame,
                              const CExitNode& start) {
    const CFrameNode* current = &frame;
    const CExitNode* exit = &start;
    for (int step = 0; step < kMaxExitChainSteps; ++step) {
        const CFrameNode* parent = current->parentFrame;
        if (!parent || exit->target.isEmpty()) return nullptr;
        const NodeLink& t = exit->target;
        // An exit that names a frame enters that frame through its Start link. If the Start link
        // lands on another Exit, the walk goes on from inside that child frame.
        if (t.targetType == NodeType::Frame) {
            const CFrameNode* child = parent->findChildFrame(t.targetName);
            if (!child) return nullptr;
            const NodeLink& in = child->entry().next;
            if (in.isEmpty()) return nullptr;
            const CNodeBase* node = lookup(doc, *child, in);
            if (!node) return nullptr;
            if (node->type() != NodeType::Exit) return node;
            current = child;
            exit = static_cast<const CExitNode*>(node);
            continue;
        }
        // Any other target is a node of the parent frame. Landing on another Exit there moves the
        // walk one frame further up.
        const CNodeBase* node = lookup(doc, *parent, t);
        if (!node) return nullptr;
        if (node->type() != NodeType::Exit) return node;
        current = parent;
        exit = static_cast<const CExitNode*>(node);
    }
    return nullptr;
}

}  // namespace tarvo
