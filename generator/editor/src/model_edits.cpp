// ModelEdits: new nodes with their default contents.
#include "tarvo/editor/model_edits.h"

#include "tarvo/model/node_factory.h"

namespace tarvo::editor {

std::unique_ptr<CNodeBase> ModelEdits::newNode(NodeType type, PointD position) const {
    std::unique_ptr<CNodeBase> node;
    if (type == NodeType::Frame)
        node = std::make_unique<CFrameNode>(defaultName(type));
    else if (type == NodeType::Subroutine)
        node = std::make_unique<CSubroutineNode>(defaultName(type));
    else if (type != NodeType::Exit)  // an Exit comes with the link that leaves its frame
        node = makeNode(type, doc_.settings.model);
    if (!node) return nullptr;
    node->position = position;
    return node;
}

}  // namespace tarvo::editor
