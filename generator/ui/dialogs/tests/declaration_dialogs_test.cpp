// The declaration dialogs: titles, default declarations, OK with its checks
// and what the script says afterwards, Cancel leaving everything alone.
#include "declaration_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "dialog_test_support.h"
#include "form_widgets.h"

namespace tarvo::ui {
namespace {

using namespace testing;

TEST(DeclarationDialogs, TitleTellsCreateEditOrDefault) {
    Fixture f;
    auto* date = f.doc->findDeclaration(NodeType::Register, u"System Date");
    auto* file = f.doc->findDeclaration(NodeType::File, u"Default File");
    f.doc->addRegister(std::make_unique<CRegisterDecl>(u"Total"));
    auto* total = f.doc->findDeclaration(NodeType::Register, u"Total");

    EXPECT_EQ(SimpleDeclarationDialog(f.env, NodeType::Register, nullptr).windowTitle(),
              "Create Register");
    EXPECT_EQ(SimpleDeclarationDialog(f.env, NodeType::Register, total).windowTitle(),
              "Edit Register");
    EXPECT_EQ(SimpleDeclarationDialog(f.env, NodeType::Register, date).windowTitle(),
              "Register [Default]");
    EXPECT_EQ(SimpleDeclarationDialog(f.env, NodeType::File, nullptr).windowTitle(), "Create File");
    EXPECT_EQ(SimpleDeclarationDialog(f.env, NodeType::File, file).windowTitle(), "File [Default]");
    EXPECT_EQ(FieldDialog(f.env, nullptr).windowTitle(), "Create Field");
    auto* sep = static_cast<CFieldDecl*>(f.doc->findDeclaration(NodeType::Field, u"Separator"));
    EXPECT_EQ(FieldDialog(f.env, sep).windowTitle(), "Edit Field")
        << "default fields carry no default mark";
    auto* dateTmpl = static_cast<CTemplateDecl*>(
        f.doc->findDeclaration(NodeType::Template, u"System Date Template"));
    EXPECT_EQ(TemplateDialog(f.env, nullptr).windowTitle(), "Create Template");
    EXPECT_EQ(TemplateDialog(f.env, dateTmpl).windowTitle(), "Template [Default]");
}

// The copy of the script taken before opening shows that accepting a default declaration writes
// nothing at all.
TEST(DeclarationDialogs, DefaultRegisterKeepsItsNameAndCannotBeCancelled) {
    Fixture f;
    const std::string before = f.script();
    auto* date = f.doc->findDeclaration(NodeType::Register, u"System Date");
    SimpleDeclarationDialog dialog(f.env, NodeType::Register, date);
    // The dialog is shown so that the key clicks reach it and isVisible can tell whether Escape
    // closed it.
    dialog.show();
    EXPECT_EQ(dialog.nameEdit()->text(), "System Date");
    EXPECT_FALSE(dialog.nameEdit()->isEnabled());
    EXPECT_FALSE(dialog.cancelButton()->isEnabled());
    // Escape would normally reject a QDialog, but here Cancel is disabled, so the dialog must
    // ignore the key.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "Esc must not cancel a default declaration";
    // Return activates OK, the only button left enabled. Because the name is greyed, accepting
    // leaves the script as it was.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.script(), before);
}

// The fixture's "System Time Template" holds five fields with "Hours" first. The test checks only
// the count and the first entry before looking at the controls.
TEST(DeclarationDialogs, DefaultTemplateGreysEveryListControl) {
    Fixture f;
    auto* tmpl = static_cast<CTemplateDecl*>(
        f.doc->findDeclaration(NodeType::Template, u"System Time Template"));
    TemplateDialog dialog(f.env, tmpl);
    EXPECT_EQ(dialog.templateList()->count(), 5);
    EXPECT_EQ(dialog.templateList()->item(0)->text(), "Hours");
    // Every editing control, Cancel included, must be greyed. The failure message prints the
    // widget's class and its text property so that a failing button can be told apart from the
    // others.
    for (QWidget* w : std::initializer_list<QWidget*>{
             dialog.nameEdit(), dialog.availableList(), dialog.templateList(), dialog.addButton(),
             dialog.removeButton(), dialog.upButton(), dialog.downButton(), dialog.newFieldButton(),
             dialog.editFieldButton(), dialog.cancelButton()})
        EXPECT_FALSE(w->isEnabled())
            << w->metaObject()->className() << " " << w->property("text").toString().toStdString();
    EXPECT_TRUE(dialog.okButton()->isEnabled());
}

// Each case starts from a fresh Fixture and edits the existing field "Separator". An accepted case
// reshapes or renames that field, and a refused case must leave the script unchanged.
TEST(FieldDialog, OkStoresTheFieldOrRefusesWithMessageAndFocus) {
    struct Case {
        const char* what;
        const char16_t* name;
        bool variable;
        const char* length;
        const char16_t* delimiter;
        MessageId refusal;  // 0: accepted
        bool focusName;     // else the delimiter
        const char* field;  // expected FIELD line when accepted
    };
    // Fixed length "4" is written as ".4". A variable field is written with length 0 followed by
    // the delimiter's code: a comma gives ".0.44" and a semicolon ".0.59", and the "1" typed as
    // length is dropped. A full stop, blanks only, an empty name or a character above 255 gives
    // kInvalidName. The field name "Year" gives kDuplicateName, and a CJK delimiter gives
    // kNonWestern with the focus on the delimiter.
    const Case cases[] = {
        {"fixed length", u"Sep", false, "4", u"", {}, false, "FIELD \"Sep\".4,"},
        {"variable with a comma", u"Sep", true, "", u",", {}, false, "FIELD \"Sep\".0.44,"},
        {"variable with a semicolon",
         u"Separator",
         true,
         "1",
         u";",
         {},
         false,
         "FIELD \"Separator\".0.59,"},
        {"a full stop in the name", u"Sep.1", false, "1", u"", msg::kInvalidName, true, ""},
        {"spaces only", u"   ", false, "1", u"", msg::kInvalidName, true, ""},
        {"empty name", u"", false, "1", u"", msg::kInvalidName, true, ""},
        {"a name above code 255", u"Sep\u4E2D", false, "1", u"", msg::kInvalidName, true, ""},
        {"the name of another field", u"Year", false, "1", u"", msg::kDuplicateName, true, ""},
        {"a Chinese delimiter", u"Sep", true, "", u"\u4E2D", msg::kNonWestern, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        const std::string before = f.script();
        auto* sep = static_cast<CFieldDecl*>(f.doc->findDeclaration(NodeType::Field, u"Separator"));
        FieldDialog dialog(f.env, sep);
        dialog.show();
        // Before anything is typed, the dialog must show Separator's current name and length.
        EXPECT_EQ(dialog.nameEdit()->text(), "Separator");
        EXPECT_EQ(dialog.lengthEdit()->text(), "1");
        dialog.nameEdit()->setText(toQString(c.name));
        // click() toggles the box the way a user would, so anything the dialog ties to the click
        // runs. The delimiter edit stays greyed while the field has a fixed length.
        if (c.variable) dialog.variableBox()->click();
        dialog.lengthEdit()->setText(c.length);
        dialog.delimiterEdit()->setText(toQString(c.delimiter));
        QTest::keyClick(&dialog, Qt::Key_Return);
        // A value-initialised MessageId marks a case that must be accepted.
        if (c.refusal == MessageId{}) {
            EXPECT_TRUE(f.shower.shown.empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            const std::string script = f.script();
            // The first script line naming the field must be its indented FIELD record, character
            // for character.
            EXPECT_EQ(linesWith(script, "FIELD \"" + narrowLatin1(c.name) + "\"").at(0),
                      std::string("    ") + c.field);
            // The templates that used the field follow its new name.
            EXPECT_EQ(linesWith(script, "        \"" + narrowLatin1(c.name) + "\"").size(), 4u);
        } else {
            // A refusal shows the given message, keeps the dialog open, moves the focus to the
            // edit at fault and writes nothing to the script.
            EXPECT_EQ(f.shower.lastId(), c.refusal);
            EXPECT_TRUE(dialog.isVisible());
            QWidget* expected =
                c.focusName ? static_cast<QWidget*>(dialog.nameEdit()) : dialog.delimiterEdit();
            EXPECT_EQ(dialog.focusWidget(), expected);
            EXPECT_EQ(f.script(), before);
        }
    }
}

TEST(FieldDialog, LengthTakesDigitsOnly) {
    Fixture f;
    FieldDialog dialog(f.env, nullptr);
    dialog.show();
    dialog.lengthEdit()->clear();
    // keyClicks types each character separately. The length edit drops the letter, the minus sign
    // and the space, so "1a2-3 " leaves "123".
    QTest::keyClicks(dialog.lengthEdit(), "1a2-3 ");
    EXPECT_EQ(dialog.lengthEdit()->text(), "123");
    EXPECT_EQ(dialog.delimiterEdit()->maxLength(), 1);
    EXPECT_FALSE(dialog.delimiterEdit()->isEnabled()) << "fixed length: no delimiter";
    // The name edit takes at most 22 characters.
    EXPECT_EQ(dialog.nameEdit()->maxLength(), 22);
}

// The cancelled dialog lives in its own block and reuses the name "Qty". If Cancel had added the
// field, the second OK would meet an existing field name.
TEST(FieldDialog, CreatesANewFieldAndCancelAddsNothing) {
    Fixture f;
    const std::string before = f.script();
    {
        FieldDialog dialog(f.env, nullptr);
        dialog.show();
        QTest::keyClicks(dialog.nameEdit(), "Qty");
        dialog.lengthEdit()->setText("5");
        dialog.cancelButton()->click();
        EXPECT_EQ(f.script(), before);
    }
    FieldDialog dialog(f.env, nullptr);
    dialog.show();
    QTest::keyClicks(dialog.nameEdit(), "Qty");
    dialog.lengthEdit()->setText("5");
    dialog.okButton()->click();
    // changed() reports that OK altered the document. The new field appears with its typed length
    // 5 as ".5,".
    EXPECT_TRUE(dialog.changed());
    EXPECT_EQ(linesWith(f.script(), "FIELD \"Qty\"").at(0), "    FIELD \"Qty\".5,");
}

// Each case adds the file "Orders" and the register "Total" to a fresh fixture, and editExisting
// picks one of them according to the case's type.
TEST(SimpleDeclarationDialog, CreatesAndRenamesWithTheNameChecks) {
    struct Case {
        const char* what;
        NodeType type;
        bool editExisting;  // edit "Orders" (file) / "Total" (register), else create
        const char16_t* name;
        MessageId refusal;
        const char* line;
    };
    // Names are checked only within one kind. A register may take the file name "Orders", while
    // "System Time" clashes with a register and renaming "Orders" to "Default File" clashes with a
    // file. A new or renamed register is written with ".128" although the test gives no such
    // value.
    const Case cases[] = {
        {"new file", NodeType::File, false, u"Stock", {}, "FILE \"Stock\","},
        {"renamed file", NodeType::File, true, u"Sales", {}, "FILE \"Sales\","},
        {"new register", NodeType::Register, false, u"Count", {}, "REG \"Count\".128,"},
        {"renamed register", NodeType::Register, true, u"Sum", {}, "REG \"Sum\".128,"},
        {"a register name taken", NodeType::Register, false, u"System Time", msg::kDuplicateName,
         ""},
        {"a file name taken", NodeType::File, true, u"Default File", msg::kDuplicateName, ""},
        {"a register may share a file's name",
         NodeType::Register,
         false,
         u"Orders",
         {},
         "REG \"Orders\".128,"},
        {"a slash", NodeType::File, false, u"a/b", msg::kInvalidName, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.doc->addFile(std::make_unique<CFileDecl>(u"Orders"));
        f.doc->addRegister(std::make_unique<CRegisterDecl>(u"Total"));
        const std::string before = f.script();
        CNodeBase* existing = nullptr;
        if (c.editExisting)
            existing =
                f.doc->findDeclaration(c.type, c.type == NodeType::File ? u"Orders" : u"Total");
        SimpleDeclarationDialog dialog(f.env, c.type, existing);
        dialog.show();
        dialog.nameEdit()->setText(toQString(c.name));
        // Key_Enter from the keypad, sent to the name edit, must accept just as Return does on the
        // dialog.
        QTest::keyClick(dialog.nameEdit(), Qt::Key_Enter);
        if (c.refusal == MessageId{}) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            // The new or renamed declaration must appear on exactly one script line.
            EXPECT_EQ(linesWith(f.script(), c.line).size(), 1u);
        } else {
            EXPECT_EQ(f.shower.lastId(), c.refusal);
            EXPECT_EQ(dialog.focusWidget(), dialog.nameEdit());
            EXPECT_EQ(f.script(), before);
        }
    }
}

TEST(TemplateDialog, BuildsTheFieldOrderWithAddRemoveUpDown) {
    Fixture f;
    TemplateDialog dialog(f.env, nullptr);
    dialog.show();
    QTest::keyClicks(dialog.nameEdit(), "Stamp");
    // The helper selects the one exact match in the available list and presses Add. The field just
    // added becomes the current row of the template list, which is why the later Remove takes Day.
    auto choose = [&](const char* field) {
        auto found = dialog.availableList()->findItems(field, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog.availableList()->setCurrentItem(found.front());
        dialog.addButton()->click();
    };
    choose("Hours");
    choose("Separator");
    choose("Minutes");
    choose("Day");
    dialog.removeButton()->click();  // Day goes again
    // Moving row 0 down turns Hours, Separator, Minutes into Separator, Hours, Minutes. The
    // selection follows the moved field to row 1.
    dialog.templateList()->setCurrentRow(0);
    dialog.downButton()->click();  // Separator, Hours, Minutes
    EXPECT_EQ(dialog.templateList()->currentRow(), 1) << "the moved field stays selected";
    // Row 2 is the last row, so Down is greyed. Up then swaps Minutes with Hours.
    dialog.templateList()->setCurrentRow(2);
    EXPECT_FALSE(dialog.downButton()->isEnabled()) << "the last field cannot go down";
    dialog.upButton()->click();  // Separator, Minutes, Hours
    dialog.templateList()->setCurrentRow(0);
    EXPECT_FALSE(dialog.upButton()->isEnabled()) << "the first field cannot go up";
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // recordOf returns the whole TEMPLATE record. The field lines follow the final order, and the
    // last one closes with " ),".
    EXPECT_EQ(recordOf(f.script(), "TEMPLATE \"Stamp\""),
              "    TEMPLATE \"Stamp\" (\n"
              "        \"Separator\",\n"
              "        \"Minutes\",\n"
              "        \"Hours\" ),");
}

// "Line" holds Year and Separator, so its dialog is titled Edit. The field dialogs opened from New
// and Edit are answered through answerNextDialog, without a user.
TEST(TemplateDialog, NewAndEditMakeAndRenameFieldsOnTheSpot) {
    Fixture f;
    f.doc->addTemplate(std::make_unique<CTemplateDecl>(u"Line"));
    auto* line = static_cast<CTemplateDecl*>(f.doc->findDeclaration(NodeType::Template, u"Line"));
    line->fields = {u"Year", u"Separator"};
    TemplateDialog dialog(f.env, line);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Edit Template");

    answerNextDialog<FieldDialog>([](FieldDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Create Field");
        d.nameEdit()->setText("Qty");
        d.lengthEdit()->setText("6");
        d.okButton()->click();
    });
    // New creates Qty with length 6 and makes it the current item of the available list.
    dialog.newFieldButton()->click();
    ASSERT_NE(dialog.availableList()->currentItem(), nullptr);
    EXPECT_EQ(dialog.availableList()->currentItem()->text(), "Qty") << "the new field is selected";
    // With Separator, in row 1, current, Add puts Qty after it in row 2.
    dialog.templateList()->setCurrentRow(1);
    dialog.addButton()->click();  // Year, Separator, Qty

    // Renaming Separator from here renames it in the list being edited.
    dialog.availableList()->setCurrentItem(
        dialog.availableList()->findItems("Separator", Qt::MatchExactly).front());
    answerNextDialog<FieldDialog>([](FieldDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Field");
        d.nameEdit()->setText("Dash");
        d.okButton()->click();
    });
    // Edit opens the field dialog on the available list's current item. Renaming Separator to Dash
    // there changes row 1 of the template list at once.
    dialog.editFieldButton()->click();
    EXPECT_EQ(dialog.templateList()->item(1)->text(), "Dash");

    dialog.okButton()->click();
    const std::string script = f.script();
    EXPECT_EQ(recordOf(script, "TEMPLATE \"Line\""),
              "    TEMPLATE \"Line\" (\n"
              "        \"Year\",\n"
              "        \"Dash\",\n"
              "        \"Qty\" ),");
    // Qty's FIELD record with length 6 shows that New stored the field in the document, not only
    // in the dialog.
    EXPECT_EQ(linesWith(script, "FIELD \"Qty\"").at(0), "    FIELD \"Qty\".6,");
}

// The first dialog both adds a field and changes the name before Escape, and the rejected dialog
// must leave the script unchanged. The second dialog takes the default template's name, so OK is
// refused even though a field was added.
TEST(TemplateDialog, CancelLeavesTheTemplateAndARefusedNameFocusesTheName) {
    Fixture f;
    f.doc->addTemplate(std::make_unique<CTemplateDecl>(u"Line"));
    auto* line = static_cast<CTemplateDecl*>(f.doc->findDeclaration(NodeType::Template, u"Line"));
    line->fields = {u"Year"};
    const std::string before = f.script();
    {
        TemplateDialog dialog(f.env, line);
        dialog.show();
        dialog.addButton()->click();
        dialog.nameEdit()->setText("Other");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(f.script(), before);
    }
    TemplateDialog dialog(f.env, line);
    dialog.show();
    dialog.addButton()->click();
    dialog.nameEdit()->setText("System Date Template");
    dialog.okButton()->click();
    EXPECT_EQ(f.shower.lastId(), msg::kDuplicateName);
    EXPECT_EQ(dialog.focusWidget(), dialog.nameEdit());
    EXPECT_EQ(f.script(), before);
}

}  // namespace
}  // namespace tarvo::ui
