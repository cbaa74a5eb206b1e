// The Output dialog and its operation dialog: the operation list, the Display
// String with ESC shown as \x1B, the checks 331, 323 and 314.
#include "output_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "dialog_test_support.h"
#include "form_widgets.h"

namespace tarvo::ui {
namespace {

using namespace testing;

// A one-character string holding the escape character, which begins every cursor operation's
// product.
const std::u16string kEsc(1, kEscape);

// Each case picks an operation, fills in text, row and column, and presses OK. Accepted cases
// compare the characters produced; refused ones check the message, that the dialog is still open,
// and which field has focus.
TEST(OutputOperationDialog, BuildsTheOperationOrRefusesWithMessageAndFocus) {
    struct Case {
        const char* what;
        OutputOperationCode code;
        const char16_t* text;
        int row, column;
        std::size_t before;  // characters the other operations already produce
        MessageId message;
        int focus;  // 0 list, 1 text, 2 row, 3 column
        std::u16string product;
    };
    // For example, MoveUp with row 3 gives ESC[3A, and MoveInDisplay at row 2, column 7 gives
    // ESC[2;7f. With 129 characters already present, "ab" brings the total to 132 with the
    // terminator and is accepted, while "abc" reaches 133 and is refused.
    const Case cases[] = {
        {"move up 3 rows", OutputOperationCode::MoveUp, u"", 3, 0, 0, {}, 0, kEsc + u"[3A"},
        {"move in display",
         OutputOperationCode::MoveInDisplay,
         u"",
         2,
         7,
         0,
         {},
         0,
         kEsc + u"[2;7f"},
        {"text", OutputOperationCode::DisplayText, u"Hi", 0, 0, 0, {}, 0, u"Hi"},
        {"row 25", OutputOperationCode::MoveDown, u"", 25, 0, 0, msg::kOutputRowColumnRange, 2,
         u""},
        {"column 80", OutputOperationCode::MoveRight, u"", 0, 80, 0, msg::kOutputRowColumnRange, 3,
         u""},
        {"a Chinese text", OutputOperationCode::DisplayText, u"\u4E2D", 0, 0, 0, msg::kNonWestern,
         1, u""},
        {"up to 132 with the terminator",
         OutputOperationCode::DisplayText,
         u"ab",
         0,
         0,
         129,
         {},
         0,
         u"ab"},
        {"133 is too many", OutputOperationCode::DisplayText, u"abc", 0, 0, 129,
         msg::kOutputTooLong, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        std::vector<OutputOperation> others;
        // The other operations are modelled as one text operation of before 'x' characters, so the
        // length check counts them.
        if (c.before > 0)
            others.push_back(
                {OutputOperationCode::DisplayText, std::u16string(c.before, u'x'), 0, 0});
        // No operation is passed in for editing, which makes this an add; the title check depends
        // on that.
        OutputOperationDialog dialog(f.env, others, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Add Output Operation");
        EXPECT_EQ(dialog.operationList()->count(), kOutputOperationCount);
        // The list rows are in the same order as the OutputOperationCode values.
        dialog.operationList()->setCurrentRow(int(c.code));
        dialog.textEdit()->setText(toQString(c.text));
        dialog.rowBox()->setValue(c.row);
        dialog.columnBox()->setValue(c.column);
        dialog.okButton()->click();
        if (c.message == MessageId{}) {
            ASSERT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.value().product(), c.product);
            continue;
        }
        EXPECT_EQ(f.shower.lastId(), c.message);
        // A refused OK keeps the dialog open for correction.
        EXPECT_TRUE(dialog.isVisible());
        // The array order matches the focus codes 0 to 3 in Case.
        QWidget* expected[] = {dialog.operationList(), dialog.textEdit(), dialog.rowBox(),
                               dialog.columnBox()};
        EXPECT_EQ(dialog.focusWidget(), expected[c.focus]);
    }
}

// An Output node "Say" holding an erase-screen operation followed by the text "Hello". The literal
// is rebuilt from those operations so the two agree when a dialog opens.
struct OutputFixture : Fixture {
    COutputNode* output;
    OutputFixture() {
        output = add<COutputNode>(u"Say");
        add<CDisplayNode>(u"Next");
        output->operations = {{OutputOperationCode::EraseScreen, u"", 0, 0},
                              {OutputOperationCode::DisplayText, u"Hello", 0, 0}};
        output->source.literal = output->buildLiteral();
    }
};

// The dialog is never shown: the list and display string are filled at construction.
TEST(OutputDialog, ShowsTheOperationsAndTheDisplayStringWithEscapesVisible) {
    OutputFixture f;
    OutputDialog dialog(f.env, f.doc->rootFrame(), *f.output);
    ASSERT_EQ(dialog.operationList()->count(), 2);
    EXPECT_EQ(dialog.operationList()->item(0)->text(),
              "Erase screen, return cursor to home position");
    // The escape character is shown as the four visible characters \x1B, so ESC[2JHello reads
    // \x1B[2JHello.
    EXPECT_EQ(dialog.displayStringEdit()->text(), "\\x1B[2JHello");
    QStringList tabs;
    for (int i = 0; i < dialog.tabs()->count(); ++i) tabs << dialog.tabs()->tabText(i);
    // Unlike the Input dialog, these tab labels carry no & shortcuts.
    EXPECT_EQ(tabs, QStringList({"Output To", "Information to Output", "Next Nodes"}));
}

// Trace: [Erase, Hello]; Add with row 0 selected inserts after it, giving [Erase, Move(1,4),
// Hello]. Edit turns Hello into Bye, Up moves Bye above the move giving [Erase, Bye, Move], and
// removing row 0 leaves [Bye, Move].
TEST(OutputDialog, AddEditRemoveUpDownRebuildTheOutput) {
    OutputFixture f;
    OutputDialog dialog(f.env, f.doc->rootFrame(), *f.output);
    dialog.show();
    dialog.operationList()->setCurrentRow(0);
    // The callback answers the next OutputOperationDialog that opens, so the modal dialog raised
    // by the button is filled in and closed without a user.
    answerNextDialog<OutputOperationDialog>([](OutputOperationDialog& d) {
        d.operationList()->setCurrentRow(int(OutputOperationCode::MoveInDisplay));
        d.rowBox()->setValue(1);
        d.columnBox()->setValue(4);
        d.okButton()->click();
    });
    dialog.addButton()->click();  // after the erase
    EXPECT_EQ(dialog.displayStringEdit()->text(), "\\x1B[2J\\x1B[1;4fHello");
    answerNextDialog<OutputOperationDialog>([](OutputOperationDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Output Operation");
        EXPECT_EQ(d.textEdit()->text(), "Hello");
        d.textEdit()->setText("Bye");
        d.okButton()->click();
    });
    dialog.operationList()->setCurrentRow(2);
    dialog.editButton()->click();
    dialog.upButton()->click();  // Bye before the move
    dialog.operationList()->setCurrentRow(0);
    dialog.removeButton()->click();
    EXPECT_EQ(dialog.displayStringEdit()->text(), "Bye\\x1B[1;4f");
    // The device choice rows are in the same order as the OutputDevice values.
    dialog.deviceChoice()->setCurrentIndex(int(OutputDevice::Serial));
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The node's literal holds a real escape character, not the visible \x1B.
    EXPECT_EQ(f.output->source.literal, u"Bye" + kEsc + u"[1;4f");
    EXPECT_EQ(f.output->operations.size(), 2u);
    EXPECT_EQ(f.output->device, OutputDevice::Serial);
    EXPECT_NE(recordOf(f.script(), "Output \"App.Say\"").find("Destination(SERIAL)"),
              std::string::npos);
}

// Typing into the display string replaces the operation list with one text operation. On OK, the
// typed \x1B becomes a real escape character.
TEST(OutputDialog, ATypedDisplayStringIsTakenBackWithRealEscapes) {
    OutputFixture f;
    OutputDialog dialog(f.env, f.doc->rootFrame(), *f.output);
    dialog.show();
    dialog.displayStringEdit()->clear();
    QTest::keyClicks(dialog.displayStringEdit(), "\\x1B[2J");
    EXPECT_EQ(dialog.operationList()->count(), 1) << "the typed string is one text operation";
    dialog.okButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.output->source.literal, kEsc + u"[2J");
}

// 132 typed characters are refused; the operation cases showed 131 characters plus the terminator
// as the most accepted.
TEST(OutputDialog, ATooLongDisplayStringIsRefused) {
    OutputFixture f;
    const std::string before = f.script();
    OutputDialog dialog(f.env, f.doc->rootFrame(), *f.output);
    dialog.show();
    dialog.displayStringEdit()->setText(QString(132, 'x'));
    dialog.okButton()->click();
    EXPECT_EQ(f.shower.lastId(), msg::kOutputTooLong);
    EXPECT_EQ(dialog.focusWidget(), dialog.displayStringEdit());
    EXPECT_EQ(f.script(), before);
}

// Removing an operation and changing the device are both discarded by Cancel.
TEST(OutputDialog, CancelLeavesTheScriptByteIdentical) {
    OutputFixture f;
    const std::string before = f.script();
    OutputDialog dialog(f.env, f.doc->rootFrame(), *f.output);
    dialog.show();
    dialog.operationList()->setCurrentRow(1);
    dialog.removeButton()->click();
    dialog.deviceChoice()->setCurrentIndex(2);
    dialog.cancelButton()->click();
    EXPECT_EQ(f.script(), before);
}

}  // namespace
}  // namespace tarvo::ui
