// makeNode: the class of each node type.
#include "tarvo/model/node_factory.h"

#include "tarvo/model/model.h"

namespace tarvo {

// Only the operation types and Exit are built here. Display and Menu receive explicit names and
// the model, and the others use their constructors' defaults. Entry, containers, declarations and
// any other type give nullptr.
std::unique_ptr<CNodeBase> makeNode(NodeType type, std::uint8_t model) {
    switch (type) {
        case NodeType::Call:
            return std::make_unique<CCallNode>();
        case NodeType::Copy:
            return std::make_unique<CCopyNode>();
        case NodeType::Display:
            return std::make_unique<CDisplayNode>(u"Display1", model);
        case NodeType::Input:
            return std::make_unique<CInputNode>();
        case NodeType::Math:
            return std::make_unique<CMathNode>();
        case NodeType::Menu:
            return std::make_unique<CMenuNode>(u"Menu1", model);
        case NodeType::Modify:
            return std::make_unique<CModifyNode>();
        case NodeType::Output:
            return std::make_unique<COutputNode>();
        case NodeType::Verify:
            return std::make_unique<CVerifyNode>();
        case NodeType::Exit:
            return std::make_unique<CExitNode>();
        default:
            return nullptr;
    }
}

}  // namespace tarvo
