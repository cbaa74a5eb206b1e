// The keyboard in every property dialog: where the focus starts, typing
// over the name and Enter, Ctrl+Tab through the pages, tab mnemonics.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "declaration_creation.h"
#include "dialog_test_support.h"
#include "form_widgets.h"
#include "input_dialog.h"
#include "properties.h"
#include "property_dialog.h"
#include "tarvo/model/node_key.h"

namespace tarvo::ui {
namespace {

using namespace testing;

/// A dialog of each kind, with what it names the object it edits.
struct DialogCase {
    std::string what;
    std::unique_ptr<PropertyDialog> dialog;
    // A null QString and an empty one are different here: create dialogs pass an empty name that
    // can be edited, and only the default register passes a null one.
    QString name;  // the text the first field shows; null: the name is greyed
};

// The function adds a frame "Orders" under the root and one node of each listed kind, and builds a
// dialog for each node through makeNodeDialog. It then adds a create dialog for each of the four
// declaration kinds and one for the default register "System Date". All the dialogs exist before
// any of them is shown.
std::vector<DialogCase> everyKindOfDialog(Fixture& f) {
    auto* orders = static_cast<CFrameNode*>(
        f.doc->addNode(f.doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
    std::vector<DialogCase> cases;
    for (CNodeBase* node : std::initializer_list<CNodeBase*>{
             f.add<CCallNode>(u"Call1"), f.add<CCopyNode>(u"Copy1"),
             f.add<CDisplayNode>(u"Display1"), f.add<CInputNode>(u"Input1"),
             f.add<CMathNode>(u"Math1"), f.add<CMenuNode>(u"Menu1"), f.add<CModifyNode>(u"Modify1"),
             f.add<COutputNode>(u"Output1"), f.add<CVerifyNode>(u"Verify1"), orders})
        cases.push_back({narrowLatin1(typeName(node->type())),
                         makeNodeDialog(f.env, f.doc->rootFrame(), *node),
                         toQString(node->name())});
    for (NodeType t : {NodeType::File, NodeType::Register, NodeType::Field, NodeType::Template})
        cases.push_back({"Create " + narrowLatin1(typeName(t)),
                         makeCreateDeclarationDialog(f.env, t), QString("")});
    cases.push_back(
        {"default Register",
         makeDeclarationDialog(f.env, *f.doc->findDeclaration(NodeType::Register, u"System Date")),
         QString()});
    return cases;
}

TEST(DialogKeyboard, EveryDialogOpensOnItsNameWithTheTextSelected) {
    Fixture f;
    for (DialogCase& c : everyKindOfDialog(f)) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.dialog, nullptr);
        c.dialog->show();
        QWidget* focus = c.dialog->focusWidget();
        if (c.name.isNull()) {
            // Nothing but OK can be had: the greyed name passes the focus on.
            EXPECT_EQ(focus, c.dialog->okButton());
        } else {
            auto* edit = qobject_cast<QLineEdit*>(focus);
            ASSERT_NE(edit, nullptr) << (focus ? focus->metaObject()->className() : "no focus");
            EXPECT_EQ(edit->text(), c.name);
            // The whole name is selected, so the first keystroke replaces it rather than adding to
            // it.
            EXPECT_EQ(edit->selectedText(), c.name);
        }
        // Tab reaches the button row last.
        std::vector<QWidget*> chain;
        // The walk follows the focus chain from the dialog back round to itself and keeps only the
        // widgets that take focus with Tab. It needs at least two so that OK and Cancel can be
        // compared as the last pair.
        for (QWidget* w = c.dialog->nextInFocusChain(); w != c.dialog.get();
             w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
        ASSERT_GE(chain.size(), 2u);
        EXPECT_EQ(chain[chain.size() - 2], c.dialog->okButton());
        EXPECT_EQ(chain.back(), c.dialog->cancelButton());
        c.dialog->hide();
    }
}

TEST(DialogKeyboard, TypedNameAndEnterRenameTheNode) {
    Fixture f;
    auto* display = f.add<CDisplayNode>(u"Display1");
    auto dialog = makeNodeDialog(f.env, f.doc->rootFrame(), *display);
    dialog->show();
    QWidget* focus = dialog->focusWidget();
    ASSERT_NE(focus, nullptr);
    // The focused name starts out fully selected, so typing replaces "Display1" with "Greeting",
    // and Return accepts the dialog.
    QTest::keyClicks(focus, "Greeting");
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_TRUE(dialog->changed());
    EXPECT_EQ(display->name(), u"Greeting");

    // A new register's name typed straight away is the register's.
    auto create = makeCreateDeclarationDialog(f.env, NodeType::Register);
    create->show();
    ASSERT_NE(create->focusWidget(), nullptr);
    QTest::keyClicks(create->focusWidget(), "Total");
    QTest::keyClick(create->focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(create->changed());
    EXPECT_NE(f.doc->findDeclaration(NodeType::Register, u"Total"), nullptr);
    // An empty list of shown messages means that the name passed its checks without any refusal.
    EXPECT_TRUE(f.shower.shown.empty());
}

TEST(DialogKeyboard, CtrlTabTurnsThePagesFromAnyFieldAndEveryTabHasAMnemonic) {
    Fixture f;
    auto* input = f.add<CInputNode>(u"Input1");
    InputDialog dialog(f.env, f.doc->rootFrame(), *input);
    dialog.show();
    QApplication::setActiveWindow(&dialog);  // shortcuts reach the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTabWidget* tabs = dialog.tabs();
    ASSERT_EQ(tabs->count(), 4);
    QWidget* name = dialog.nameEdit();
    // The name edit lies outside the tab pages, so the page keys must work from a field that is
    // not inside the tab widget.
    ASSERT_EQ(dialog.focusWidget(), name);  // outside the pages
    // Ctrl+Tab moves forward and Ctrl+Shift+Tab moves back, and both wrap around. Going back from
    // page 0 reaches page 3 of four, and going forward from page 3 reaches page 0.
    struct Step {
        Qt::KeyboardModifiers keys;
        int page;
    } steps[] = {
        {Qt::ControlModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::ControlModifier | Qt::ShiftModifier, 3},  // round to the last
        {Qt::ControlModifier, 0},                      // and back to the first
    };
    for (const Step& s : steps) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab, s.keys);
        EXPECT_EQ(tabs->currentIndex(), s.page);
    }
    EXPECT_EQ(dialog.focusWidget(), name) << "turning a page leaves the focus where it was";

    // Alt and a tab's letter bring its page.
    for (int i = 0; i < tabs->count(); ++i) {
        const QString text = tabs->tabText(i);
        const qsizetype amp = text.indexOf(u'&');
        ASSERT_GE(amp, 0) << text.toStdString();
        const QChar letter = text[amp + 1].toUpper();
        tabs->setCurrentIndex((i + 1) % tabs->count());
        QTest::keyClick(dialog.focusWidget(), static_cast<Qt::Key>(letter.unicode()),
                        Qt::AltModifier);
        EXPECT_EQ(tabs->currentIndex(), i) << text.toStdString();
    }
}

}  // namespace
}  // namespace tarvo::ui
