// The Display and Menu dialogs: the screen text by geometry, the display
// character set of the double-byte prompts, Next Node and function keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dialog_test_support.h"
#include "display_dialog.h"
#include "display_text_editor.h"
#include "form_widgets.h"
#include "properties.h"

namespace tarvo::ui {
namespace {

using namespace testing;

// The row count and each edit's maxLength follow the prompt language. "Line one" has eight
// characters, so it comes in whole at all four widths.
TEST(DisplayDialog, ShowsOneEditLinePerScreenRowLimitedToItsColumns) {
    struct Case {
        const char16_t* language;
        int rows, columns;
    };
    const Case cases[] = {{u"Wst12", 4, 12}, {u"Wst8", 6, 16}, {u"Chs", 3, 8}, {u"Cht", 3, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(narrowLatin1(c.language));
        // The language is changed after the fixture made the document but before the dialog is
        // built.
        Fixture f;
        f.doc->settings.promptLanguage = c.language;
        auto* display = f.add<CDisplayNode>(u"Hello");
        display->text.rows[0] = u"Line one";
        DisplayDialog dialog(f.env, f.doc->rootFrame(), *display);
        ASSERT_EQ(dialog.textEditor()->rowCount(), c.rows);
        for (int r = 0; r < c.rows; ++r)
            EXPECT_EQ(dialog.textEditor()->rowEdit(r)->maxLength(), c.columns);
        EXPECT_EQ(dialog.textEditor()->rowEdit(0)->text(), QString("Line one").left(c.columns));
    }
}

TEST(DisplayDialog, OpensOnTheNodeAndOkWritesItsNewData) {
    Fixture f;
    auto* display = f.add<CDisplayNode>(u"Hello");
    f.add<CMenuNode>(u"Main");
    f.add<CDisplayNode>(u"Bye");
    // The CR LF in the description shows in the edit as a single LF.
    display->setDescription(u"First\r\nscreen");
    display->text.rows[1] = u"Welcome";
    display->next.setTarget(NodeType::Display, u"Bye");

    DisplayDialog dialog(f.env, f.doc->rootFrame(), *display);
    dialog.show();
    EXPECT_EQ(dialog.nameEdit()->text(), "Hello");
    EXPECT_EQ(dialog.descriptionEdit()->toPlainText(), "First\nscreen");
    EXPECT_EQ(dialog.textEditor()->rowEdit(1)->text(), "Welcome");
    EXPECT_EQ(dialog.nextChoice()->targetName(), u"Bye");
    // The Next Node list: a blank entry, then the container's nodes in key order.
    QStringList listed;
    for (int i = 0; i < dialog.nextChoice()->count(); ++i)
        listed << dialog.nextChoice()->itemText(i);
    // Hello, the node being edited, is listed as well.
    EXPECT_EQ(listed, QStringList({"", "Bye (Display)", "Hello (Display)", "Main (Menu)"}));

    dialog.nameEdit()->setText("Greet");
    dialog.descriptionEdit()->setPlainText("Says hello");
    dialog.textEditor()->rowEdit(0)->setText("Hi there");
    dialog.textEditor()->rowEdit(1)->clear();
    dialog.nextChoice()->select(NodeType::Menu, u"Main");
    // Return inside the dialog accepts it, as OK does.
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // All six row slots are written. The cleared row 1 and the unused rows are NOLITERAL, the name
    // is qualified with App, and add's 100 100 position appears as a comment.
    EXPECT_EQ(recordOf(f.script(), "Display \"App.Greet\""),
              "    Display \"App.Greet\"( /* 100 100 */\n"
              "        /* Description(\"Says hello\") */\n"
              "        Source(DISPLAYLITERAL \"Hi there\", NOLITERAL, NOLITERAL, NOLITERAL, "
              "NOLITERAL, NOLITERAL),\n"
              "        Special(),\n"
              "        Destination(),\n"
              "        Branch( Menu \"App.Main\")),");
}

TEST(DisplayDialog, RefusedNamesKeepTheDialogOpenAndTheApplicationUnchanged) {
    struct Case {
        const char16_t* name;
        MessageId message;
    };
    // A dot, blanks only, and letters outside the allowed set are invalid; Bye is taken by another
    // Display.
    const Case cases[] = {{u"Hi.There", msg::kInvalidName},
                          {u"  ", msg::kInvalidName},
                          {u"Hi\u00e9\u4E2D", msg::kInvalidName},
                          {u"Bye", msg::kDuplicateName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(narrowLatin1(c.name));
        Fixture f;
        auto* display = f.add<CDisplayNode>(u"Hello");
        f.add<CDisplayNode>(u"Bye");
        const std::string before = f.script();
        DisplayDialog dialog(f.env, f.doc->rootFrame(), *display);
        dialog.show();
        // A row edit sits beside the bad name, so the unchanged script shows that the refusal
        // drops it too.
        dialog.textEditor()->rowEdit(0)->setText("changed");
        dialog.nameEdit()->setText(toQString(c.name));
        dialog.okButton()->click();
        EXPECT_EQ(f.shower.lastId(), c.message);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.nameEdit());
        EXPECT_EQ(f.script(), before);
    }
}

// Only a same-type clash is a duplicate, so Display can take the name of Menu Main with no
// message.
TEST(DisplayDialog, MayShareItsNameWithANodeOfAnotherType) {
    Fixture f;
    auto* display = f.add<CDisplayNode>(u"Hello");
    f.add<CMenuNode>(u"Main");
    DisplayDialog dialog(f.env, f.doc->rootFrame(), *display);
    dialog.nameEdit()->setText("Main");
    dialog.okButton()->click();
    EXPECT_TRUE(f.shower.shown.empty());
    EXPECT_NE(f.doc->findNode(f.doc->rootFrame(), u"Main", NodeType::Display), nullptr);
}

TEST(DisplayDialog, CancelLeavesTheScriptByteIdentical) {
    Fixture f;
    f.doc->settings.promptLanguage = u"Chs";
    auto* display = f.add<CDisplayNode>(u"Hello");
    // Passing the charset makes setRow count these characters, so the before-script holds them.
    display->text.setRow(0, u"\u4F60\u597D", &f.doc->charset());
    const std::string before = f.script();
    DisplayDialog dialog(f.env, f.doc->rootFrame(), *display);
    dialog.show();
    dialog.nameEdit()->setText("Other");
    // Sent as key events, since these characters have no key on the keyboard.
    typeText(dialog.textEditor()->rowEdit(1), QString::fromUtf16(u"\u5929\u5730"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(f.script(), before);
}

// The first character after Caf is below code 256 and passes; the last is above 255 and triggers
// the message.
TEST(DisplayDialog, WesternPromptRefusesCharactersAboveCode255) {
    Fixture f;
    auto* display = f.add<CDisplayNode>(u"Hello");
    const std::string before = f.script();
    DisplayDialog dialog(f.env, f.doc->rootFrame(), *display);
    dialog.show();
    dialog.textEditor()->rowEdit(2)->setText(QString::fromUtf16(u"Caf\u00e9 \u4E2D"));
    dialog.okButton()->click();
    EXPECT_EQ(f.shower.lastId(), msg::kNonWestern);
    // Focus goes to the offending row, row 2, not to the name.
    EXPECT_EQ(dialog.focusWidget(), dialog.textEditor()->rowEdit(2));
    EXPECT_EQ(f.script(), before);
}

TEST(DisplayDialog, DoubleBytePromptUsesTheLanguageFontAndCountsCharacters) {
    Fixture f;
    f.doc->settings.promptLanguage = u"Cht";
    std::u16string asked;
    // The font hook records which language it was asked for and returns a fixed family.
    f.env.promptFont = [&](std::u16string_view code) {
        asked = code;
        return QString("AR PL UMing TW");
    };
    auto* display = f.add<CDisplayNode>(u"Hello");
    display->text.setRow(0, u"\u4F60\u597D", &f.doc->charset());
    DisplayDialog dialog(f.env, f.doc->rootFrame(), *display);
    EXPECT_EQ(asked, u"Cht");
    EXPECT_EQ(dialog.textEditor()->rowEdit(0)->font().family(), "AR PL UMing TW");

    // The only use of U+4F60 goes away; U+5929 comes in twice.
    dialog.textEditor()->rowEdit(0)->setText(QString::fromUtf16(u"\u597D\u5929\u5929"));
    dialog.okButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The old row held the two characters once each, and the new row holds three. The first
    // character is gone, the second still counts 1, and the new one counts 2, for a set of 2.
    EXPECT_FALSE(f.doc->charset().contains(u'\u4F60'));
    EXPECT_EQ(f.doc->charset().countOf(u'\u5929'), 2);
    EXPECT_EQ(f.doc->charset().countOf(u'\u597D'), 1);
    EXPECT_EQ(f.doc->charset().size(), 2u);
}

// With 255 distinct characters in use, characters already in the set can still be typed. A new one
// shows the message, and the row keeps its text.
TEST(DisplayDialog, TheTwoHundredFiftySixthDistinctCharacterShowsMessage330) {
    Fixture f;
    f.doc->settings.promptLanguage = u"Chs";
    // 255 distinct characters used by another node's rows.
    auto* full = f.add<CDisplayNode>(u"Full");
    // Twenty characters per row over eight rows gives 160, starting at 0x4E00. The Chs screen
    // shows only three of those rows.
    for (int row = 0, ch = 0x4E00; row < 8 && ch < 0x4E00 + 255; ++row) {
        std::u16string text;
        for (int i = 0; i < 20 && ch < 0x4E00 + 255; ++i) text += char16_t(ch++);
        // Rows past the geometry still count: the set is what the model holds.
        full->text.setRow(std::size_t(row), text, &f.doc->charset());
    }
    // The loop adds codes from 0x5000 + 160 up to 0x5000 + 254, 95 of them, bringing the size to
    // 255.
    while (f.doc->charset().size() < 255)
        f.doc->charset().addCharacter(char16_t(0x5000 + f.doc->charset().size()), 1);
    ASSERT_EQ(f.doc->charset().size(), 255u);
    auto* display = f.add<CDisplayNode>(u"Hello");

    DisplayDialog dialog(f.env, f.doc->rootFrame(), *display);
    dialog.show();
    QLineEdit* row = dialog.textEditor()->rowEdit(0);
    // Characters already in the set fit; a new one does not.
    typeText(row, QString::fromUtf16(u"\u4E00\u4E01"));
    EXPECT_TRUE(f.shower.shown.empty());
    // 0x9F99 lies beyond both filled ranges, so it would be the 256th distinct character.
    typeText(row, QString::fromUtf16(u"\u9F99"));
    EXPECT_EQ(f.shower.lastId(), msg::kCharsetFull);
    EXPECT_EQ(row->text(), QString::fromUtf16(u"\u4E00\u4E01"));
    dialog.okButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.doc->charset().size(), 255u);
    // 0x4E00 is now used by Full and by Hello, so its count is 2 while the set size stays 255.
    EXPECT_EQ(f.doc->charset().countOf(u'\u4E00'), 2);
}

TEST(MenuDialog, ShowsTheKeysAndOkWritesTheirTargets) {
    Fixture f;
    auto* menu = f.add<CMenuNode>(u"Main");
    menu->refreshKeyTable();
    f.add<CDisplayNode>(u"Help");
    f.add<CInputNode>(u"Scan");
    menu->keys[1].link.setTarget(NodeType::Display, u"Help");
    // Key 1 gets Help before the flags are updated, so it opens checked with Help selected.
    menu->updateEnabledFlags();

    MenuDialog dialog(f.env, f.doc->rootFrame(), *menu);
    dialog.show();
    EXPECT_FALSE(dialog.enabledBox(0)->isChecked());
    EXPECT_FALSE(dialog.keyChoice(0)->isEnabled());
    EXPECT_TRUE(dialog.enabledBox(1)->isChecked());
    EXPECT_EQ(dialog.keyChoice(1)->targetName(), u"Help");

    dialog.enabledBox(0)->click();
    dialog.keyChoice(0)->select(NodeType::Input, u"Scan");
    dialog.enabledBox(1)->click();  // F2 off again: it points at the menu
    dialog.enabledBox(7)->click();  // F8 on without a target stays on the menu
    dialog.textEditor()->rowEdit(0)->setText("1 Scan");
    dialog.nameEdit()->setText("Start");
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(menu->keys[0].enabled);
    EXPECT_FALSE(menu->keys[1].enabled);
    EXPECT_FALSE(menu->keys[7].enabled);
    const std::string record = recordOf(f.script(), "Menu \"App.Start\"");
    EXPECT_NE(record.find("Source(DISPLAYLITERAL \"1 Scan\", NOLITERAL"), std::string::npos)
        << record;
    // Eight branch targets are written. Only key 0 leads elsewhere; the other seven fall back to
    // the menu itself under its new name, Start.
    EXPECT_NE(record.find("Branch( Input \"App.Scan\",  Menu \"App.Start\",  Menu \"App.Start\",  "
                          "Menu \"App.Start\",  Menu \"App.Start\",  Menu \"App.Start\",  Menu "
                          "\"App.Start\",  Menu \"App.Start\")))"),
              std::string::npos)
        << record;
}

TEST(MenuDialog, CancelLeavesTheScriptByteIdentical) {
    Fixture f;
    auto* menu = f.add<CMenuNode>(u"Main");
    menu->refreshKeyTable();
    f.add<CDisplayNode>(u"Help");
    const std::string before = f.script();
    MenuDialog dialog(f.env, f.doc->rootFrame(), *menu);
    dialog.show();
    dialog.enabledBox(2)->click();
    dialog.keyChoice(2)->select(NodeType::Display, u"Help");
    // Cancel is clicked here, while the Display test leaves with Escape; both must leave the bytes
    // as they were.
    dialog.cancelButton()->click();
    EXPECT_EQ(f.script(), before);
}

// makeNodeDialog picks the dialog class from the node's type.
TEST(Properties, OpensTheDialogOfEachNodeType) {
    Fixture f;
    auto* display = f.add<CDisplayNode>(u"Hello");
    auto* menu = f.add<CMenuNode>(u"Main");
    EXPECT_NE(
        dynamic_cast<DisplayDialog*>(makeNodeDialog(f.env, f.doc->rootFrame(), *display).get()),
        nullptr);
    EXPECT_NE(dynamic_cast<MenuDialog*>(makeNodeDialog(f.env, f.doc->rootFrame(), *menu).get()),
              nullptr);
}

}  // namespace
}  // namespace tarvo::ui
