// Tests of the node and declaration rules as editing operations: the dialog
// checks with their message ids, new links and cleared links, display rows and
// the character set, the clipboard, and the texts of dialogs and listings.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "tarvo/model/app_editor.h"
#include "tarvo/model/model.h"
#include "tarvo/model/model_texts.h"
#include "tarvo/model/node_key.h"

namespace tarvo {
namespace {

// The rules are judged on starting applications built as for the other edits.
class RulesFixture : public EditorFixture {};

// Each case sets the echo and clear options together, so it can trip at most one of the two
// checks. A passing case has an empty MessageId and EditField::None.
TEST_F(RulesFixture, InputChecksTheEchoPositionOnTheScreenAndTheClearCount) {
    doc->settings.promptLanguage = u"Wst8";
    doc->settings.model = 0;  // 6 rows of 16 columns
    auto* input = add<CInputNode>(root, u"Scan");
    // Each case holds a label for the failure output, the echo and clear settings to submit, and
    // the message and dialog field the check must report.
    struct Case {
        const char* what;
        bool atCursor;
        int row, column;
        bool toEndOfLine;
        int count;
        MessageId message;
        EditField field;
    };
    const Case cases[] = {
        {"row 6 is off the screen", false, 6, 0, false, 0, msg::kEchoPositionRange,
         EditField::EchoPosition},
        {"column 16 is off the screen", false, 0, 16, false, 0, msg::kEchoPositionRange,
         EditField::EchoPosition},
        {"last row and column", false, 5, 15, false, 0, {}, EditField::None},
        {"current cursor ignores the position", true, 99, 99, false, 0, {}, EditField::None},
        {"count 80", true, 0, 0, false, 80, msg::kClearCountRange, EditField::ClearCount},
        {"count -1", true, 0, 0, false, -1, msg::kClearCountRange, EditField::ClearCount},
        {"count 79", true, 0, 0, false, 79, {}, EditField::None},
        {"to end of line ignores the count", true, 0, 0, true, 500, {}, EditField::None},
    };
    for (const Case& c : cases) {
        // Echo and clear are switched on every time, so both the position check and the count
        // check apply. atCursor and toEndOfLine are what turn each check off.
        EditResult result = submit(*input, [&](CInputNode& n) {
            n.echoToDisplay = true;
            n.echoAtCursor = c.atCursor;
            n.echoRow = c.row;
            n.echoColumn = c.column;
            n.clearDisplay = true;
            n.clearToEndOfLine = c.toEndOfLine;
            n.clearCount = c.count;
        });
        // The streamed text names the failing case in the gtest output.
        EXPECT_EQ(result.messageId, c.message) << c.what;
        EXPECT_EQ(result.field, c.field) << c.what;
        // Only position errors carry arguments: the highest row and column, here "5" and "15".
        // formatGeneratorMessage places them into the message text.
        if (c.message == msg::kEchoPositionRange) {
            EXPECT_EQ(result.args, (std::vector<std::string>{"5", "15"})) << c.what;
            EXPECT_EQ(formatGeneratorMessage(result.messageId, result.args),
                      "Row number must be between 0 and 5. Column number must be between 0 and "
                      "15. Enter appropriate values and select OK.");
        }
    }
}

// Each dialog check refuses a change with its own message id. An empty MessageId means the change
// was accepted and kept.
TEST_F(RulesFixture, DataNodeChecksAnswerTheirMessages) {
    auto* copy = add<CCopyNode>(root, u"Copy1");
    auto* math = add<CMathNode>(root, u"Math1");
    auto* modify = add<CModifyNode>(root, u"Modify1");
    auto* verify = add<CVerifyNode>(root, u"Verify1");
    auto* output = add<COutputNode>(root, u"Output1");
    // This single CJK character lies outside the Western set, so it triggers kNonWestern in every
    // node that takes text.
    const std::u16string chinese = u"\u4E2D";

    // Builds a file operand; record true selects one record rather than the whole file.
    auto file = [](const std::u16string& name, bool record) {
        FileRef f;
        f.fileName = name;
        f.isRecord = record;
        return f;
    };
    // A file copied onto itself is refused.
    EXPECT_EQ(submit(*copy,
                     [&](CCopyNode& n) {
                         n.source.kind = SourceKind::File;
                         n.source.file = file(u"Orders", false);
                         n.destination.kind = DestinationKind::File;
                         n.destination.file = file(u"Orders", false);
                     })
                  .messageId,
              msg::kCopyFileToItself);
    // A whole file (isRecord false) into a single record is refused with kCopyMultipleToSingle.
    EXPECT_EQ(submit(*copy,
                     [&](CCopyNode& n) {
                         n.source.kind = SourceKind::File;
                         n.source.file = file(u"Orders", false);
                         n.destination.kind = DestinationKind::File;
                         n.destination.file = file(u"Archive", true);
                     })
                  .messageId,
              msg::kCopyMultipleToSingle);
    // Record to record between different files passes, and this state stays on the node for the
    // checks at the end.
    EXPECT_EQ(submit(*copy,
                     [&](CCopyNode& n) {
                         n.source.kind = SourceKind::File;
                         n.source.file = file(u"Orders", true);
                         n.destination.kind = DestinationKind::File;
                         n.destination.file = file(u"Archive", true);
                     })
                  .messageId,
              MessageId{});
    // Source is reset first, so the file settings accepted above take no part and only the literal
    // is judged.
    EXPECT_EQ(submit(*copy,
                     [&](CCopyNode& n) {
                         n.source = {};
                         n.source.literal = chinese;
                     })
                  .messageId,
              msg::kNonWestern);
    EXPECT_EQ(submit(*math, [&](CMathNode& n) { n.operand2.literal = chinese; }).messageId,
              msg::kNonWestern);
    EXPECT_EQ(submit(*modify, [&](CModifyNode& n) { n.replaceText = chinese; }).messageId,
              msg::kNonWestern);
    EXPECT_EQ(submit(*verify, [&](CVerifyNode& n) { n.high.text = chinese; }).messageId,
              msg::kNonWestern);
    // 131 characters is the longest Output literal accepted; at 132 the change is refused.
    EXPECT_EQ(submit(*output, [&](COutputNode& n) { n.source.literal = std::u16string(131, u'x'); })
                  .messageId,
              MessageId{});
    EXPECT_EQ(submit(*output, [&](COutputNode& n) { n.source.literal = std::u16string(132, u'x'); })
                  .messageId,
              msg::kOutputTooLong);
    // A refused change leaves the node as it was.
    EXPECT_EQ(output->source.literal.size(), 131u);
    // The Chinese-literal change was refused, so the source still holds the record-to-record state
    // of the last accepted submit.
    EXPECT_EQ(copy->source.file.fileName, u"Orders");
    EXPECT_TRUE(copy->source.file.isRecord);
}

// addOperation checks each operation before appending it, and buildLiteral joins their products.
// MoveUp by 3 yields ESC [3A, which is four characters.
TEST(OutputOperations, BuildTheLiteralWithTheirLimits) {
    COutputNode node;
    using Code = OutputOperationCode;
    EXPECT_EQ(node.addOperation({Code::MoveUp, u"", 3, 0}), MessageId{});
    EXPECT_EQ(node.buildLiteral(), u"\x1B[3A");
    // Row 25 or column 80 puts a move out of range.
    EXPECT_EQ(node.addOperation({Code::MoveInDisplay, u"", 25, 0}), msg::kOutputRowColumnRange);
    EXPECT_EQ(node.addOperation({Code::MoveInDisplay, u"", 0, 80}), msg::kOutputRowColumnRange);
    // Non-Western text is refused before any length check.
    EXPECT_EQ(node.addOperation({Code::DisplayText, u"\u4E2D", 0, 0}), msg::kNonWestern);
    // 4 characters so far; 127 more make 131, and the terminator fills the 132.
    EXPECT_EQ(node.addOperation({Code::DisplayText, std::u16string(128, u'a'), 0, 0}),
              msg::kOutputTooLong);
    EXPECT_EQ(node.addOperation({Code::DisplayText, std::u16string(127, u'a'), 0, 0}), MessageId{});
    // The display form writes the escape character as the four characters \x1B, and
    // displayStringToEscapes turns them back into it.
    EXPECT_EQ(escapesToDisplayString(u"\x1B[2J"), u"\\x1B[2J");
    EXPECT_EQ(displayStringToEscapes(u"\\x1B[2J"), u"\x1B[2J");
}

// addLink fills the next free link the node type defines and reports that link's index through its
// last parameter.
TEST_F(RulesFixture, ANewLinkFillsTheLinkTheNodeTypeGives) {
    auto* target = add<CDisplayNode>(root, u"T");
    auto* verify = add<CVerifyNode>(root, u"V");
    auto* math = add<CMathNode>(root, u"M");
    auto* input = add<CInputNode>(root, u"I");
    auto* menu = add<CMenuNode>(root, u"Menu1");
    // The lambda returns the filled index on success or the negated message id on failure, so one
    // integer compares both outcomes. The starting value 99 shows an index that was never written.
    auto link = [&](const CNodeBase& from, std::vector<PointD> bends = {}) {
        LinkIndex filled = 99;
        EditResult r = editor.addLink(from, NodeType::Display, u"T", bends, &filled);
        return r.ok() ? static_cast<int>(filled) : -static_cast<int>(r.messageId);
    };
    // Verify: the first link sets next and error (with the bend points).
    EXPECT_EQ(link(*verify, {{5, 5}}), 0);
    EXPECT_TRUE(verify->error.names(NodeType::Display, u"T"));
    EXPECT_EQ(verify->error.bendPoints, (std::vector<PointD>{{5, 5}}));
    // The first link already filled both next and error, so a second finds no free slot.
    EXPECT_EQ(link(*verify), -static_cast<int>(msg::kNoFreeLink));
    // Math: next, then error, then nothing.
    EXPECT_EQ(link(*math), 0);
    // Unlike Verify, Math's first link leaves error empty, so the second link lands at index 1.
    EXPECT_TRUE(math->error.isEmpty());
    EXPECT_EQ(link(*math), 1);
    EXPECT_EQ(link(*math), -static_cast<int>(msg::kNoFreeLink));
    // Input: scanner, data keys, function keys, serial, error, then time-out.
    for (int expected : {0, 1, 2, 3, 5, 4}) EXPECT_EQ(link(*input), expected);
    // Filling the time-out link also switches its channel on.
    EXPECT_TRUE(input->channel(InputChannel::Timeout).on);
    EXPECT_EQ(link(*input), -static_cast<int>(msg::kNoFreeLink));
    // Menu: F1 to F8, each enabled as it is drawn.
    for (int key = 0; key < 8; ++key) EXPECT_EQ(link(*menu), key);
    // keys[7] is F8; drawing its link enabled it.
    EXPECT_TRUE(menu->keys[7].enabled);
    // Menu keys refuse a Subroutine target.
    EXPECT_EQ(editor.addLink(*menu, NodeType::Subroutine, u"S", {}).messageId,
              msg::kLinkTargetRefused);
    // Clearing a key points it back at the menu and disables it; the link
    // of a Display is emptied.
    ASSERT_TRUE(editor.clearLink(*menu, 2).ok());
    EXPECT_TRUE(menu->keys[2].link.names(NodeType::Menu, u"Menu1"));
    EXPECT_FALSE(menu->keys[2].enabled);
    // In the fill order above, index 5 is the error link. Clearing it points it back at the Input
    // node itself rather than emptying it.
    ASSERT_TRUE(editor.clearLink(*input, 5).ok());  // the error link
    EXPECT_TRUE(input->error.names(NodeType::Input, u"I"));
    // A Display node exposes a single link.
    EXPECT_EQ(target->links().size(), 1u);
    // Clearing Verify's next empties it and resets its target type to None. This differs from Menu
    // keys and Input's error, which point back at their own node.
    ASSERT_TRUE(editor.clearLink(*verify, 0).ok());
    EXPECT_TRUE(verify->next.isEmpty());
    EXPECT_EQ(verify->next.targetType, NodeType::None);
}

// A link from a child frame leads out of it, so the editor adds an Exit node inside the frame. It
// also adds an exitRecords entry keyed by target type and name.
TEST_F(RulesFixture, AChildFrameLinkMakesAnExitAndRefusesASecondTargetOfThatName) {
    auto* target = add<CDisplayNode>(root, u"Done");
    target->position = {300, 200};
    // This Menu shares the Display's name, so that a second target of the same name can be tried
    // below.
    add<CMenuNode>(root, u"Done");
    auto* child = add<CFrameNode>(root, u"Child");
    ASSERT_TRUE(editor.addLink(*child, NodeType::Display, u"Done", {{1, 1}}).ok());
    // The Exit node takes the target's name and is placed at the target's position.
    const auto* exit = static_cast<const CExitNode*>(child->findInNodes(NodeType::Exit, u"Done"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->position, (PointD{300, 200}));
    EXPECT_TRUE(exit->target.names(NodeType::Display, u"Done"));
    ASSERT_EQ(child->exitRecords.count(makeNodeKey(NodeType::Display, u"Done")), 1u);

    // The same target again is dropped silently; another type of that name is refused.
    EditResult again = editor.addLink(*child, NodeType::Display, u"Done", {});
    EXPECT_EQ(again.messageId, MessageId{});
    EXPECT_FALSE(again.applied);
    // Another type under the same name is refused with kFrameLinksSameName and adds no record.
    EXPECT_EQ(editor.addLink(*child, NodeType::Menu, u"Done", {}).messageId,
              msg::kFrameLinksSameName);
    EXPECT_EQ(child->exitRecords.size(), 1u);

    // Deleting the link removes the record and its Exit node; undo brings both back.
    ASSERT_TRUE(editor.clearLink(*child, 0).ok());
    EXPECT_TRUE(child->exitRecords.empty());
    EXPECT_EQ(child->findInNodes(NodeType::Exit, u"Done"), nullptr);
    ASSERT_TRUE(editor.undo());
    // Undo brings back the same Exit object, so the pointer kept above compares equal.
    EXPECT_EQ(child->findInNodes(NodeType::Exit, u"Done"), exit);
    EXPECT_EQ(child->exitRecords.size(), 1u);
}

// Under a Chinese prompt language, the document's character set counts, for each character, the
// display rows that use it. Edits, undo, redo and node deletion all update those counts.
TEST_F(RulesFixture, DisplayRowsCountTheirCharactersInTheSet) {
    doc->settings.promptLanguage = u"Chs";
    auto* display = add<CDisplayNode>(root, u"D");
    auto* other = add<CDisplayNode>(root, u"E");
    ASSERT_TRUE(editor.setDisplayRow(*display, 0, u"\u4E00\u4E01").ok());
    // The line break in the text is replaced before the row is stored.
    ASSERT_TRUE(editor.setDisplayRow(*other, 0, u"\u4E01\nx").ok());
    EXPECT_EQ(other->text.rows[0], u"\u4E01 x");  // a line break is stored as a space
    // U+4E01 appears in row 0 of both D and E, so its count is 2.
    EXPECT_EQ(doc->charset().countOf(u'\u4E01'), 2u);

    // Replacing the only row that used a character removes it from the set.
    ASSERT_TRUE(editor.setDisplayRow(*display, 0, u"\u4E01").ok());
    EXPECT_FALSE(doc->charset().contains(u'\u4E00'));
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(doc->charset().countOf(u'\u4E00'), 1u);
    // Redo returns to the state without U+4E00 before the set is filled.
    ASSERT_TRUE(editor.redo());

    // Fill the set to 255 characters; the 256th is not kept: 330.
    std::u16string many;
    // Distinct characters are built from 0x5000 upward until they and the characters already in
    // the set reach kMaxDisplayCharacters. None of them is in the set yet, so each adds exactly
    // one.
    while (doc->charset().size() + many.size() < kMaxDisplayCharacters)
        many.push_back(char16_t(0x5000 + many.size()));
    // Each chunk goes on row 0 of a new Display node, so no row exceeds kMaxDisplayColumns
    // characters.
    for (std::size_t i = 0; i < many.size(); i += kMaxDisplayColumns)
        ASSERT_TRUE(editor
                        .setDisplayRow(*add<CDisplayNode>(root, u"Fill"), 0,
                                       many.substr(i, kMaxDisplayColumns))
                        .ok());
    ASSERT_EQ(doc->charset().size(), kMaxDisplayCharacters);
    // U+4E01 is already in the set; U+6000 and U+6001 are new and no longer fit.
    EditResult full = editor.setDisplayRow(*other, 1, u"\u4E01\u6000\u6001");
    EXPECT_EQ(full.messageId, msg::kCharsetFull);
    // The row is still stored, with kCharsetFull as a warning. The new characters are not counted,
    // while the known U+4E01 gains a third use (D row 0, E rows 0 and 1).
    EXPECT_TRUE(full.applied);
    EXPECT_EQ(other->text.rows[1], u"\u4E01\u6000\u6001");
    EXPECT_FALSE(doc->charset().contains(u'\u6000'));
    EXPECT_EQ(doc->charset().countOf(u'\u4E01'), 3u);

    // Deleting a Display node gives up its characters; undo counts them again.
    ASSERT_TRUE(editor.deleteNodes({display}).ok());
    EXPECT_EQ(doc->charset().countOf(u'\u4E01'), 2u);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(doc->charset().countOf(u'\u4E01'), 3u);
}

// A Western prompt language records no characters at all.
TEST_F(RulesFixture, WesternPromptsLeaveTheCharacterSetAlone) {
    doc->settings.promptLanguage = u"Wst12";
    auto* display = add<CDisplayNode>(root, u"D");
    ASSERT_TRUE(editor.setDisplayRow(*display, 0, u"Hello").ok());
    EXPECT_TRUE(doc->charset().empty());
}

// One dialog submit points F1 (enabled) and F2 (disabled) at Next, and renames the menu in the
// same step.
TEST_F(RulesFixture, MenuKeysThatAreDisabledInTheDialogStayOnTheMenu) {
    add<CDisplayNode>(root, u"Next");
    auto* menu = add<CMenuNode>(root, u"Main");
    EXPECT_TRUE(submit(*menu, [](CMenuNode& m) {
                    m.keys[0] = {NodeLink{}, true};
                    m.keys[0].link.setTarget(NodeType::Display, u"Next");
                    m.keys[1] = {NodeLink{}, false};
                    m.keys[1].link.setTarget(NodeType::Display, u"Next");
                    m.setName(u"Start Menu");
                }).ok());
    EXPECT_EQ(menu->name(), u"Start Menu");
    EXPECT_TRUE(menu->keys[0].link.names(NodeType::Display, u"Next"));
    // The disabled F2 is sent back to the menu under its new name, and the untouched F8 follows
    // the rename too.
    EXPECT_TRUE(menu->keys[1].link.names(NodeType::Menu, u"Start Menu"));
    EXPECT_TRUE(menu->keys[7].link.names(NodeType::Menu, u"Start Menu"));
}

// Copying keeps only links among the copied nodes, and drops a child frame's Exit nodes whose
// target was not copied. Each paste picks fresh names and an offset position.
TEST_F(RulesFixture, PasteGivesUniqueNamesOffsetsAndRenamesLinksAmongThePasted) {
    auto* a = add<CDisplayNode>(root, u"Show");
    a->position = {100, 100};
    auto* b = add<CCopyNode>(root, u"Copy1");
    b->next.setTarget(NodeType::Display, u"Show");
    b->error.setTarget(NodeType::Menu, u"Elsewhere");  // outside the copy: cleared
    auto* child = add<CFrameNode>(root, u"Inner");
    auto* kept = add<CExitNode>(*child, u"Show");
    kept->target.setTarget(NodeType::Display, u"Show");
    // Exit records are keyed by target type and name, the same key that addLink uses.
    child->exitRecords[makeNodeKey(NodeType::Display, u"Show")] = {u"Show", kept->target};
    auto* dropped = add<CExitNode>(*child, u"Elsewhere");
    dropped->target.setTarget(NodeType::Menu, u"Elsewhere");
    child->exitRecords[makeNodeKey(NodeType::Menu, u"Elsewhere")] = {u"Elsewhere", dropped->target};

    // The root's entry node is part of the selection, yet each paste below reports only three
    // nodes.
    Clipboard clip = editor.copy({a, b, child, &root.entry()});
    // Link 1 of a Copy node is its error link. Its target lay outside the copy, so in the
    // clipboard it is empty.
    EXPECT_TRUE(clip.frame().findInNodes(NodeType::Copy, u"Copy1")->links()[1]->isEmpty());
    const CFrameNode* copiedChild = clip.frame().findChildFrame(u"Inner");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copiedChild->findInNodes(NodeType::Exit, u"Elsewhere"), nullptr);
    EXPECT_EQ(copiedChild->exitRecords.size(), 1u);

    // Each round picks names not yet in use: Show1, Copy2 and Inner1, then Show2, Copy3 and
    // Inner2.
    for (int round = 1; round <= 2; ++round) {
        std::vector<const CNodeBase*> pasted;
        ASSERT_TRUE(editor.paste(clip, root, &pasted).ok());
        ASSERT_EQ(pasted.size(), 3u);
        const std::u16string show = u"Show" + std::u16string(1, char16_t(u'0' + round));
        const auto* display = doc->findNode(root, show, NodeType::Display);
        ASSERT_NE(display, nullptr) << round;
        // Both rounds land at 150,150, an offset of 50 from the copied 100,100 that does not grow
        // with repeated pastes.
        EXPECT_EQ(display->position, (PointD{150, 150}));
        const auto* copy = static_cast<const CCopyNode*>(doc->findNode(
            root, u"Copy" + std::u16string(1, char16_t(u'1' + round)), NodeType::Copy));
        ASSERT_NE(copy, nullptr) << round;
        // The pasted Copy's next follows the rename of the pasted Display.
        EXPECT_TRUE(copy->next.names(NodeType::Display, show));
        const CFrameNode* frame =
            root.findChildFrame(u"Inner" + std::u16string(1, char16_t(u'0' + round)));
        ASSERT_NE(frame, nullptr) << round;
        // The pasted frame's Exit node and exit record are renamed along with their target.
        EXPECT_NE(frame->findInNodes(NodeType::Exit, show), nullptr);
        EXPECT_EQ(frame->exitRecords.begin()->second.link.targetName, show);
    }
    // The original nodes are untouched.
    EXPECT_TRUE(b->next.names(NodeType::Display, u"Show"));
}

// Frames and subroutines are refused inside a subroutine. The rest of the clipboard is still
// pasted, and the refusals are reported together.
TEST_F(RulesFixture, PastingFramesOrSubroutinesIntoASubroutineIsRefusedAndTheRestPasted) {
    auto* child = add<CFrameNode>(root, u"Inner");
    auto* sub = doc->addSubroutine(root, std::make_unique<CSubroutineNode>(u"S"));
    // Records S as owned by root; the paste into a frame below expects the new copy to be owned by
    // that frame.
    root.ownedSubroutines.push_back(u"S");
    auto* display = add<CDisplayNode>(root, u"D");
    Clipboard clip = editor.copy({child, sub, display});

    std::vector<const CNodeBase*> pasted;
    EditResult result = editor.paste(clip, *sub, &pasted);
    // The first refusal becomes the main message, further ones go to moreMessageIds, and all
    // appear under the clipboard error title.
    EXPECT_EQ(result.messageId, msg::kPasteFrameInSubroutine);
    EXPECT_EQ(result.moreMessageIds, std::vector<MessageId>{msg::kPasteSubroutineInSubroutine});
    EXPECT_EQ(result.titleId, title::kClipboardError);
    EXPECT_TRUE(result.applied);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NE(sub->findInNodes(NodeType::Display, u"D"), nullptr);

    // Into a frame the subroutine comes as a new one owned by that frame.
    ASSERT_TRUE(editor.paste(clip, *child, &pasted).ok());
    EXPECT_NE(doc->findSubroutine(u"S1"), nullptr);
    EXPECT_EQ(child->ownedSubroutines, std::vector<std::u16string>{u"S1"});
    EXPECT_NE(child->findChildFrame(u"Inner1"), nullptr);
}

// Each listing line names the node as root name, a dot and node name, followed by the role in
// which it uses the declaration. The list closes with an empty line, and a declaration without
// uses yields the empty string.
TEST_F(RulesFixture, ReferenceListingNamesEveryUseInItsRole) {
    root.setName(u"App");
    auto* math = add<CMathNode>(root, u"Sum");
    math->operand1.kind = SourceKind::Register;
    math->operand1.reg.registerName = u"Default Register";
    math->result.reg.registerName = u"Default Register";
    auto* verify = add<CVerifyNode>(root, u"Check");
    verify->source.kind = SourceKind::File;  // the index is stored for a file source
    verify->source.file.fileName = u"Default File";
    verify->storeIndex = true;
    verify->indexRegister = u"Default Register";
    verify->comparison = ComparisonKind::Register;
    verify->comparisonRegister = u"Default Register";
    auto* range = add<CVerifyNode>(root, u"Range");
    range->comparison = ComparisonKind::Range;
    // Both range ends name the register, so each end gives its own line.
    range->high = {true, {}, u"Default Register"};
    range->low = {true, {}, u"Default Register"};
    auto* input = add<CInputNode>(root, u"Ask");
    input->sizeToRegister = true;
    input->sizeRegister.kind = DestinationKind::Register;
    input->sizeRegister.reg.registerName = u"Default Register";
    // A field read from one register field and written to another.
    auto* copy = add<CCopyNode>(root, u"Move");
    copy->source.kind = SourceKind::Register;
    // The register operand names a register, a template and a field: Move reads Year of Default
    // Register and writes Year of Input Size Register.
    copy->source.reg = {u"Default Register", true, u"System Time Template", u"Year"};
    copy->destination.kind = DestinationKind::Register;
    copy->destination.reg = {u"Input Size Register", true, u"System Time Template", u"Year"};
    // Uses are recorded only when a node is entered into doc->references(), which is done here for
    // each node set up above.
    for (const CNodeBase* node :
         std::initializer_list<const CNodeBase*>{math, verify, range, input, copy})
        doc->references().enterNode(*node);

    const CNodeBase* reg = doc->findDeclaration(NodeType::Register, u"Default Register");
    // Move appears only once here, because its destination names Input Size Register.
    EXPECT_EQ(referenceListing(*doc, *reg),
              u"\"Default Register\" is referenced from the following node(s):\n"
              u"\"App.Move\" Source\n"
              u"\"App.Ask\" Register\n"
              u"\"App.Sum\" Operand 1\n"
              u"\"App.Sum\" Result\n"
              u"\"App.Check\" Index Register\n"
              u"\"App.Check\" Comparison Register\n"
              u"\"App.Range\" High Register Range\n"
              u"\"App.Range\" Low Register Range\n"
              u"\n");
    // Year appears in both roles of Move, since the field is named on its source and its
    // destination.
    EXPECT_EQ(referenceListing(*doc, *doc->findDeclaration(NodeType::Field, u"Year")),
              u"\"Year\" is referenced from the following node(s):\n"
              u"\"App.Move\" Source\n"
              u"\"App.Move\" Destination\n"
              u"\n");
    // Nothing uses System Date Template, so the result is empty, with no heading line.
    EXPECT_EQ(
        referenceListing(*doc, *doc->findDeclaration(NodeType::Template, u"System Date Template")),
        u"");
}

// System Date gets the "[Default]" title, the existing Year field gets "Edit Field", and a null
// declaration gets "Create".
TEST_F(RulesFixture, DeclarationTitlesChoicesAndThePromptQuestion) {
    const CNodeBase* date = doc->findDeclaration(NodeType::Register, u"System Date");
    const CNodeBase* year = doc->findDeclaration(NodeType::Field, u"Year");
    EXPECT_EQ(declarationDialogTitle(NodeType::Register, date), u"Register [Default]");
    EXPECT_EQ(declarationDialogTitle(NodeType::Field, year), u"Edit Field");
    EXPECT_EQ(declarationDialogTitle(NodeType::Template, nullptr), u"Create Template");
    // Choices begin with the none entry of that type, followed by the document's declarations of
    // that type.
    EXPECT_EQ(
        declarationChoices(*doc, NodeType::Register),
        (std::vector<std::u16string>{u"[ No Register ]", u"Default Register",
                                     u"Input Size Register", u"System Date", u"System Time"}));
    EXPECT_EQ(declarationChoices(*doc, NodeType::File),
              (std::vector<std::u16string>{u"[ No File ]", u"Default File"}));
    // In these cases a change starting from a Western language asks kPromptSizeChange, and a
    // change starting from Chs asks nothing.
    EXPECT_EQ(promptSizeQuestion(u"Wst8", u"Wst12"), msg::kPromptSizeChange);
    EXPECT_EQ(promptSizeQuestion(u"Wst12", u"Chs"), msg::kPromptSizeChange);
    EXPECT_EQ(promptSizeQuestion(u"Chs", u"Wst8"), MessageId{});
    EXPECT_EQ(promptSizeQuestion(u"Chs", u"Cht"), MessageId{});
}

// Each zero size is refused with its own message. s is reset from the document between checks, so
// only one field is wrong at a time.
TEST_F(RulesFixture, SettingsRefuseZeroSizesAndAreUndoable) {
    AppSettings s = doc->settings;
    s.frameWidth = 0;
    EXPECT_EQ(editor.setSettings(s).messageId, msg::kInvalidFunctionSize);
    s = doc->settings;
    s.nodeHeight = 0;
    EXPECT_EQ(editor.setSettings(s).messageId, msg::kInvalidOperationSize);
    s = doc->settings;
    s.gridWidth = 0;
    EXPECT_EQ(editor.setSettings(s).messageId, msg::kInvalidGrid);
    s = doc->settings;
    s.promptLanguage = u"Chs";
    ASSERT_TRUE(editor.setSettings(s).ok());
    EXPECT_EQ(doc->settings.promptLanguage, u"Chs");
    ASSERT_TRUE(editor.undo());
    // Undo returns to the fixture's starting language, which equals the AppSettings default.
    EXPECT_EQ(doc->settings.promptLanguage, AppSettings{}.promptLanguage);
}

// Both next links are set directly rather than through the editor, so Copy's error link starts out
// empty.
TEST_F(RulesFixture, ARetargetedNextOfCopyOrVerifyFillsAnEmptyErrorLinkAndABendMoveDoesNot) {
    add<CDisplayNode>(root, u"T");
    add<CDisplayNode>(root, u"U");
    auto* copy = add<CCopyNode>(root, u"C");
    auto* math = add<CMathNode>(root, u"M");
    NodeLink toT;
    toT.setTarget(NodeType::Display, u"T");
    copy->next = toT;
    math->next = toT;
    // The user emptied the error link: moving a bend point of next keeps it empty.
    NodeLink bent = toT;
    bent.bendPoints = {{7, 7}};
    // The target is the same and only the bend points change, so the empty error link stays empty.
    ASSERT_TRUE(editor.setLink(*copy, 0, bent).ok());
    EXPECT_TRUE(copy->error.isEmpty());
    // Next drawn to another node: the error link follows it, bend points and all.
    NodeLink toU;
    toU.setTarget(NodeType::Display, u"U");
    toU.bendPoints = {{3, 4}};
    // A new target for Copy's next also fills its empty error link with the same target and bend
    // points, and no figure.
    ASSERT_TRUE(editor.setLink(*copy, 0, toU).ok());
    EXPECT_TRUE(copy->error.names(NodeType::Display, u"U"));
    EXPECT_EQ(copy->error.bendPoints, toU.bendPoints);
    EXPECT_EQ(copy->error.figure, nullptr);
    // One step: Undo takes both back.
    editor.undo();
    EXPECT_TRUE(copy->next.names(NodeType::Display, u"T"));
    EXPECT_TRUE(copy->error.isEmpty());
    // Math keeps its error link to itself.
    ASSERT_TRUE(editor.setLink(*math, 0, toU).ok());
    EXPECT_TRUE(math->error.isEmpty());
}

// canStartLink says whether a node may be the source of a drawn link.
TEST_F(RulesFixture, WhichNodesALinkMayStartFrom) {
    auto* child =
        static_cast<CFrameNode*>(doc->addNode(root, std::make_unique<CFrameNode>(u"Child"), true));
    struct Case {
        const CNodeBase* node;
        bool expected;
    };
    const Case cases[] = {
        {add<CDisplayNode>(root, u"D"), true},
        {add<CCopyNode>(root, u"C"), true},
        {add<CCallNode>(root, u"Call"), true},
        {child, true},
        {&root, false},
        {addSub(root, u"S"), false},
        {add<CExitNode>(*child, u"X"), false},
    };
    // The node's name, converted to UTF-8, marks which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.node->canStartLink(), c.expected) << toUtf8(c.node->name());
    // A subroutine's Start draws its first link; Return ends it.
    const CSubroutineNode* sub = doc->findSubroutine(u"S");
    EXPECT_TRUE(sub->entry().canStartLink());
    EXPECT_FALSE(sub->returnNode().canStartLink());
}

}  // namespace
}  // namespace tarvo
