// The editing commands: creation, Delete with its question, the requests
// that open dialogs or views, and the enabling rules.
#include "tarvo/editor/editing_commands.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace tarvo::editor {
namespace {

using testing::EditorFixture;

// The commands take the current view, so they are rebuilt on every open; a null function leaves
// the choice of shown function to open().
class EditingCommandsTest : public EditorFixture {
  protected:
    void openWithCommands(CContainerNode* function = nullptr) {
        open(function);
        commands = std::make_unique<EditingCommands>(*view, sink, host);
    }
    std::unique_ptr<EditingCommands> commands;
};

// Runs each creation command in turn. The new node is named after its type with the next free
// number, and its figure lies wholly in the 800 x 600 view without overlapping any earlier one. It
// is also the whole selection. The new subroutine is listed as owned by the root frame. A second
// Display becomes Display2, and the document counts as modified.
TEST_F(EditingCommandsTest, EveryCreationCommandMakesItsNodeSelectedAtTheNewPosition) {
    openWithCommands();
    struct Case {
        int command;
        NodeType type;
        const char16_t* name;
    } cases[] = {
        {command::kCreateFrame, NodeType::Frame, u"Frame2"},  // the root is Frame1
        {command::kCreateSubroutine, NodeType::Subroutine, u"Subroutine1"},
        {command::kCreateCall, NodeType::Call, u"Call1"},
        {command::kCreateCopy, NodeType::Copy, u"Copy1"},
        {command::kCreateDisplay, NodeType::Display, u"Display1"},
        {command::kCreateInput, NodeType::Input, u"Input1"},
        {command::kCreateMath, NodeType::Math, u"Math1"},
        {command::kCreateMenu, NodeType::Menu, u"Menu1"},
        {command::kCreateModify, NodeType::Modify, u"Modify1"},
        {command::kCreateOutput, NodeType::Output, u"Output1"},
        {command::kCreateVerify, NodeType::Verify, u"Verify1"},
    };
    // Each new figure lies wholly in the 800 x 600 view, clear of the others.
    const Box visible{0, 0, 800, 600};
    std::vector<Box> made;
    for (const Case& c : cases) {
        ASSERT_TRUE(commands->execute(c.command)) << c.command;
        CShapeBase& f = figure(c.type, c.name);
        const Box box = f.box();
        // Both opposite corners inside the view means the whole box is inside.
        EXPECT_TRUE(visible.contains({box.minX, box.minY}) &&
                    visible.contains({box.maxX, box.maxY}))
            << c.command;
        for (const Box& other : made) EXPECT_FALSE(other.intersects(box)) << c.command;
        made.push_back(box);
        EXPECT_EQ(lib->selection(), std::vector<Handle>{f.group});
    }
    EXPECT_EQ(doc->rootFrame().ownedSubroutines, std::vector<std::u16string>{u"Subroutine1"});
    ASSERT_TRUE(commands->execute(command::kCreateDisplay));
    EXPECT_NE(lib->figureByKey(NodeType::Display, u"Display2"), nullptr);
    EXPECT_TRUE(edits->editor().isModified());
}

// Inside a subroutine, Create Frame and Create Subroutine are disabled, and createNode refuses
// both kinds with null. The subroutine count stays at 1, Check itself, while a Copy node still
// goes into Check.
TEST_F(EditingCommandsTest, FramesAndSubroutinesAreRefusedInASubroutine) {
    auto* sub = doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Check"));
    openWithCommands(sub);
    EXPECT_FALSE(commands->isEnabled(command::kCreateFrame));
    EXPECT_FALSE(commands->isEnabled(command::kCreateSubroutine));
    EXPECT_EQ(commands->createNode(NodeType::Frame), nullptr);
    EXPECT_EQ(commands->createNode(NodeType::Subroutine), nullptr);
    EXPECT_EQ(doc->subroutines().size(), 1u);
    EXPECT_NE(commands->createNode(NodeType::Copy), nullptr);
    EXPECT_EQ(sub->nodes().size(), 1u);
}

// Field and Register put nothing on the canvas; the host receives the requests in the order given.
TEST_F(EditingCommandsTest, DeclarationCommandsGoToTheHost) {
    openWithCommands();
    commands->execute(command::kCreateField);
    commands->execute(command::kCreateRegister);
    EXPECT_EQ(host.declarations, (std::vector<NodeType>{NodeType::Field, NodeType::Register}));
}

// Deleting B asks nothing and empties A's link to it. It removes the figure and the drawn link,
// clears the selection and releases B's characters from the charset, unlike a cut, which keeps
// them. All of this is one undo step.
TEST_F(EditingCommandsTest, DeletingAPlainNodeAsksNothingAndEmptiesLinksToIt) {
    doc->settings.promptLanguage = u"Chs";
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    auto* b = add<CDisplayNode>(u"B", {400, 100});
    a->next.setTarget(NodeType::Display, u"B");
    b->text.setRow(0, u"\u4E00\u4E01", &doc->charset());
    openWithCommands();
    click({400, 100});
    ASSERT_TRUE(commands->execute(command::kDelete));
    EXPECT_TRUE(sink.asked.empty());
    EXPECT_EQ(doc->rootFrame().findInNodes(NodeType::Display, u"B"), nullptr);
    EXPECT_TRUE(a->next.isEmpty());
    EXPECT_EQ(lib->figureByKey(NodeType::Display, u"B"), nullptr);
    EXPECT_TRUE(lib->links().empty());
    EXPECT_TRUE(lib->selection().empty());
    EXPECT_EQ(doc->charset().characters().size(), 0u);  // released
    EXPECT_EQ(edits->editor().undoCount(), 1u);
}

// B is clicked, C is Shift-clicked, and then the link is clicked midway between A at x 100 and B
// at x 400. Cut still acts on the two selected nodes: it removes them, empties A's link, returns
// the view to Ready with no selected link, and records one undo step.
TEST_F(EditingCommandsTest, CutWithNodesAndALinkSelectedCutsTheNodes) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {400, 100});
    add<CDisplayNode>(u"C", {400, 300});
    a->next.setTarget(NodeType::Display, u"B");
    openWithCommands();
    click({400, 100});
    click({400, 300}, {.shift = true});
    click({250, 100});  // the link: the nodes stay selected
    ASSERT_EQ(view->state(), InteractionState::LinkSelected);
    ASSERT_EQ(lib->selection().size(), 2u);
    ASSERT_TRUE(commands->execute(command::kCut));
    EXPECT_EQ(doc->rootFrame().findInNodes(NodeType::Display, u"B"), nullptr);
    EXPECT_EQ(doc->rootFrame().findInNodes(NodeType::Display, u"C"), nullptr);
    EXPECT_TRUE(a->next.isEmpty());
    EXPECT_EQ(view->state(), InteractionState::Ready);
    EXPECT_EQ(view->selectedLink(), nullptr);
    EXPECT_EQ(edits->editor().undoCount(), 1u);
    // The cut nodes paste back.
    ASSERT_TRUE(commands->execute(command::kPaste));
    EXPECT_NE(doc->rootFrame().findInNodes(NodeType::Display, u"B"), nullptr);
}

