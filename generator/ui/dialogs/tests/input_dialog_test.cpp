// The Input dialog: channels and their next nodes, size register, echo and
// clearing with their checks, where the input is stored.
#include "input_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "dialog_test_support.h"
#include "form_widgets.h"
#include "operand_editors.h"

namespace tarvo::ui {
namespace {

using namespace testing;

// Builds an application with one Input node "Scan", two Display nodes to use as link targets, and
// a register "Code" that the size and store choices can pick.
struct InputFixture : Fixture {
    CInputNode* input;
    InputFixture() {
        input = add<CInputNode>(u"Scan");
        input->refreshKeyTable();
        add<CDisplayNode>(u"Show");
        // "Oops" is a second target distinct from "Show", so the record check can tell the timeout
        // and error links apart from the data-keys link.
        add<CDisplayNode>(u"Oops");
        doc->addRegister(std::make_unique<CRegisterDecl>(u"Code"));
    }
};

// Scanner is set on in the model before the dialog opens, so the dialog must show it checked. Then
// every page is changed, Return accepts, and both the script record and the node fields are
// checked.
TEST(InputDialog, OpensOnTheNodeAndOkWritesItsNewData) {
    InputFixture f;
    f.input->channel(InputChannel::Scanner).on = true;
    f.input->channel(InputChannel::Scanner).link.setTarget(NodeType::Display, u"Show");
    InputDialog dialog(f.env, f.doc->rootFrame(), *f.input);
    dialog.show();
    EXPECT_TRUE(dialog.channelBox(InputChannel::Scanner)->isChecked());
    EXPECT_EQ(dialog.channelChoice(InputChannel::Scanner)->targetName(), u"Show");
    // DataKeys is off in the model, so its next-node choice stays disabled until its box is
    // checked.
    EXPECT_FALSE(dialog.channelChoice(InputChannel::DataKeys)->isEnabled());
    // The error link is shown with no type; the stream message says a link to the node itself
    // appears blank.
    EXPECT_EQ(dialog.errorChoice()->targetType(), NodeType::None) << "self shows blank";
    QStringList tabs;
    for (int i = 0; i < dialog.tabs()->count(); ++i) tabs << dialog.tabs()->tabText(i);
    // The pages' controls take most letters: the tabs go by their numbers.
    EXPECT_EQ(tabs, QStringList({"&1 Input From", "&2 Track Size", "&3 Display", "&4 Store Info"}));

    // Scanner was on, so this click turns it off. DataKeys and Timeout are turned on and each
    // given a target.
    dialog.channelBox(InputChannel::Scanner)->click();
    dialog.channelBox(InputChannel::DataKeys)->click();
    dialog.channelChoice(InputChannel::DataKeys)->select(NodeType::Display, u"Show");
    dialog.channelBox(InputChannel::Timeout)->click();
    dialog.channelChoice(InputChannel::Timeout)->select(NodeType::Display, u"Oops");
    dialog.timeoutBox()->setValue(30);
    dialog.errorChoice()->select(NodeType::Display, u"Oops");
    // The size box enables the size register choice; the same register "Code" is also picked as
    // the store register.
    dialog.sizeBox()->click();
    dialog.sizeRegisterChoice()->select(u"Code");
    dialog.echoBox()->click();
    // The cursor echo and the to-end-of-line clear come out in the record as Row(255),Column(255)
    // and Clear(80).
    dialog.cursorButton()->click();
    dialog.clearBox()->click();
    dialog.toEndOfLineButton()->click();
    dialog.storeEditor()->registerEditor()->registerChoice()->select(u"Code");
    // Return triggers the dialog's default button, which here accepts.
    QTest::keyClick(&dialog, Qt::Key_Return);
    // The number of messages shown is streamed, so a refusal shows up in the failure output.
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << f.shower.shown.size();
    const std::string record = recordOf(f.script(), "Input \"App.Scan\"");
    // DataKeys is written as KEYBOARD with the 30-second timeout joined by "|"; Scanner is absent
    // because it was unchecked.
    EXPECT_NE(record.find("Source(KEYBOARD|Timeout(30)),"), std::string::npos) << record;
    EXPECT_NE(record.find("Show(Row(255),Column(255),Clear(80))"), std::string::npos) << record;
    EXPECT_NE(record.find("REG \"Code\""), std::string::npos) << record;
    EXPECT_NE(record.find("Display \"App.Show\""), std::string::npos) << record;
    EXPECT_NE(record.find("Display \"App.Oops\""), std::string::npos) << record;
    // The model changes only on accept: Scanner is now off, and its link names the node itself.
    EXPECT_FALSE(f.input->channel(InputChannel::Scanner).on);
    EXPECT_TRUE(f.input->channel(InputChannel::Scanner).link.names(NodeType::Input, u"Scan"))
        << "a channel turned off points at the node itself";
    EXPECT_TRUE(f.input->sizeToRegister);
    EXPECT_EQ(f.input->sizeRegister.reg.registerName, u"Code");
}

// Each case turns echo on at a row and column, turns clearing on (with a count when count is not
// negative), presses OK, and then checks one of two outcomes: acceptance with no message, or
// exactly one message with focus on the bad field.
TEST(InputDialog, EchoPositionAndClearCountChecks) {
    struct Case {
        const char* what;
        const char16_t* language;
        int row, column, count;  // count < 0: clear to end of line
        MessageId message;       // -1 accepted
        const char* text;
        int focus;  // 0 row, 1 column, 2 count
    };
    // The cases mark where the prompt language sets its limits: Wst8 takes rows 0 to 5 and columns
    // 0 to 15, Wst12 rows 0 to 3 and columns 0 to 11, and Chs rows 0 to 2 and columns 0 to 7. A
    // clear count of 79 is accepted and 80 is refused.
    const Case cases[] = {
        {"the last row and column of Wst8", u"Wst8", 5, 15, -1, {}, "", 0},
        {"row 6 under Wst8 names 5 and 15", u"Wst8", 6, 0, -1, msg::kEchoPositionRange,
         "Row number must be between 0 and 5. Column number must be between 0 and 15. Enter "
         "appropriate values and select OK.",
         0},
        {"column 12 under Wst12 names 3 and 11", u"Wst12", 0, 12, -1, msg::kEchoPositionRange,
         "Row number must be between 0 and 3. Column number must be between 0 and 11. Enter "
         "appropriate values and select OK.",
         1},
        {"Chs has three rows", u"Chs", 3, 0, -1, msg::kEchoPositionRange,
         "Row number must be between 0 and 2. Column number must be between 0 and 7. Enter "
         "appropriate values and select OK.",
         0},
        {"count 79", u"Wst8", 0, 0, 79, {}, "", 0},
        {"count 80", u"Wst8", 0, 0, 80, msg::kClearCountRange, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputFixture f;
        f.doc->settings.promptLanguage = c.language;
        // The script is captured before the dialog opens, so a refused OK can be shown to leave it
        // exactly as it was.
        const std::string before = f.script();
        InputDialog dialog(f.env, f.doc->rootFrame(), *f.input);
        dialog.show();
        // Echo has to be on, and the position button chosen, before the row and column values mean
        // anything to the check.
        dialog.echoBox()->click();
        dialog.positionButton()->click();
        dialog.rowBox()->setValue(c.row);
        dialog.columnBox()->setValue(c.column);
        dialog.clearBox()->click();
        // When no count is given, the count button is left alone, so the clear stays on the choice
        // the Case comment calls clear to end of line.
        if (c.count >= 0) {
            dialog.countButton()->click();
            dialog.countBox()->setValue(c.count);
        }
        dialog.okButton()->click();
        // A default MessageId marks a case that must be accepted silently.
        if (c.message == MessageId{}) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(f.shower.shown.empty());
            continue;
        }
        ASSERT_EQ(f.shower.shown.size(), 1u);
        EXPECT_EQ(f.shower.lastId(), c.message);
        // The full text is compared only for the position message, because it must name both
        // ranges even when only one value is wrong.
        if (c.message == msg::kEchoPositionRange) {
            EXPECT_EQ(diagnosticText(f.shower.shown.back()), c.text);
        }
        // The focus code maps 0, 1 and 2 to the row, column and count boxes.
        QWidget* expected = c.focus == 0   ? static_cast<QWidget*>(dialog.rowBox())
                            : c.focus == 1 ? dialog.columnBox()
                                           : dialog.countBox();
        EXPECT_EQ(dialog.focusWidget(), expected);
        // Tab index 2 is "&3 Display", the page holding the bad field.
        EXPECT_EQ(dialog.tabs()->currentIndex(), 2) << "the Display tab comes to the front";
        EXPECT_EQ(f.script(), before);
    }
}

// Escape rejects the dialog after a channel, the node name and echo have all been changed, and
// none of it may reach the script.
TEST(InputDialog, CancelLeavesTheScriptByteIdentical) {
    InputFixture f;
    const std::string before = f.script();
    InputDialog dialog(f.env, f.doc->rootFrame(), *f.input);
    dialog.show();
    dialog.channelBox(InputChannel::Serial)->click();
    dialog.nameEdit()->setText("Other");
    dialog.echoBox()->click();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(f.script(), before);
}

}  // namespace
}  // namespace tarvo::ui
