// The command table and its enabling rules.
#include "tarvo/editor/commands.h"

#include <algorithm>
#include <array>

namespace tarvo::editor {
namespace {

using R = EnableRule;
using I = CommandIcon;

// The command table: each entry gives an id, the menu text with & before the access letter, the
// plain name, the shortcuts separated by "; ", an icon and an enable rule; entries without a rule
// take CommandInfo's default. findCommand searches it in order and returns the first match, so an
// id listed twice would always use its first entry.
constexpr CommandInfo kCommands[] = {
    // File.
    {command::kNew, "&New", "New", "Ctrl+N", I::New},
    {command::kOpen, "&Open...", "Open", "Ctrl+O", I::Open},
    {command::kClose, "&Close", "Close", "", I::None, R::Application},
    {command::kSave, "&Save", "Save", "Ctrl+S", I::Save, R::Application},
    {command::kSaveAs, "Sa&ve As...", "Save As", "", I::None, R::Application},
    {command::kExport, "&Export...", "Export", "", I::None, R::View},
    {command::kPrint, "&Print...", "Print", "Ctrl+P", I::Print, R::View},
    {command::kPageSetup, "P&age Setup...", "Page Setup", ""},
    {command::kDownload, "&Download", "Download", "Ctrl+D", I::Download, R::Application},
    {command::kExit, "E&xit", "Exit", "Ctrl+Q"},
    // Edit. Undo and Redo leave Ctrl+Z and Ctrl+Y to the two Customize commands.
    {command::kUndo, "&Undo", "Undo", "Alt+Backspace", I::Undo, R::Undo},
    {command::kRedo, "&Redo", "Redo", "Ctrl+Shift+Z", I::Redo, R::Redo},
    {command::kCut, "Cu&t", "Cut", "Ctrl+X; Shift+Del", I::None, R::Editing},
    {command::kCopy, "&Copy", "Copy", "Ctrl+C; Ctrl+Ins", I::None, R::Editing},
    {command::kPaste, "&Paste", "Paste", "Ctrl+V; Shift+Ins", I::None, R::Editing},
    {command::kDelete, "&Delete", "Delete", "Del", I::None, R::Editing},
    {command::kProperties, "Pr&operties", "Properties", "Alt+Return; Alt+Enter", I::None,
     R::Editing},
    {command::kShowNodes, "Show &Frame/Subroutine Nodes", "Show Frame/Subroutine Nodes", "",
     I::None, R::Editing},
    {command::kShowCallingFunction, "&Show Calling Function", "Show Calling Function", "", I::None,
     R::Editing},
    // View.
    {command::kViewToolbar, "&Toolbar", "Toolbar", "", I::None, R::Always, true},
    {command::kViewNodesToolbar, "&Create Nodes Toolbar", "Create Nodes Toolbar", "", I::None,
     R::Always, true},
    {command::kViewStatusBar, "&Status Bar", "Status Bar", "", I::None, R::Always, true},
    {command::kViewExplorer, "Tarvo &Explorer", "Tarvo Explorer", "", I::None, R::Always, true},
    {command::kZoomIn, "Zoom &In", "Zoom In", "Ctrl++; Ctrl+=", I::None, R::View},
    {command::kZoomOut, "Zoom &Out", "Zoom Out", "Ctrl+-", I::None, R::View},
    {command::kZoomFit, "&Fit to Window", "Fit to Window", "Ctrl+0", I::None, R::View},
    {command::kZoomActual, "&Actual Size", "Actual Size", "", I::None, R::View},
    // Create: the node types in type order, then the link and the declarations.
    {command::kCreateFrame, "&Frame", "Create Frame", "Ctrl+Alt+F", I::NodeType, R::Creation},
    {command::kCreateSubroutine, "&Subroutine", "Create Subroutine", "Ctrl+Alt+S", I::NodeType,
     R::Creation},
    {command::kCreateCall, "Cal&l", "Create Call", "Ctrl+Alt+L", I::NodeType, R::Creation},
    {command::kCreateCopy, "&Copy", "Create Copy", "Ctrl+Alt+C", I::NodeType, R::Creation},
    {command::kCreateDisplay, "&Display", "Create Display", "Ctrl+Alt+D", I::NodeType, R::Creation},
    {command::kCreateInput, "&Input", "Create Input", "Ctrl+Alt+I", I::NodeType, R::Creation},
    {command::kCreateMath, "&Math", "Create Math", "Ctrl+Alt+M", I::NodeType, R::Creation},
    {command::kCreateMenu, "Men&u", "Create Menu", "Ctrl+Alt+U", I::NodeType, R::Creation},
    {command::kCreateModify, "Modif&y", "Create Modify", "Ctrl+Alt+Y", I::NodeType, R::Creation},
    {command::kCreateOutput, "&Output", "Create Output", "Ctrl+Alt+O", I::NodeType, R::Creation},
    {command::kCreateVerify, "&Verify", "Create Verify", "Ctrl+Alt+V", I::NodeType, R::Creation},
    {command::kCreateLink, "Li&nk", "Create Link", "Ctrl+Alt+N", I::Link, R::Editing, true},
    {command::kCreateFile, "&File", "Create File", "", I::Declaration, R::Editing},
    {command::kCreateField, "F&ield", "Create Field", "", I::Declaration, R::Editing},
    {command::kCreateTemplate, "&Template", "Create Template", "", I::Declaration, R::Editing},
    {command::kCreateRegister, "&Register", "Create Register", "", I::Declaration, R::Editing},
    {command::kCreateLinkHere, "Create &Link", "Create Link", "", I::None, R::Editing},
    // Tools. Ctrl+Z and Ctrl+Y stay with these two, as users of the generator know them.
    {command::kCustomizeApplication, "Customi&ze Application...", "Customize Application",
     "Ctrl+Z"},
    {command::kCustomizeDisplay, "Customize Displa&y...", "Customize Display", "Ctrl+Y"},
    {command::kRun, "&Run", "Run", "F5", I::Run, R::Application},
    // Window and Help.
    {command::kCascade, "&Cascade", "Cascade", ""},
    {command::kTile, "&Tile", "Tile", ""},
    {command::kHelpContents, "&Contents", "Help Contents", "F1"},
    {command::kHelpGettingStarted, "&Getting Started", "Getting Started", ""},
    {command::kHelpShortcuts, "&Keyboard Shortcuts", "Keyboard Shortcuts", ""},
    {command::kAbout, "&About Tarvo...", "About Tarvo", ""},
    // The explorer's tree menu.
    {command::kTreeShowCallingFunction, "Show Calling Function", "Show Calling Function", "",
     I::None, R::TreeSubroutine},
    {command::kTreeShowNodes, "Show Frame/Subroutine Nodes", "Show Frame/Subroutine Nodes", "",
     I::None, R::TreeContainer},
    {command::kTreeCut, "Cut", "Cut", "", I::None, R::TreeContainer},
    {command::kTreeCopy, "Copy", "Copy", "", I::None, R::TreeContainer},
    {command::kTreePaste, "Paste", "Paste", "", I::None, R::TreePaste},
    {command::kTreeDelete, "Delete", "Delete", "", I::None, R::TreeDeletable},
    {command::kTreeProperties, "Properties", "Properties", "", I::None, R::TreeObject},
};

// The items of the context menu for a right-clicked figure, in menu order. openContextMenu enables
// Create Link itself and the rest through its commandEnabled callback.
constexpr int kNodeMenu[] = {
    command::kCreateLinkHere, command::kShowCallingFunction,
    command::kShowNodes,      command::kCut,
    command::kCopy,           command::kPaste,
    command::kDelete,         command::kProperties,
};

// The items of the context menu for empty canvas; the node types come in this menu's own order,
// not the table's.
constexpr int kCanvasMenu[] = {
    command::kCut,          command::kCopy,          command::kPaste,
    command::kDelete,       command::kCreateFrame,   command::kCreateSubroutine,
    command::kCreateMenu,   command::kCreateDisplay, command::kCreateInput,
    command::kCreateOutput, command::kCreateVerify,  command::kCreateCopy,
    command::kCreateModify, command::kCreateMath,    command::kCreateCall,
};

// The explorer tree's context menu, in menu order; each item's rule is decided from the tree item
// kind by isCommandEnabled.
constexpr int kTreeMenu[] = {
    command::kTreeShowCallingFunction,
    command::kTreeShowNodes,
    command::kTreeCut,
    command::kTreeCopy,
    command::kTreePaste,
    command::kTreeDelete,
    command::kTreeProperties,
};

// The root frame has its own kind and is not a container here, so the tree's Cut, Copy, Paste,
// Delete and Show Nodes stay off for it while Properties is on.
bool isContainerItem(ExplorerItemKind kind) {
    return kind == ExplorerItemKind::Frame || kind == ExplorerItemKind::Subroutine;
}

// The four declaration kinds that can be shown and, unless they are the default, deleted in the
// tree.
bool isDeclarationItem(ExplorerItemKind kind) {
    return kind == ExplorerItemKind::Template || kind == ExplorerItemKind::File ||
           kind == ExplorerItemKind::Register || kind == ExplorerItemKind::Field;
}

}  // namespace

// A view of the static table, valid for the whole run of the program.
std::span<const CommandInfo> commandTable() {
    return kCommands;
}

// A linear search over the table; an unknown id gives null.
const CommandInfo* findCommand(int id) {
    const auto* found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                     [id](const CommandInfo& c) { return c.id == id; });
    return found == std::end(kCommands) ? nullptr : found;
}