// The selection is frame Orders, which holds Inside, and Shown, whose link targets Orders. Delete
// asks once with a warning whose details begin with the frame's dotted path. Answering No makes
// execute return false and leaves the frame, the link, its drawing and the counted character
// untouched. Answering Yes removes both, and the host is told to close the frame.
TEST_F(EditingCommandsTest, DeletingAFrameWithContentsAsksAndNoLeavesEverything) {
    doc->settings.promptLanguage = u"Chs";
    auto* orders = static_cast<CFrameNode*>(
        doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
    orders->position = {100, 400};
    add<CDisplayNode>(u"Inside", {100, 100}, orders);
    auto* shown = add<CDisplayNode>(u"Shown", {400, 100});
    shown->next.setTarget(NodeType::Frame, u"Orders");
    shown->text.setRow(0, u"\u4E00", &doc->charset());
    openWithCommands();
    click({100, 400});
    click({400, 100}, {.shift = true});
    sink.answers = {Answer::No};
    EXPECT_FALSE(commands->execute(command::kDelete));
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].message, msg::kDeleteConfirm);
    EXPECT_EQ(sink.asked[0].title, title::kWarning);
    // rfind from position 0 returning 0 is a starts-with check on the details.
    EXPECT_EQ(sink.asked[0].details.rfind(
                  "The following frame contains nodes that will also be deleted:\n"
                  "\"Frame1.Orders\"\n\n",
                  0),
              0u);
    EXPECT_NE(doc->rootFrame().findChildFrame(u"Orders"), nullptr);
    EXPECT_EQ(shown->next.targetName, u"Orders");
    EXPECT_EQ(lib->links().size(), 1u);
    EXPECT_EQ(doc->charset().characters().size(), 1u);

    sink.answers = {Answer::Yes};
    EXPECT_TRUE(commands->execute(command::kDelete));
    EXPECT_EQ(doc->rootFrame().findChildFrame(u"Orders"), nullptr);
    EXPECT_EQ(doc->rootFrame().findInNodes(NodeType::Display, u"Shown"), nullptr);
    EXPECT_EQ(host.closed, std::vector<CContainerNode*>{orders});
}

