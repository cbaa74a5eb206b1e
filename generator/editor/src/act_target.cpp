// The object a figure's Properties or Show request goes to.
#include "tarvo/editor/act_target.h"

#include "tarvo/model/model.h"

namespace tarvo::editor {
namespace {

/// The frame above a function: a frame's parent, a subroutine's owner.
CFrameNode* frameAbove(CContainerNode* function) {
    if (!function) return nullptr;
    if (function->type() == NodeType::Subroutine)
        return static_cast<CSubroutineNode*>(function)->owningFrame;
    return static_cast<CFrameNode*>(function)->parentFrame;
}

}  // namespace

ActTarget actTarget(const CShapeLib& lib, const CShapeBase& figure, ActMode mode) {
    CContainerNode* function = lib.currentFunction();
    switch (figure.type()) {
        case NodeType::Entry: {
            if (mode == ActMode::Open) return {&figure.node(), ActMode::Open};
            CFrameNode* above = frameAbove(function);
            if (function && function->type() == NodeType::Frame && !above)
                return {&figure.node(), ActMode::Open};  // the root frame's Start
            return {above, mode};
        }
        case NodeType::Exit:
        case NodeType::Return:
            // An Exit of the root frame has nowhere to go: nothing is acted on.
            return {frameAbove(function), mode};
        default:
            return {&figure.node(), mode};
    }
}

}  // namespace tarvo::editor
