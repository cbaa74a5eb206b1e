// A scripted pointer session through the canvas — links drawn, bent,
// re-targeted and deleted, nodes dragged, deleted and pasted — where every
// gesture is one undo step: undone step by step the saved script is each
// earlier one, byte for byte, back to the start, and redone it is the end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor_fixture.h"
#include "tarvo/editor/editing_commands.h"

namespace tarvo::editor {
namespace {

using testing::EditorFixture;

class UndoSessionTest : public EditorFixture {
  protected:
    void SetUp() override {
        add<CDisplayNode>(u"A", {100, 100});
        add<CDisplayNode>(u"B", {400, 100});
        add<CDisplayNode>(u"C", {600, 400});
        add<CVerifyNode>(u"V", {100, 300});
        add<CInputNode>(u"In", {100, 500});
        add<CDisplayNode>(u"T", {400, 500});
        // A self-link without bend points: showing it settles its loop.
        add<CDisplayNode>(u"Loop", {800, 500})->next.setTarget(NodeType::Display, u"Loop");
        // The frame is filed through the document directly, not through AppEditor, so it is part
        // of the starting script and not an undo step.
        orders = static_cast<CFrameNode*>(
            doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
        orders->position = {800, 100};
        open();
        // Needs the view that open() makes, so it is built last.
        commands = std::make_unique<EditingCommands>(*view, sink, host);
    }

    // The whole application is written as script text. The comparisons below are on these strings,
    // byte for byte.
    std::string script() { return script::ScriptWriter::write(*doc, "/tmp/App.scr"); }
    AppEditor& editor() { return edits->editor(); }
    CNodeBase& node(NodeType type, std::u16string_view name) {
        CNodeBase* n = doc->rootFrame().findInNodes(type, name);
        EXPECT_NE(n, nullptr);
        return *n;
    }
    /// Takes the end of `link` (a press 8 units from it on the line) and drops it at `at`.
    void retarget(const NodeLink& link, PointD at) {
        // A link's points are its start, its bend points and its end. With n bends the end is
        // point n + 1, and the press falls on the last segment: point 2 for one bend, 1 for none.
        const int end = static_cast<int>(link.bendPoints.size()) + 1;
        view->press(MouseButton::Primary, {}, alongLine(link, end, end - 1, 8));
        view->mouseMove({}, {500, 250});
        view->mouseUp(MouseButton::Primary, {}, at);
    }

    CFrameNode* orders = nullptr;
    std::unique_ptr<EditingCommands> commands;
};

TEST_F(UndoSessionTest, EveryGestureIsOneStepAndUndoRedoGiveBackEachScript) {
    struct Gesture {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Gesture> gestures = {
        {"draw A to B with a bend point",
         [&] {
             // Presses at A's and B's centres with one bend point between them.
             drawLink({100, 100}, {{250, 250}}, {400, 100});
         }},
        {"drag the bend point",
         [&] {
             // Pressing on the bend point and moving it several times must still make only one
             // undo step.
             view->press(MouseButton::Primary, {}, {250, 250});
             view->mouseMove({}, {280, 255});
             view->mouseMove({}, {300, 262});
             view->mouseUp(MouseButton::Primary, {}, {300, 262});
         }},
        {"re-target A's link to C",
         [&] {
             retarget(*node(NodeType::Display, u"A").links()[0], {600, 400});
         }},
        {"draw the Verify's next and error links to T",
         [&] {
             drawLink({100, 300}, {}, {400, 500});
         }},
        {"draw the Input's scanner link to T",
         [&] {
             drawLink({100, 500}, {}, {400, 500});
         }},
        {"delete the scanner link",
         [&] {
             // (250, 500) is the middle of the straight line from In (100, 500) to T (400, 500),
             // so the click selects that link.
             click({250, 500});
             view->keyReleased(Key::Delete);
         }},
        {"drag A and V together in several moves",
         [&] {
             click({100, 100});
             // Shift adds V to the selection, so the press on A below drags both.
             click({100, 300}, {.shift = true});
             view->press(MouseButton::Primary, {}, {100, 100});
             // The moves are (10, 5), (25, 12.5) and (40, 20). The last one matches the drop at
             // (140, 120) that the model checks below expect for A.
             for (double dx : {10.0, 25.0, 40.0}) view->mouseMove({}, {100 + dx, 100 + dx / 2});
             view->mouseUp(MouseButton::Primary, {}, {140, 120});
         }},
        {"link the child frame to B: an Exit node in it",
         [&] {
             // The press is on the Orders frame at (800, 100). The link is filed as one of its
             // exit records.
             drawLink({800, 100}, {{650, 40}}, {400, 100});
         }},
        {"re-target the child frame's link to C: its Exit moves",
         [&] {
             // After the link just drawn, the frame's only exit record is that link.
             retarget(orders->exitRecords.begin()->second.link, {600, 400});
         }},
        {"drag the child frame: its link's bend point goes along",
         [&] {
             drag({800, 100}, {820, 140});
         }},
        {"drag the Start figure",
         [&] {
             // The model checks below expect the root frame's entry, which starts at (50, 30), to
             // end at (70, 60).
             drag({50, 30}, {70, 60});
         }},
        {"delete C with every link to it",
         [&] {
             click({600, 400});
             ASSERT_TRUE(commands->execute(command::kDelete));
         }},
        {"copy T and paste it",
         [&] {
             click({400, 500});
             ASSERT_TRUE(commands->execute(command::kCopy));
             // The pasted copy gets a unique name, which is checked as T1.
             ASSERT_TRUE(commands->execute(command::kPaste));
         }},
    };

    // scripts[0] is the starting state, and scripts[i] is the state after gesture i.
    std::vector<std::string> scripts{script()};
    for (const Gesture& g : gestures) {
        const std::size_t before = editor().undoCount();
        g.act();
        EXPECT_EQ(view->state(), InteractionState::Ready) << g.what;
        EXPECT_EQ(editor().undoCount(), before + 1) << g.what;
        idle();  // the main window rebuilds the views
        scripts.push_back(script());
        // A gesture that saved the same script would make its undo indistinguishable, so each one
        // must change the text.
        EXPECT_NE(scripts.back(), scripts[scripts.size() - 2]) << g.what;
    }
    // What the session made, in the model.
    EXPECT_EQ(orders->exitRecords.size(), 0u);  // its link went with C
    EXPECT_EQ(orders->findInNodes(NodeType::Exit, u"C"), nullptr);
    EXPECT_NE(doc->rootFrame().findInNodes(NodeType::Display, u"T1"), nullptr);
    EXPECT_EQ(node(NodeType::Display, u"A").position, (PointD{140, 120}));
    EXPECT_EQ(orders->position, (PointD{820, 140}));
    EXPECT_EQ(doc->rootFrame().entry().position, (PointD{70, 60}));

    // Undoing from the last gesture back must give each earlier script in turn. The undo taken
    // first, for the paste, must give scripts[12].
    for (std::size_t i = gestures.size(); i > 0; --i) {
        ASSERT_TRUE(editor().undo()) << gestures[i - 1].what;
        idle();
        EXPECT_EQ(script(), scripts[i - 1]) << "undoing " << gestures[i - 1].what;
    }
    // All 13 steps came from the gestures, since the setup made none, so the history is exhausted
    // here.
    EXPECT_FALSE(editor().canUndo());
    EXPECT_EQ(script(), scripts.front());
    // Redoing forward must reproduce each later script, ending at the last one.
    for (std::size_t i = 0; i < gestures.size(); ++i) {
        ASSERT_TRUE(editor().redo()) << gestures[i].what;
        idle();
        EXPECT_EQ(script(), scripts[i + 1]) << "redoing " << gestures[i].what;
    }
    EXPECT_FALSE(editor().canRedo());
}

TEST_F(UndoSessionTest, ALinkBeingDrawnChangesNothingUntilItLands) {
    const std::string start = script();
    // Enters link drawing. The presses below set the start and a bend point, but nothing reaches
    // the model until the link lands on a target.
    view->startLinkPending();
    view->press(MouseButton::Primary, {}, {100, 100});
    view->mouseMove({}, {250, 250});
    view->press(MouseButton::Primary, {}, {250, 250});  // a bend point
    view->mouseMove({}, {300, 300});
    EXPECT_EQ(view->state(), InteractionState::LinkDrawing);
    EXPECT_EQ(script(), start);
    EXPECT_FALSE(editor().canUndo());
    view->keyReleased(Key::Escape);  // given up: still nothing
    EXPECT_EQ(script(), start);
    EXPECT_FALSE(editor().canUndo());
    // Only the Loop's self-link from the setup exists.
    EXPECT_TRUE(lib->links().size() == 1u);  // the Loop only

    // A re-target given up half-way clears the link: one step, undone whole.
    drawLink({800, 100}, {}, {400, 100});
    idle();
    const std::string linked = script();
    // With no bend points the end is point 1. A press 8 units from it on the line picks up the
    // link's end for a re-target.
    view->press(MouseButton::Primary, {},
                alongLine(orders->exitRecords.begin()->second.link, 1, 0, 8));
    view->mouseMove({}, {500, 250});
    // Dragging the end changes nothing yet.
    EXPECT_EQ(script(), linked);
    view->keyReleased(Key::Escape);
    // Dropping nowhere clears the frame's link, which removes both the exit record and its Exit
    // node.
    EXPECT_TRUE(orders->exitRecords.empty());
    EXPECT_TRUE(orders->nodes().empty());
    // The clearing is one step, and undoing it restores the linked script exactly.
    ASSERT_TRUE(editor().undo());
    idle();
    EXPECT_EQ(script(), linked);
}

}  // namespace
}  // namespace tarvo::editor
