// ModelEdits: new nodes with their default contents.
#include "tarvo/editor/model_edits.h"

namespace tarvo::editor {

std::unique_ptr<CNodeBase> ModelEdits::newNode(NodeType type, PointD position) const {
    std::unique_ptr<CNodeBase> node;
    const std::uint8_t model = doc_.settings.model;
    switch (type) {
        case NodeType::Frame:
            node = std::make_unique<CFrameNode>(defaultName(type));
            break;
        case NodeType::Subroutine:
            node = std::make_unique<CSubroutineNode>(defaultName(type));
            break;
        case NodeType::Call:
            node = std::make_unique<CCallNode>();
            break;
        case NodeType::Copy:
            node = std::make_unique<CCopyNode>();
            break;
        case NodeType::Display:
            node = std::make_unique<CDisplayNode>(u"Display1", model);
            break;
        case NodeType::Input:
            node = std::make_unique<CInputNode>();
            break;
        case NodeType::Math:
            node = std::make_unique<CMathNode>();
            break;
        case NodeType::Menu:
            node = std::make_unique<CMenuNode>(u"Menu1", model);
            break;
        case NodeType::Modify:
            node = std::make_unique<CModifyNode>();
            break;
        case NodeType::Output:
            node = std::make_unique<COutputNode>();
            break;
        case NodeType::Verify:
            node = std::make_unique<CVerifyNode>();
            break;
        default:
            return nullptr;
    }
    node->position = position;
    return node;
}

}  // namespace tarvo::editor
