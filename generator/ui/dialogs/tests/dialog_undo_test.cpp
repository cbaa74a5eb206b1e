// Every dialog's OK is one change of the application's editing API: undo
// brings back the script byte for byte, redo the edited one. Refused renames
// keep the dialog open, name the message and focus the name.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "container_dialogs.h"
#include "data_dialogs.h"
#include "declaration_dialogs.h"
#include "dialog_test_support.h"
#include "display_dialog.h"
#include "display_text_editor.h"
#include "form_widgets.h"
#include "input_dialog.h"
#include "operand_editors.h"
#include "output_dialog.h"
#include "properties.h"

namespace tarvo::ui {
namespace {

using namespace testing;

/// App with a frame Orders, a subroutine Check called by Run, the
/// declarations the operand pages pick, and one node of every type.
struct UndoFixture : Fixture {
    CFrameNode* orders;
    CSubroutineNode* check;
    // The prompt language goes into the settings before any node is added, so the Chinese Display
    // case runs on a double-byte prompt from the start. The default matches Fixture's own setting.
    explicit UndoFixture(std::u16string_view promptLanguage = u"Wst8") {
        doc->settings.promptLanguage = std::u16string(promptLanguage);
        // Stock and Qty are the file and register that the Copy and Verify cases select by name
        // from their choice lists.
        doc->addFile(std::make_unique<CFileDecl>(u"Stock"));
        doc->addRegister(std::make_unique<CRegisterDecl>(u"Qty"));
        // Orders is added through the document rather than add, so no position is set for it here.
        // The returned base pointer is cast to the frame type.
        orders = static_cast<CFrameNode*>(
            doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
        // Kept as check so the subroutine case can open Check as both its container and its node.
        check = doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Check"));
        // Run's call link names Check by type and name. The subroutine case's claim that the
        // rename reaches a caller rests on this link.
        add<CCallNode>(u"Run")->subroutine.setTarget(NodeType::Subroutine, u"Check");
        // Next is the branch target most cases select. As a Display it sits beside Display N,
        // which the duplicate-name refusal uses.
        add<CDisplayNode>(u"Next");
        // Leave lives inside Orders, not the root, so the Exit case passes Orders as the
        // container.
        add<CExitNode>(u"Leave", orders);
        // One node of each of eight types, all named N. The lookups pair the name with the type,
        // so node(type) can find each one by the default name. The loop body does nothing; the
        // braced list exists only to run the adds in order.
        for (auto* node : std::initializer_list<CNodeBase*>{
                 add<CCopyNode>(u"N"), add<CDisplayNode>(u"N"), add<CInputNode>(u"N"),
                 add<CMathNode>(u"N"), add<CMenuNode>(u"N"), add<CModifyNode>(u"N"),
                 add<COutputNode>(u"N"), add<CVerifyNode>(u"N")})
            (void)node;
    }
    // The caller must ask for a node that exists in the root frame, because the findNode result is
    // dereferenced as it is.
    const CNodeBase& node(NodeType type, std::u16string_view name = u"N") const {
        return *doc->findNode(doc->rootFrame(), name, type);
    }
};

// One row of the undo table: the dialog to open, what to change in it, whether to type a new name
// first, and the prompt language for the fresh fixture.
struct EditCase {
    const char* what;
    /// The node whose dialog opens and the container that holds it.
    std::function<std::pair<const CContainerNode*, const CNodeBase*>(UndoFixture&)> target;
    /// Changes the form (besides the name, when `rename` is set).
    std::function<void(PropertyDialog&, UndoFixture&)> edit;
    // When false, the name field is left alone and the test does not look for Renamed. Only the
    // Start case sets it.
    bool rename = true;
    // Handed to UndoFixture, so a single case can run with a different prompt.
    std::u16string_view promptLanguage = u"Wst8";
};

// Unchecked downcast: each case must name the dialog class that makeNodeDialog builds for its
// node.
template <class D>
D& as(PropertyDialog& d) {
    return static_cast<D&>(d);
}

// The lookup runs later, on the fixture each case creates, so no pointer is held across fixtures.
std::function<std::pair<const CContainerNode*, const CNodeBase*>(UndoFixture&)> inRoot(
    NodeType type, std::u16string_view name = u"N") {
    return [type, name](UndoFixture& f) {
        return std::pair<const CContainerNode*, const CNodeBase*>{&f.doc->rootFrame(),
                                                                  &f.node(type, name)};
    };
}

// Each case opens one dialog, edits it and presses OK. The script must then differ, hold exactly
// one undo step, go back to the old bytes on undo and to the new bytes on redo.
TEST(DialogUndo, OkIsOneChangeThatUndoAndRedoTakeBackExactly) {
    const EditCase cases[] = {
        {"Call: another subroutine and the next node", inRoot(NodeType::Call, u"Run"),
         [](PropertyDialog& d, UndoFixture&) {
             auto& call = as<CallDialog>(d);
             call.subroutineChoice()->setCurrentIndex(0);
             call.nextChoice()->select(NodeType::Display, u"Next");
         }},
        {"Copy: a register to a file", inRoot(NodeType::Copy),
         [](PropertyDialog& d, UndoFixture&) {
             auto& copy = as<CopyDialog>(d);
             SourceOperandEditor* from = copy.sourceEditor();
             // The source kind is picked by its item data, not by position, before the register
             // editor is used.
             from->kindChoice()->setCurrentIndex(from->kindChoice()->findData(1));
             from->registerEditor()->registerChoice()->select(u"Qty");
             // Here the destination kind is picked by position instead of by item data.
             copy.destinationEditor()->kindChoice()->setCurrentIndex(1);
             copy.destinationEditor()->fileEditor()->fileChoice()->select(u"Stock");
             copy.errorChoice()->select(NodeType::Display, u"Next");
         }},
        {"Display: a row and the next node", inRoot(NodeType::Display),
         [](PropertyDialog& d, UndoFixture&) {
             auto& display = as<DisplayDialog>(d);
             display.textEditor()->rowEdit(1)->setText("Welcome");
             display.nextChoice()->select(NodeType::Display, u"Next");
         }},
        {"Display of a Chinese prompt: the display characters counted and uncounted",
         inRoot(NodeType::Display),
         [](PropertyDialog& d, UndoFixture&) {
             // Two double-byte characters go into row 0 under a Chs prompt. Undo must therefore
             // restore the document's display character set as well as the record.
             as<DisplayDialog>(d).textEditor()->rowEdit(0)->setText(
                 QString::fromUtf16(u"\u4E2D\u6587"));
         },
         true, u"Chs"},
        {"Input: the serial channel and the echo", inRoot(NodeType::Input),
         [](PropertyDialog& d, UndoFixture&) {
             auto& input = as<InputDialog>(d);
             input.channelBox(InputChannel::Serial)->click();
             input.channelChoice(InputChannel::Serial)->select(NodeType::Display, u"Next");
             input.echoBox()->click();
         }},
        {"Math: the operator and a constant", inRoot(NodeType::Math),
         [](PropertyDialog& d, UndoFixture&) {
             auto& math = as<MathDialog>(d);
             math.operationChoice()->setCurrentIndex(4);
             SourceOperandEditor* first = math.operand1Editor();
             first->kindChoice()->setCurrentIndex(first->kindChoice()->findData(0));
             first->constantEdit()->setText("12");
         }},
        {"Menu: a key leading on", inRoot(NodeType::Menu),
         [](PropertyDialog& d, UndoFixture&) {
             auto& menu = as<MenuDialog>(d);
             // Key index 2 is switched on before its choice is given a target.
             menu.enabledBox(2)->click();
             menu.keyChoice(2)->select(NodeType::Display, u"Next");
             menu.textEditor()->rowEdit(0)->setText("Pick one");
         }},
        {"Modify: search and replace", inRoot(NodeType::Modify),
         [](PropertyDialog& d, UndoFixture&) {
             auto& modify = as<ModifyDialog>(d);
             modify.operationButton(ModifyOperation::SearchReplace)->click();
             modify.searchEdit()->setText("a");
             modify.replaceEdit()->setText("b");
         }},
        {"Output: device and display string", inRoot(NodeType::Output),
         [](PropertyDialog& d, UndoFixture&) {
             auto& output = as<OutputDialog>(d);
             output.deviceChoice()->setCurrentIndex(1);
             output.displayStringEdit()->setText("Hello");
             // One real key press on top of setText, so typed keys also go through the undo path.
             QTest::keyClick(output.displayStringEdit(), Qt::Key_Exclam);
         }},
        {"Verify: a range from a register", inRoot(NodeType::Verify),
         [](PropertyDialog& d, UndoFixture&) {
             auto& verify = as<VerifyDialog>(d);
             verify.comparisonButton(ComparisonKind::Range)->click();
             verify.lowEdit()->setText("1");
             // The high bound comes from the register Qty instead of a typed value.
             verify.highFromRegisterBox()->click();
             verify.highRegisterChoice()->select(u"Qty");
         }},
        {"Exit: renamed with its frame's exit record",
         [](UndoFixture& f) {
             return std::pair<const CContainerNode*, const CNodeBase*>{
                 f.orders, f.doc->findNode(*f.orders, u"Leave", NodeType::Exit)};
         },
         [](PropertyDialog&, UndoFixture&) {}},
        {"Frame: name and description",
         [](UndoFixture& f) {
             return std::pair<const CContainerNode*, const CNodeBase*>{&f.doc->rootFrame(),
                                                                       f.orders};
         },
         [](PropertyDialog& d, UndoFixture&) {
             as<ContainerDialog>(d).descriptionEdit()->setPlainText("Takes\norders");
         }},
        {"Subroutine: the rename cascades to its caller",
         [](UndoFixture& f) {
             // Check serves as both container and node: the subroutine's own dialog is opened on
             // itself.
             return std::pair<const CContainerNode*, const CNodeBase*>{f.check, f.check};
         },
         [](PropertyDialog&, UndoFixture&) {}},
        {"Start: the first node",
         [](UndoFixture& f) {
             // The entry of the root frame. Only its first node changes, with rename off.
             return std::pair<const CContainerNode*, const CNodeBase*>{&f.doc->rootFrame(),
                                                                       &f.doc->rootFrame().entry()};
         },
         [](PropertyDialog& d, UndoFixture&) {
             as<StartDialog>(d).startChoice()->select(NodeType::Display, u"Next");
         },
         false},
    };
    // Each case builds its own fixture, so scripts and undo counts do not carry over between
    // cases.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        UndoFixture f(c.promptLanguage);
        // This is the byte image that undo must bring back.
        const std::string before = f.script();
        auto [container, node] = c.target(f);
        ASSERT_NE(node, nullptr);
        auto dialog = makeNodeDialog(f.env, *container, *node);
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        // The first QLineEdit child is taken to be the name field.
        if (c.rename) dialog->findChild<QLineEdit*>()->setText("Renamed");
        c.edit(*dialog, f);
        dialog->okButton()->click();
        // If OK is refused, the shown message id is printed to tell which rule stopped it.
        ASSERT_EQ(dialog->result(), QDialog::Accepted) << f.shower.lastId();
        EXPECT_TRUE(f.shower.shown.empty());
        const std::string after = f.script();
        EXPECT_NE(after, before);
        if (c.rename) {
            EXPECT_NE(after.find("Renamed"), std::string::npos);
        }
        // The whole OK, name and every field together, must be a single undo step.
        EXPECT_EQ(f.editor.undoCount(), 1u) << "one OK, one undo step";
        ASSERT_TRUE(f.editor.undo());
        EXPECT_EQ(f.script(), before);
        ASSERT_TRUE(f.editor.redo());
        EXPECT_EQ(f.script(), after);
    }
}

// Accepting an untouched dialog leaves the script as it was. One fixture serves all five types,
// since none of them should change it.
TEST(DialogUndo, OkWithoutChangesChangesNothing) {
    UndoFixture f;
    const std::string before = f.script();
    for (NodeType type :
         {NodeType::Copy, NodeType::Input, NodeType::Menu, NodeType::Output, NodeType::Verify}) {
        SCOPED_TRACE(narrowLatin1(typeName(type)));
        auto dialog = makeNodeDialog(f.env, f.doc->rootFrame(), f.node(type));
        dialog->show();
        dialog->okButton()->click();
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(f.script(), before);
    }
}

// Three declaration OKs make three undo steps, and each undo restores the script saved before that
// step.
TEST(DialogUndo, DeclarationDialogsAreUndoneOneByOne) {
    UndoFixture f;
    const std::string start = f.script();
    // states[i] is the script after i OKs; states[0] is the start.
    std::vector<std::string> states{start};
    // A failed ASSERT inside the lambda only leaves the lambda, so the test moves on to the next
    // block.
    auto ok = [&](PropertyDialog& dialog) {
        dialog.show();
        dialog.okButton()->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << f.shower.lastId();
        states.push_back(f.script());
    };
    {
        // Built directly, with nullptr in place of a declaration. Its OK is counted as the first
        // of the three steps.
        FieldDialog dialog(f.env, nullptr);
        dialog.nameEdit()->setText("Code");
        dialog.lengthEdit()->setText("6");
        ok(dialog);
    }
    {
        // Separator must already exist in the new document, since the lookup is dereferenced
        // without a check.
        auto dialog =
            makeDeclarationDialog(f.env, *f.doc->findDeclaration(NodeType::Field, u"Separator"));
        static_cast<FieldDialog&>(*dialog).nameEdit()->setText("Dash");
        ok(*dialog);
    }
    {
        auto dialog =
            makeDeclarationDialog(f.env, *f.doc->findDeclaration(NodeType::File, u"Stock"));
        dialog->findChild<QLineEdit*>()->setText("Goods");
        ok(*dialog);
    }
    // Both checks read the script after all three steps. The quoted Dash must appear, and the
    // failure message ties it to the templates following the renamed field.
    EXPECT_NE(states.back().find("TEMPLATE \"System Date Template\""), std::string::npos);
    EXPECT_NE(states.back().find("\"Dash\""), std::string::npos)
        << "the templates follow the renamed field";
    ASSERT_EQ(f.editor.undoCount(), 3u);
    // Undoing step i must yield states[i-1]. The last pass, i = 1, brings back start.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(f.editor.undo());
        EXPECT_EQ(f.script(), states[i - 1]) << "after undoing step " << i;
    }
}

// Creating a register from the Copy page is committed on its own, before the Copy dialog's OK. The
// result is two undo steps.
TEST(DialogUndo, ANewRegisterMadeFromANodePageIsAStepOfItsOwn) {
    UndoFixture f;
    const std::string before = f.script();
    const CNodeBase& copy = f.node(NodeType::Copy);
    CopyDialog dialog(f.env, f.doc->rootFrame(), static_cast<const CCopyNode&>(copy));
    dialog.show();
    SourceOperandEditor* from = dialog.sourceEditor();
    from->kindChoice()->setCurrentIndex(from->kindChoice()->findData(1));
    // Queued before the click because the register dialog runs modally inside the click. The
    // zero-delay timer fires within that nested event loop.
    answerNextDialog<SimpleDeclarationDialog>([](SimpleDeclarationDialog& made) {
        made.findChild<QLineEdit*>()->setText("Count");
        made.okButton()->click();
    });
    from->registerEditor()->newRegisterButton()->click();
    // The register is already in the script while the Copy dialog is still open.
    const std::string withRegister = f.script();
    EXPECT_NE(withRegister.find("REG \"Count\""), std::string::npos);
    // The choice list now selects the register that was just made.
    EXPECT_EQ(from->registerEditor()->registerChoice()->selectedName(), u"Count");
    dialog.okButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Only the Copy record is searched, so Count must be its operand, not just a declaration
    // elsewhere.
    EXPECT_NE(recordOf(f.script(), "Copy \"App.N\"").find("REG \"Count\""), std::string::npos);
    // Undo goes back in reverse: first to withRegister, then to before.
    ASSERT_EQ(f.editor.undoCount(), 2u);
    f.editor.undo();
    EXPECT_EQ(f.script(), withRegister);
    f.editor.undo();
    EXPECT_EQ(f.script(), before);
}

// Four cases, each turned away with its own message. The dialog stays visible with focus on the
// name, the script is unchanged and nothing can be undone.
TEST(DialogUndo, RefusedRenamesKeepTheDialogOpenAndFocusTheName) {
    struct Case {
        const char* what;
        NodeType type;
        const char16_t* node;
        const char16_t* newName;
        MessageId message;
    };
    // Next is a Display, so naming Menu N Next is no duplicate. It is refused only because of the
    // frame's link to Next.
    const Case cases[] = {
        {"invalid name", NodeType::Copy, u"N", u"A,B", msg::kInvalidName},
        {"taken by a node of the same type", NodeType::Display, u"N", u"Next", msg::kDuplicateName},
        {"a name the child frame links to with another type", NodeType::Menu, u"N", u"Next",
         msg::kFrameLinksSameName},
        {"the target of a frame reference", NodeType::Display, u"Next", u"Later",
         msg::kFrameReferenceRename},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UndoFixture f;
        // The frame Orders leaves through an exit to Display Next.
        ASSERT_TRUE(f.editor.addLink(*f.orders, NodeType::Display, u"Next", {}).ok());
        // Clearing the history keeps the link out of the undo stack, so canUndo can show that the
        // refused OK added no step.
        f.editor.clearHistory();
        const std::string before = f.script();
        auto dialog = makeNodeDialog(f.env, f.doc->rootFrame(), f.node(c.type, c.node));
        dialog->show();
        auto* name = dialog->findChild<QLineEdit*>();
        name->setText(toQString(c.newName));
        dialog->okButton()->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(f.shower.lastId(), c.message);
        EXPECT_EQ(dialog->focusWidget(), name);
        EXPECT_EQ(f.script(), before);
        EXPECT_FALSE(f.editor.canUndo());
    }
}

// A loaded name that the rules reject, left as it is, does not block OK on other changes.
TEST(DialogUndo, ANodeKeepingALoadedNameTheRulesRefuseCanStillBeEdited) {
    UndoFixture f;
    // Scripts may carry names the dialogs would not take; keeping one is no rename.
    f.add<CDisplayNode>(u"Old,Name");
    auto dialog = makeNodeDialog(f.env, f.doc->rootFrame(), f.node(NodeType::Display, u"Old,Name"));
    dialog->show();
    static_cast<DisplayDialog&>(*dialog).descriptionEdit()->setPlainText("Kept");
    dialog->okButton()->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << f.shower.lastId();
    // The description reaches the record, and the record is still found under the kept name.
    EXPECT_NE(recordOf(f.script(), "Display \"App.Old,Name\"").find("Kept"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::ui
