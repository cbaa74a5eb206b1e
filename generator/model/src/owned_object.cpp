// Finding the application's own object behind a read-only node.
#include "owned_object.h"

#include "model_access.h"
#include "tarvo/model/node_key.h"

namespace tarvo {
namespace {

// Looks a node up under the key makeNodeKey builds from its type and name, and gives null when the
// key is absent.
template <class Map>
CNodeBase* findByKey(Map& map, NodeType type, std::u16string_view name) {
    auto it = map.find(makeNodeKey(type, name));
    return it == map.end() ? nullptr : it->second.get();
}

CNodeBase* findFrame(CDocContext& doc, const CFrameNode& frame) {
    // A frame with no parent frame is the root, which the document holds directly.
    if (!frame.parentFrame) return &doc.rootFrame();
    // Child frames are filed in their parent frame's map, so the lookup goes through the parent.
    return findByKey(ModelAccess::childFrames(*frame.parentFrame), NodeType::Frame, frame.name());
}

/// Where a node of `node`'s type lives; the identity check is the caller's.
CNodeBase* findWhereItLives(CDocContext& doc, const CNodeBase& node) {
    const NodeType type = node.type();
    if (type == NodeType::Frame) return findFrame(doc, static_cast<const CFrameNode&>(node));
    if (type == NodeType::Subroutine)
        return findByKey(ModelAccess::subroutines(doc), type, node.name());
    // Declarations are found in the document by type and name, not through any container.
    if (isDeclarationType(type)) return doc.findDeclaration(type, node.name());
    CContainerNode* container = node.owner();
    // A node with no owner container cannot be located and yields null.
    if (!container) return nullptr;
    // Start and Return are embedded in their container rather than filed in its node map. A Return
    // is looked for only when its owner is a subroutine.
    if (type == NodeType::Entry) return &container->entry();
    if (type == NodeType::Return) {
        if (container->type() != NodeType::Subroutine) return nullptr;
        return &static_cast<CSubroutineNode&>(*container).returnNode();
    }
    return findByKey(ModelAccess::nodes(*container), type, node.name());
}

}  // namespace

CNodeBase* ownedObject(CDocContext& doc, const CNodeBase& node) {
    CNodeBase* found = findWhereItLives(doc, node);
    // Comparing addresses rejects a copy even when it has the same type, name and owner, because
    // the object found at that place is a different one.
    return found == &node ? found : nullptr;
}

}  // namespace tarvo