bool isCommandEnabled(int id, const CommandState& state) {
    // An unknown id is disabled.
    const CommandInfo* info = findCommand(id);
    if (!info) return false;
    const ExplorerItemKind item = state.treeItem;
    switch (info->rule) {
        case R::Always:
            return true;
        case R::Application:
            return state.hasApplication;
        case R::View:
            return state.hasApplication && state.hasView;
        case R::Undo:
            return state.canUndo;
        case R::Redo:
            return state.canRedo;
        // Editing needs a view and leaves the decision to its viewEnables callback; without that
        // callback the command is off.
        case R::Editing:
            return state.hasApplication && state.hasView && state.viewEnables &&
                   state.viewEnables(id);
        // Creation with no view open is allowed whenever there is an application; with a view, the
        // view decides.
        case R::Creation:
            if (!state.hasApplication) return false;
            if (!state.hasView) return true;
            return state.viewEnables && state.viewEnables(id);
        case R::TreeSubroutine:
            return item == ExplorerItemKind::Subroutine;
        case R::TreeContainer:
            return isContainerItem(item);
        case R::TreePaste:
            return isContainerItem(item) && state.clipboardHasNodes;
        case R::TreeObject:
            return item == ExplorerItemKind::RootFrame || isContainerItem(item) ||
                   isDeclarationItem(item);
        case R::TreeDeletable:
            // Frames and subroutines can always be deleted from the tree, declarations only when
            // they are not the default one.
            return isContainerItem(item) || (isDeclarationItem(item) && !state.treeItemIsDefault);
    }
    // Reached only for a rule value that none of the cases names.
    return false;
}

// The node menu's ids, in the order openContextMenu shows them.
std::span<const int> nodeMenuCommands() {
    return kNodeMenu;
}

// The empty-canvas menu's ids, in the order openContextMenu shows them.
std::span<const int> canvasMenuCommands() {
    return kCanvasMenu;
}

// The tree menu's ids, in menu order.
std::span<const int> treeMenuCommands() {
    return kTreeMenu;
}

}  // namespace tarvo::editor
