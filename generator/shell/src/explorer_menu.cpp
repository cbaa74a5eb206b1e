// The enabling table of the explorer's tree menu.
#include "tarvo/shell/explorer_menu.h"

namespace tarvo::shell {

// Every flag starts at the default of ExplorerMenuState. None and Folder enable nothing, and the
// root frame offers only properties. A subroutine gets everything a frame gets plus
// showCallingFunction through the fallthrough. Paste follows the clipboard, and declarations can
// be deleted unless they are the default one.
ExplorerMenuState explorerMenuState(ExplorerItemKind kind, bool isDefaultDeclaration,
                                    bool clipboardHasNodes) {
    ExplorerMenuState s;
    switch (kind) {
        case ExplorerItemKind::None:
        case ExplorerItemKind::Folder:
            break;
        case ExplorerItemKind::RootFrame:
            s.properties = true;
            break;
        case ExplorerItemKind::Subroutine:
            s.showCallingFunction = true;
            [[fallthrough]];
        case ExplorerItemKind::Frame:
            s.showNodes = s.properties = s.copy = s.cut = s.deleteItem = true;
            s.paste = clipboardHasNodes;
            break;
        case ExplorerItemKind::Template:
        case ExplorerItemKind::File:
        case ExplorerItemKind::Register:
        case ExplorerItemKind::Field:
            s.properties = true;
            s.deleteItem = !isDefaultDeclaration;
            break;
    }
    return s;
}

}  // namespace tarvo::shell
