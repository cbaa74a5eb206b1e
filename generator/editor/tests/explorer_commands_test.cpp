// The explorer's tree commands: a deletion that takes more along is asked
// first, No keeps everything; Paste into a subroutine refuses frames;
// declarations are not copied.
#include "tarvo/editor/explorer_commands.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace tarvo::editor {
namespace {

// Builds a root-level frame Orders holding one Display node, plus an empty subroutine Check that
// is both added and listed among the root's owned subroutines; the commands share the canvas's
// edits and sink.
class ExplorerCommandsTest : public testing::EditorFixture {
  protected:
    void SetUp() override {
        orders = static_cast<CFrameNode*>(
            doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
        add<CDisplayNode>(u"Inside", {100, 100}, orders);
        check = doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Check"));
        doc->rootFrame().ownedSubroutines.push_back(u"Check");
        open();
        // Must follow open(): edits is created there, so building the commands earlier would
        // dereference a null pointer.
        commands = std::make_unique<ExplorerCommands>(*edits, sink);
    }

    CFrameNode* orders = nullptr;
    CSubroutineNode* check = nullptr;
    std::unique_ptr<ExplorerCommands> commands;
};

TEST_F(ExplorerCommandsTest, DeletingAFrameWithNodesAsksAndNoKeepsIt) {
    // The sink answers the confirmation with the queued reply; No must leave the frame in place
    // and record no undo step.
    sink.answers = {Answer::No};
    EXPECT_FALSE(commands->deleteObject(*orders).changed);
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].message, msg::kDeleteConfirm);
    EXPECT_EQ(sink.asked[0].title, title::kWarning);
    EXPECT_NE(sink.asked[0].details.find("contains nodes that will also be deleted"),
              std::string::npos);
    ASSERT_NE(doc->rootFrame().findChildFrame(u"Orders"), nullptr);
    EXPECT_FALSE(edits->editor().canUndo());

    sink.answers = {Answer::Yes};
    // With Yes the frame and its Display node go, and one undo restores both, so the deletion is a
    // single step.
    EXPECT_TRUE(commands->deleteObject(*orders).ok());
    EXPECT_EQ(doc->rootFrame().findChildFrame(u"Orders"), nullptr);
    // One undo step brings the frame and its node back.
    edits->editor().undo();
    ASSERT_NE(doc->rootFrame().findChildFrame(u"Orders"), nullptr);
    EXPECT_FALSE(edits->editor().canUndo());
}

TEST_F(ExplorerCommandsTest, AnEmptySubroutineGoesWithoutAQuestion) {
    EXPECT_TRUE(commands->deleteObject(*check).ok());
    EXPECT_TRUE(sink.asked.empty());
    EXPECT_EQ(doc->findSubroutine(u"Check"), nullptr);
}

TEST_F(ExplorerCommandsTest, PasteIntoASubroutineRefusesFramesAndDeclarationsAreNotCopied) {
    ASSERT_TRUE(commands->copy(*orders));
    const EditResult refused = commands->pasteInto(*check);
    // A refused paste reports a non-zero message id and leaves the subroutine without nodes.
    EXPECT_NE(refused.messageId, MessageId{});
    EXPECT_TRUE(check->nodes().empty());

    const EditResult pasted = commands->pasteInto(doc->rootFrame());
    EXPECT_TRUE(pasted.ok());
    // The frame copied earlier is pasted into the root as a second child frame beside Orders.
    EXPECT_EQ(doc->rootFrame().childFrames().size(), 2u);

    // Any entry of the templates map serves as a declaration; copy returns false for it.
    const CNodeBase* declaration = doc->templates().begin()->second.get();
    EXPECT_FALSE(commands->copy(*declaration));
    // Paste into a declaration does nothing.
    EXPECT_FALSE(commands->pasteInto(*declaration).changed);
}

}  // namespace
}  // namespace tarvo::editor
