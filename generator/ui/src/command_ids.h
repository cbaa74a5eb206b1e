// Identifiers of the generator's commands; menus, toolbars, context menus and
// tests find each command's action by its identifier.
#pragma once

namespace tarvo::ui::cmd {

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
inline constexpr int kViewNodesToolbar = 59394;
inline constexpr int kViewExplorer = 59395;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kZoomIn = 640;
inline constexpr int kZoomOut = 641;
inline constexpr int kZoomFit = 642;
inline constexpr int kZoomActual = 643;

// Create: the node types 0..10 are kCreateFrame + type.
inline constexpr int kCreateFrame = 612;
inline constexpr int kCreateVerify = 622;
inline constexpr int kCreateLink = 623;
inline constexpr int kCreateFile = 624;
inline constexpr int kCreateField = 625;
inline constexpr int kCreateTemplate = 626;
inline constexpr int kCreateRegister = 627;
/// "Create Link" of the node menu: from the right-clicked node.
inline constexpr int kNodeMenuLink = 702;

// Tools.
inline constexpr int kCustomizeApplication = 600;
inline constexpr int kCustomizeDisplay = 601;

// Window and Help.
inline constexpr int kCascade = 57650;
inline constexpr int kTile = 57651;
inline constexpr int kAbout = 57664;

// The explorer's tree menu.
inline constexpr int kTreeShowCallingFunction = 650;
inline constexpr int kTreeShowNodes = 651;
inline constexpr int kTreeProperties = 652;
inline constexpr int kTreeCopy = 653;
inline constexpr int kTreeCut = 654;
inline constexpr int kTreePaste = 655;
inline constexpr int kTreeDelete = 607;

}  // namespace tarvo::ui::cmd
