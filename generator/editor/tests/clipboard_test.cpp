// Cut, Copy and Paste through the canvas: new names and the paste offset,
// links among the pasted nodes, the "Clipboard Error" refusals in a
// subroutine, and a cut brought back by paste and by undo.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "tarvo/editor/editing_commands.h"

namespace tarvo::editor {
namespace {

using testing::EditorFixture;

// Fixture holding a root frame with display nodes A at (100,100) and B at (300,100), linked A to
// B. It also holds a display Outside, a verify V linked to Outside, a child frame Orders at
// (500,100) containing the copy node Inside, and a subroutine Check at (500,400) named in the
// root's owned list. open() runs only after the document is complete, and the commands object is
// built last because it takes the opened view.
class ClipboardTest : public EditorFixture {
  protected:
    void SetUp() override {
        // A is kept so the cut test can change its text and check its link later.
        a = add<CDisplayNode>(u"A", {100, 100});
        add<CDisplayNode>(u"B", {300, 100});
        a->next.setTarget(NodeType::Display, u"B");
        add<CDisplayNode>(u"Outside", {100, 400});
        // V's only link leads to Outside, which no selection in these tests includes, so it is the
        // link a paste has to drop.
        add<CVerifyNode>(u"V", {300, 400})->next.setTarget(NodeType::Display, u"Outside");
        orders = static_cast<CFrameNode*>(
            doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
        orders->position = {500, 100};
        add<CCopyNode>(u"Inside", {100, 100}, orders);
        check = doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Check"));
        check->position = {500, 400};
        doc->rootFrame().ownedSubroutines.push_back(u"Check");
        open();
        commands = std::make_unique<EditingCommands>(*view, sink, host);
    }

    // The first click is plain and later ones carry Shift, so they add to the selection;
    // deselectAll clears whatever a previous case left selected.
    void select(const std::vector<PointD>& points) {
        lib->deselectAll();
        for (std::size_t i = 0; i < points.size(); ++i) click(points[i], {.shift = i > 0});
    }

    /// Shows another function in the same canvas (the clipboard stays).
    void show(CContainerNode& function) {
        lib->clear();
        lib->showFunction(function);
    }

    CDisplayNode* a = nullptr;
    CFrameNode* orders = nullptr;
    CSubroutineNode* check = nullptr;
    std::unique_ptr<EditingCommands> commands;
};

// Selects A, B, Orders and V by clicking their positions, copies them, then pastes twice. Each
// paste gives fresh numbered names and puts every node 50 right and 50 down from the copied node,
// not from the last paste. For example, A at (100,100) comes back as A1 and then A2, both centred
// at (150,150).
TEST_F(ClipboardTest, PastingTwiceGivesNewNamesFiftyRightAndDownEachTime) {
    select({{100, 100}, {300, 100}, {500, 100}, {300, 400}});
    // Counted before copying, so the next check proves Copy draws nothing.
    const std::size_t shapes = surface->shapeCount();
    ASSERT_TRUE(commands->execute(command::kCopy));
    EXPECT_EQ(surface->shapeCount(), shapes);  // copying leaves the canvas alone
    EXPECT_EQ(lib->selection().size(), 4u);
    EXPECT_TRUE(commands->isEnabled(command::kPaste));

    struct Pasted {
        NodeType type;
        const char16_t* copied;
        PointD at;
        const char16_t* first;
        const char16_t* second;
    } cases[] = {
        {NodeType::Display, u"A", {100, 100}, u"A1", u"A2"},
        {NodeType::Display, u"B", {300, 100}, u"B1", u"B2"},
        {NodeType::Verify, u"V", {300, 400}, u"V1", u"V2"},
        {NodeType::Frame, u"Orders", {500, 100}, u"Orders1", u"Orders2"},
    };
    // Round 1 expects the names ending in 1 and round 2 those ending in 2, since the copied names
    // and then the first pasted names are already taken.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(commands->execute(command::kPaste)) << round;
        EXPECT_EQ(lib->selection().size(), 4u) << round;
        for (const Pasted& c : cases) {
            const char16_t* name = round == 1 ? c.first : c.second;
            CShapeBase* f = lib->figureByKey(c.type, name);
            ASSERT_NE(f, nullptr) << narrowLatin1(name);
            EXPECT_EQ(f->centre(), (PointD{c.at.x + 50, c.at.y + 50})) << narrowLatin1(name);
            EXPECT_TRUE(lib->isSelected(f->group)) << narrowLatin1(name);
        }
        // The link among the pasted nodes follows the renames and is drawn;
        // the one that led out of the copied set is gone.
        auto* pastedA = static_cast<CDisplayNode*>(
            doc->rootFrame().findInNodes(NodeType::Display, round == 1 ? u"A1" : u"A2"));
        ASSERT_NE(pastedA, nullptr);
        // The pasted A's link names the renamed B of the same round, not the original B.
        EXPECT_TRUE(pastedA->next.names(NodeType::Display, round == 1 ? u"B1" : u"B2"));
        // Exactly one link figure is drawn from the pasted A.
        EXPECT_EQ(figure(NodeType::Display, pastedA->name()).links.size(), 1u);
        auto* pastedV = doc->rootFrame().findInNodes(NodeType::Verify, round == 1 ? u"V1" : u"V2");
        ASSERT_NE(pastedV, nullptr);
        // V linked to Outside, which was not copied, so the pasted V has an empty next.
        EXPECT_TRUE(static_cast<CVerifyNode*>(pastedV)->next.isEmpty());
        // The pasted frame brings its contents.
        CFrameNode* frame = doc->rootFrame().findChildFrame(round == 1 ? u"Orders1" : u"Orders2");
        ASSERT_NE(frame, nullptr);
        // Inside keeps its own name because it lives in the new frame, not beside the original.
        EXPECT_NE(frame->findInNodes(NodeType::Copy, u"Inside"), nullptr);
    }
    // Copy adds no undo step; each paste adds exactly one.
    EXPECT_EQ(edits->editor().undoCount(), 2u);  // one step per paste
}

// Each case copies A together with a frame, a subroutine or both, shows Check, and pastes there.
// Paste still reports success and shows one Clipboard Error per refused kind, frame before
// subroutine. The frame and subroutine counts stay unchanged, and only A is pasted and selected.
TEST_F(ClipboardTest, FramesAndSubroutinesAreRefusedInASubroutineAndTheRestIsPasted) {
    struct Case {
        const char* what;
        std::vector<PointD> selected;
        std::vector<MessageId> messages;
    } cases[] = {
        {"a frame", {{500, 100}, {100, 100}}, {msg::kPasteFrameInSubroutine}},
        {"a subroutine", {{500, 400}, {100, 100}}, {msg::kPasteSubroutineInSubroutine}},
        {"both",
         {{500, 100}, {500, 400}, {100, 100}},
         {msg::kPasteFrameInSubroutine, msg::kPasteSubroutineInSubroutine}},
    };
    for (const Case& c : cases) {
        // The previous case left Check on the canvas, so the root is shown again before selecting.
        show(doc->rootFrame());
        select(c.selected);
        ASSERT_TRUE(commands->execute(command::kCopy)) << c.what;
        show(*check);
        EXPECT_FALSE(commands->isEnabled(command::kCreateFrame));
        // Cleared so that only this paste's messages are compared.
        sink.shown.clear();
        const std::size_t frames = doc->frames().size(), subs = doc->subroutines().size();
        ASSERT_TRUE(commands->execute(command::kPaste)) << c.what;
        EXPECT_EQ(sink.shownIds(), c.messages) << c.what;
        for (const auto& shown : sink.shown)
            EXPECT_EQ(shown.title, title::kClipboardError) << c.what;
        EXPECT_EQ(doc->frames().size(), frames) << c.what;
        EXPECT_EQ(doc->subroutines().size(), subs) << c.what;
        // The operation node went in, drawn and selected.
        CNodeBase* pasted = check->findInNodes(NodeType::Display, u"A");
        ASSERT_NE(pasted, nullptr) << c.what;
        // Only A's group is selected, so the refused items produced no figures.
        EXPECT_EQ(lib->selection(), std::vector<Handle>{figure(NodeType::Display, u"A").group});
        // Undoing the paste empties Check again, so the next case finds its pasted node under the
        // plain name A.
        edits->editor().undo();
    }
}

// A's text holds two characters counted in the document charset. Cutting A and B asks nothing and
// keeps the count. Paste restores both nodes under their own names with the link drawn. Undoing
// the paste and then the cut restores exactly the starting script.
TEST_F(ClipboardTest, CutKeepsTheCharactersAndPasteOrUndoBringsTheNodesBack) {
    doc->settings.promptLanguage = u"Chs";
    a->text.setRow(0, u"\u4E00\u4E01", &doc->charset());
    // The language and text changed after SetUp, so the canvas is reopened and the commands
    // rebuilt on the new view.
    open();
    commands = std::make_unique<EditingCommands>(*view, sink, host);
    // Baseline script; the path is only handed to the writer, and the same path is used for the
    // final comparison.
    const std::string start = script::ScriptWriter::write(*doc, "/tmp/App.scr");

    // With nothing copied yet, Paste is both disabled and refused when executed.
    EXPECT_FALSE(commands->isEnabled(command::kPaste));
    EXPECT_FALSE(commands->execute(command::kPaste));  // an empty clipboard pastes nothing
    select({{100, 100}, {300, 100}});
    ASSERT_TRUE(commands->execute(command::kCut));
    EXPECT_TRUE(sink.asked.empty());  // no question
    EXPECT_EQ(doc->rootFrame().findInNodes(NodeType::Display, u"A"), nullptr);
    EXPECT_EQ(doc->rootFrame().findInNodes(NodeType::Display, u"B"), nullptr);
    EXPECT_EQ(lib->figureByKey(NodeType::Display, u"A"), nullptr);
    // A's link to B went with the cut nodes.
    EXPECT_EQ(lib->links().size(), 1u);    // V's link only
    EXPECT_EQ(doc->charset().size(), 2u);  // a cut keeps them counted
    EXPECT_EQ(edits->editor().undoCount(), 1u);
    // The notice records that the root frame's structure changed.
    EXPECT_TRUE(notices.restructured(&doc->rootFrame()));

    ASSERT_TRUE(commands->execute(command::kPaste));
    auto* back = static_cast<CDisplayNode*>(doc->rootFrame().findInNodes(NodeType::Display, u"A"));
    ASSERT_NE(back, nullptr);  // the name is free again
    // The copied position (100,100) plus the paste offset of 50 on each axis; the name A is reused
    // because the cut freed it.
    EXPECT_EQ(back->position, (PointD{150, 150}));
    EXPECT_EQ(back->text.rows[0], u"\u4E00\u4E01");
    // B was cut and pasted with A, so the link resolves to B again.
    EXPECT_TRUE(back->next.names(NodeType::Display, u"B"));
    EXPECT_EQ(figure(NodeType::Display, u"A").links.size(), 1u);

    // Undo runs in reverse order: first the paste, then the cut.
    ASSERT_TRUE(edits->editor().undo());  // the paste
    ASSERT_TRUE(edits->editor().undo());  // the cut
    // Equal scripts show the nodes, the link and the text are all restored.
    EXPECT_EQ(script::ScriptWriter::write(*doc, "/tmp/App.scr"), start);
}

}  // namespace
}  // namespace tarvo::editor
