// Which commands of the explorer's tree menu are enabled for the item under
// the pointer.
#pragma once

namespace tarvo::shell {

/// What a tree item stands for.
enum class ExplorerItemKind {
    None,
    Folder,
    RootFrame,
    Frame,
    Subroutine,
    Template,
    File,
    Register,
    Field
};

struct ExplorerMenuState {
    bool showCallingFunction = false;
    bool showNodes = false;
    bool properties = false;
    bool copy = false;
    bool cut = false;
    bool paste = false;
    bool deleteItem = false;

    bool operator==(const ExplorerMenuState&) const = default;
};

/// `isDefaultDeclaration`: the declaration carries the default mark (it may
/// not be deleted). `clipboardHasNodes`: Paste has something to paste.
ExplorerMenuState explorerMenuState(ExplorerItemKind kind, bool isDefaultDeclaration,
                                    bool clipboardHasNodes);

}  // namespace tarvo::shell
