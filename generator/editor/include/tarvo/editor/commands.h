// The generator's commands in one table: each command's identifier, menu
// text, shortcuts, icon and the rule that enables it. The main window's menus
// and toolbars, the canvas's context menus and the explorer's tree menu all
// take their entries from here.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace tarvo {

/// Command identifiers; menus, toolbars, context menus and tests find each
/// command by its identifier.
namespace command {
// File.
inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kClose = 57602;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kPageSetup = 57606;
inline constexpr int kPrint = 57607;
inline constexpr int kExport = 57608;
inline constexpr int kDownload = 603;
inline constexpr int kExit = 57665;

// Edit.
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kDelete = 606;
inline constexpr int kProperties = 605;
inline constexpr int kShowNodes = 610;
inline constexpr int kShowCallingFunction = 611;

// View.
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kViewNodesToolbar = 59394;
inline constexpr int kViewExplorer = 59395;
inline constexpr int kZoomIn = 640;
inline constexpr int kZoomOut = 641;
inline constexpr int kZoomFit = 642;
inline constexpr int kZoomActual = 643;

// Create: the node types 0..10 are kCreateFrame + type.
inline constexpr int kCreateFrame = 612;
inline constexpr int kCreateSubroutine = 613;
inline constexpr int kCreateCall = 614;
inline constexpr int kCreateCopy = 615;
inline constexpr int kCreateDisplay = 616;
inline constexpr int kCreateInput = 617;
inline constexpr int kCreateMath = 618;
inline constexpr int kCreateMenu = 619;
inline constexpr int kCreateModify = 620;
inline constexpr int kCreateOutput = 621;
inline constexpr int kCreateVerify = 622;
inline constexpr int kCreateLink = 623;
inline constexpr int kCreateFile = 624;
inline constexpr int kCreateField = 625;
inline constexpr int kCreateTemplate = 626;
inline constexpr int kCreateRegister = 627;
/// "Create Link" of the canvas's node menu: from the right-clicked node.
inline constexpr int kCreateLinkHere = 702;

// Tools.
inline constexpr int kCustomizeApplication = 600;
inline constexpr int kCustomizeDisplay = 601;
/// Starts a run of the application in the run panel; continues a paused one.
inline constexpr int kRun = 630;

// Window and Help.
inline constexpr int kCascade = 57650;
inline constexpr int kTile = 57651;
inline constexpr int kHelpContents = 57667;
inline constexpr int kHelpGettingStarted = 660;
inline constexpr int kHelpShortcuts = 661;
inline constexpr int kAbout = 57664;

// The explorer's tree menu.
inline constexpr int kTreeShowCallingFunction = 650;
inline constexpr int kTreeShowNodes = 651;
inline constexpr int kTreeProperties = 652;
inline constexpr int kTreeCopy = 653;
inline constexpr int kTreeCut = 654;
inline constexpr int kTreePaste = 655;
inline constexpr int kTreeDelete = 607;
}  // namespace command

namespace editor {

/// What the explorer's tree item under the pointer stands for.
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

/// When a command is enabled.
enum class EnableRule {
    Always,
    /// An application is open.
    Application,
    /// A flowchart view is active.
    View,
    /// The editing history has a step to take back, or one to make again.
    Undo,
    Redo,
    /// The active view's editing rules decide; disabled without a view.
    Editing,
    /// As Editing; without a view enabled while an application is open, so
    /// the command can say that no frame is open.
    Creation,
    // The explorer's tree menu, for the item under the pointer.
    TreeSubroutine,
    TreeContainer,
    TreePaste,
    TreeObject,
    TreeDeletable,
};

/// The picture a command shows in menus and toolbars.
enum class CommandIcon {
    None,
    New,
    Open,
    Save,
    Print,
    Download,
    Run,
    Undo,
    Redo,
    /// The figure of the node type the command creates.
    NodeType,
    Link,
    /// The icon of the declaration type the command creates.
    Declaration,
};

struct CommandInfo {
    int id = 0;
    /// The text in menus, with its mnemonic ('&').
    std::string_view menuText;
    /// The text of context menus, the explorer's menu and tooltips.
    std::string_view plainText;
    /// Shortcuts in portable key-sequence form, separated by "; ".
    std::string_view shortcuts;
    CommandIcon icon = CommandIcon::None;
    EnableRule rule = EnableRule::Always;
    /// Shown pressed or not (Link, the pane toggles).
    bool checkable = false;
};

/// What the enabling rules look at.
struct CommandState {
    bool hasApplication = false;
    bool hasView = false;
    bool canUndo = false;
    bool canRedo = false;
    /// The active view's editing rules; unset when no view is active.
    std::function<bool(int)> viewEnables;
    ExplorerItemKind treeItem = ExplorerItemKind::None;
    /// The tree item is a declaration with the default mark (not deletable).
    bool treeItemIsDefault = false;
    bool clipboardHasNodes = false;
};

/// Every command, in the order the menus list them.
std::span<const CommandInfo> commandTable();
/// The entry of command `id`; none for an unknown identifier.
const CommandInfo* findCommand(int id);
/// Whether command `id` is enabled in `state`; unknown commands are not.
bool isCommandEnabled(int id, const CommandState& state);

/// The commands of the canvas's menu over a node, over empty space, and of
/// the explorer's tree menu, in menu order.
std::span<const int> nodeMenuCommands();
std::span<const int> canvasMenuCommands();
std::span<const int> treeMenuCommands();

}  // namespace editor
}  // namespace tarvo
