/*
 * Checks the command table and isCommandEnabled, which decides a command from a CommandState value
 * alone. That state covers whether an application and a view exist, the undo and redo flags, an
 * optional view callback for editing commands, and the selected explorer item with its default and
 * clipboard flags. Each table-driven test builds one state per case and compares the answers for a
 * fixed list of command ids with an expected row. Failure messages name the case and the id, so a
 * bad row can be traced.
 */
#include "tarvo/editor/commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarvo::editor {
namespace {

// Every table entry needs a unique id, a menu text and a plain text without the '&' that menu text
// may carry. Every id listed by the node, canvas and tree menus must be in the table. An id absent
// from the table yields null and is reported disabled.
TEST(CommandTable, IdsAreUniqueAndEveryMenuEntryIsInTheTable) {
    std::set<int> ids;
    for (const CommandInfo& info : commandTable()) {
        EXPECT_TRUE(ids.insert(info.id).second) << "twice: " << info.id;
        EXPECT_FALSE(info.menuText.empty()) << info.id;
        EXPECT_FALSE(info.plainText.empty()) << info.id;
        EXPECT_EQ(std::string(info.plainText).find('&'), std::string::npos) << info.id;
    }
    for (auto menu : {nodeMenuCommands(), canvasMenuCommands(), treeMenuCommands()})
        for (int id : menu) EXPECT_NE(findCommand(id), nullptr) << id;
    EXPECT_EQ(findCommand(1), nullptr);
    EXPECT_FALSE(isCommandEnabled(1, CommandState{}));
}

TEST(CommandTable, CreationCommandsFollowTheNodeTypes) {
    // The node types 0..10 are kCreateFrame + type; context menus say what they create.
    EXPECT_EQ(findCommand(command::kCreateFrame + 4)->plainText, "Create Display");
    EXPECT_EQ(findCommand(command::kCreateVerify)->plainText, "Create Verify");
    for (int id = command::kCreateFrame; id <= command::kCreateVerify; ++id)
        EXPECT_EQ(findCommand(id)->icon, CommandIcon::NodeType) << id;
}

// Each row gives the state flags and the expected answers for the seven ids below. With nothing
// open, only New is on. Save and Create Frame need an application, and Print needs a view. Undo
// and Redo follow canUndo and canRedo. Cut follows the view's answer. Create Frame is on with an
// application and no view, but off when an existing view refuses it.
TEST(CommandTable, WindowRules) {
    struct Case {
        const char* what;
        bool app, view, undo, redo, viewAnswer;
        // New, Save, Print, Undo, Redo, Cut, Create Frame
        bool expected[7];
    };
    const Case cases[] = {
        {"nothing open",
         false,
         false,
         false,
         false,
         true,
         {true, false, false, false, false, false, false}},
        {"application without a view",
         true,
         false,
         false,
         false,
         true,
         {true, true, false, false, false, false, true}},
        {"view that enables",
         true,
         true,
         true,
         false,
         true,
         {true, true, true, true, false, true, true}},
        {"view that refuses",
         true,
         true,
         false,
         true,
         false,
         {true, true, true, false, true, false, false}},
    };
    const int ids[] = {command::kNew,  command::kSave, command::kPrint,      command::kUndo,
                       command::kRedo, command::kCut,  command::kCreateFrame};
    for (const Case& c : cases) {
        CommandState state;
        state.hasApplication = c.app;
        state.hasView = c.view;
        state.canUndo = c.undo;
        state.canRedo = c.redo;
        // The callback is set only when a view exists; it captures the row by reference, which
        // stays valid for the loop iteration.
        if (c.view) state.viewEnables = [&c](int) { return c.viewAnswer; };
        for (std::size_t i = 0; i < std::size(ids); ++i)
            EXPECT_EQ(isCommandEnabled(ids[i], state), c.expected[i]) << c.what << " " << ids[i];
    }
}

// The view callback is asked per id, so Paste can be on while Copy is off. Without a callback
// Paste is off, yet Zoom In stays on, so zooming does not go through viewEnables.
TEST(CommandTable, TheViewDecidesEachEditingCommandOnItsOwn) {
    CommandState state;
    state.hasApplication = state.hasView = true;
    state.viewEnables = [](int id) { return id == command::kPaste; };
    EXPECT_TRUE(isCommandEnabled(command::kPaste, state));
    EXPECT_FALSE(isCommandEnabled(command::kCopy, state));
    // A view without rules enables nothing of its own.
    state.viewEnables = nullptr;
    EXPECT_FALSE(isCommandEnabled(command::kPaste, state));
    EXPECT_TRUE(isCommandEnabled(command::kZoomIn, state));
}

// Rows per explorer item kind, default flag and clipboard flag. None and Folder disable
// everything, and the root frame offers only Properties. Frame and Subroutine differ only in Show
// Calling Function, and their Paste follows clipboardHasNodes. Templates, registers and fields
// lose Delete when they are the default one.
TEST(CommandTable, TreeMenuPerItemKind) {
    using K = ExplorerItemKind;
    struct Case {
        K kind;
        bool isDefault;
        bool clipboard;
        bool expected[7];  // calling, nodes, properties, copy, cut, paste, delete
    };
    const Case cases[] = {
        {K::None, false, true, {false, false, false, false, false, false, false}},
        {K::Folder, false, true, {false, false, false, false, false, false, false}},
        {K::RootFrame, false, true, {false, false, true, false, false, false, false}},
        {K::Frame, false, false, {false, true, true, true, true, false, true}},
        {K::Frame, false, true, {false, true, true, true, true, true, true}},
        {K::Subroutine, false, false, {true, true, true, true, true, false, true}},
        {K::Subroutine, false, true, {true, true, true, true, true, true, true}},
        {K::Template, false, true, {false, false, true, false, false, false, true}},
        {K::Template, true, true, {false, false, true, false, false, false, false}},
        {K::File, true, false, {false, false, true, false, false, false, false}},
        {K::Register, false, false, {false, false, true, false, false, false, true}},
        {K::Register, true, false, {false, false, true, false, false, false, false}},
        {K::Field, false, false, {false, false, true, false, false, false, true}},
        {K::Field, true, false, {false, false, true, false, false, false, false}},
    };
    const int ids[] = {command::kTreeShowCallingFunction,
                       command::kTreeShowNodes,
                       command::kTreeProperties,
                       command::kTreeCopy,
                       command::kTreeCut,
                       command::kTreePaste,
                       command::kTreeDelete};
    for (const Case& c : cases) {
        CommandState state;
        state.treeItem = c.kind;
        state.treeItemIsDefault = c.isDefault;
        state.clipboardHasNodes = c.clipboard;
        for (std::size_t i = 0; i < std::size(ids); ++i)
            EXPECT_EQ(isCommandEnabled(ids[i], state), c.expected[i])
                << static_cast<int>(c.kind) << " default " << c.isDefault << " clipboard "
                << c.clipboard << " command " << ids[i];
    }
}

}  // namespace
}  // namespace tarvo::editor
