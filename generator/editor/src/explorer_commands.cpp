// The explorer's tree commands.
#include "tarvo/editor/explorer_commands.h"

#include "tarvo/model/model.h"
#include "tarvo/model/model_texts.h"
#include "tarvo/model/node_key.h"

namespace tarvo::editor {
// Only containers can be copied; the clipboard gets a list holding just this node, and false tells
// the caller that nothing was copied.
bool ExplorerCommands::copy(const CNodeBase& object) {
    if (!isContainerType(object.type())) return false;
    edits_.copyToClipboard({&object});
    return true;
}

EditResult ExplorerCommands::pasteInto(const CNodeBase& object) {
    if (!isContainerType(object.type())) return EditResult::unchanged();
    return edits_.editor().paste(edits_.clipboard(), static_cast<const CContainerNode&>(object));
}

// Containers and declarations can be deleted. A container's warning comes from the editor, and a
// declaration's from the listing of its references. Empty details need no confirmation, and a
// declined confirmation leaves the model unchanged.
EditResult ExplorerCommands::deleteObject(const CNodeBase& object) {
    const bool container = isContainerType(object.type());
    if (!container && !isDeclarationType(object.type())) return EditResult::unchanged();
    AppEditor& editor = edits_.editor();
    const std::u16string details =
        container ? editor.deletionWarning({&object}) : referenceListing(edits_.doc(), object);
    if (!details.empty() && !confirmDeletion(diagnostics_, details)) return EditResult::unchanged();
    return container ? editor.deleteContainer(static_cast<const CContainerNode&>(object))
                     : editor.deleteDeclaration(object);
}

}  // namespace tarvo::editor