// The drag from (0,0) to (1000,1000) selects the Start figure and the Exit node Out.
// deleteSelected refuses, and both figures remain.
TEST_F(EditingCommandsTest, StartExitAndReturnFiguresAreNeverDeleted) {
    add<CExitNode>(u"Out", {400, 100});
    openWithCommands();
    view->press(MouseButton::Primary, {}, {0, 0});
    view->mouseMove({}, {1000, 1000});
    view->mouseUp(MouseButton::Primary, {}, {1000, 1000});
    ASSERT_EQ(lib->selection().size(), 2u);
    EXPECT_FALSE(commands->deleteSelected());
    EXPECT_EQ(lib->figures().size(), 2u);
}

// Cut, Copy and Delete share one rule: on when the selection holds a node other than Start, so
// Start alone is off but Start plus a node is on. Properties needs a single non-Start node. Show
// Nodes needs a single frame. Paste follows the clipboard query, and Show Calling Function is off
// in the root frame.
TEST_F(EditingCommandsTest, EnablingRules) {
    auto* orders = static_cast<CFrameNode*>(
        doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
    orders->position = {100, 400};
    add<CDisplayNode>(u"A", {400, 100});
    openWithCommands();
    struct Case {
        const char* what;
        std::vector<PointD> clicks;  // the first plain, the others with Shift
        bool cut, properties, showContents;
    } cases[] = {
        {"nothing", {}, false, false, false},
        {"one Display", {{400, 100}}, true, true, false},
        {"one Frame", {{100, 400}}, true, true, true},
        {"the Start", {{50, 30}}, false, false, false},
        {"two nodes", {{400, 100}, {100, 400}}, true, false, false},
        {"Start and a node", {{50, 30}, {400, 100}}, true, false, false},
    };
    for (const Case& c : cases) {
        lib->deselectAll();
        for (std::size_t i = 0; i < c.clicks.size(); ++i) click(c.clicks[i], {.shift = i > 0});
        for (int cmd : {command::kCut, command::kCopy, command::kDelete})
            EXPECT_EQ(commands->isEnabled(cmd), c.cut) << c.what << " " << cmd;
        EXPECT_EQ(commands->isEnabled(command::kProperties), c.properties) << c.what;
        EXPECT_EQ(commands->isEnabled(command::kShowNodes), c.showContents) << c.what;
    }
    EXPECT_FALSE(commands->isEnabled(command::kPaste));
    // Replaces the clipboard query with one that always reports nodes, which turns Paste on.
    commands->clipboardHasNodes = [] { return true; };
    EXPECT_TRUE(commands->isEnabled(command::kPaste));
    EXPECT_FALSE(commands->isEnabled(command::kShowCallingFunction));  // the root frame

    // The context menus ask the same rules.
    lib->deselectAll();
    // A right click on empty canvas with nothing selected opens the context menu. There Cut is
    // disabled and Paste enabled, matching isEnabled. Create Link is a toggle: executing it checks
    // the item and switches the host cursor to the link cursor.
    view->press(MouseButton::Secondary, {}, {600, 600});
    const auto& items = host.menus.back().items;
    EXPECT_EQ(items[0], (MenuItem{command::kCut, "Cut", false}));
    EXPECT_EQ(items[2], (MenuItem{command::kPaste, "Paste", true}));
    EXPECT_FALSE(commands->isChecked(command::kCreateLink));
    commands->execute(command::kCreateLink);
    EXPECT_TRUE(commands->isChecked(command::kCreateLink));
    EXPECT_EQ(host.cursor, CursorKind::Link);
}

// Inside subroutine Check, Properties on Test asks the host to open Test. Show Contents on the
// subroutine's Start and on its Return each ask the host to show the root frame, as Show Calling
// Function does. That gives four recorded requests in this order.
TEST_F(EditingCommandsTest, PropertiesShowAndShowCallingFunctionAskTheHost) {
    auto* sub = doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Check"));
    auto* test = add<CVerifyNode>(u"Test", {300, 100}, sub);
    openWithCommands(sub);
    click({300, 100});
    commands->execute(command::kProperties);
    click({50, 30});  // the subroutine's Start
    commands->showContents();
    click({500, 100});  // its Return
    commands->showContents();
    commands->execute(command::kShowCallingFunction);
    using Acted = std::pair<CNodeBase*, ActMode>;
    EXPECT_EQ(host.acted, (std::vector<Acted>{{test, ActMode::Open},
                                              {&doc->rootFrame(), ActMode::Show},
                                              {&doc->rootFrame(), ActMode::Show},
                                              {&doc->rootFrame(), ActMode::Show}}));
}

}  // namespace
}  // namespace tarvo::editor
