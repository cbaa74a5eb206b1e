// Frame, Subroutine, Start, Exit and Call dialogs: renames through the
// application, the Start target, the called subroutine and its callers.
#include "container_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dialog_test_support.h"
#include "form_widgets.h"
#include "properties.h"
#include "property_dialog.h"

namespace tarvo::ui {
namespace {

using namespace testing;

/// App with a child frame Orders, a subroutine Check created in App and a
/// Call node Run in App that calls it.
struct CallFixture : Fixture {
    CFrameNode* orders;
    CSubroutineNode* check;
    CCallNode* run;
    CallFixture() {
        orders = static_cast<CFrameNode*>(
            doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
        check = doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Check"));
        run = add<CCallNode>(u"Run");
        run->subroutine.setTarget(NodeType::Subroutine, u"Check");
        add<CDisplayNode>(u"Done");
    }
};

TEST(StartDialog, ShowsTheContainerNameAndSetsTheFirstNode) {
    CallFixture f;
    StartDialog dialog(f.env, f.doc->rootFrame());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Start");
    EXPECT_EQ(dialog.nameEdit()->text(), "App");
    EXPECT_TRUE(dialog.nameEdit()->isReadOnly());
    QStringList listed;
    for (int i = 0; i < dialog.startChoice()->count(); ++i)
        listed << dialog.startChoice()->itemText(i);
    EXPECT_EQ(listed, QStringList({"", "Run (Call)", "Done (Display)", "Orders (Frame)"}))
        << "key order: by type name, then name";
    dialog.startChoice()->select(NodeType::Frame, u"Orders");
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(linesWith(f.script(), "/* Entry \"App\"").size(), 1u);
    EXPECT_TRUE(f.doc->rootFrame().entry().next.names(NodeType::Frame, u"Orders"));
}

TEST(StartDialog, OfASubroutineOffersItsReturn) {
    CallFixture f;
    StartDialog dialog(f.env, *f.check);
    EXPECT_TRUE(dialog.startChoice()->select(NodeType::Return, u"Check"));
}

TEST(ContainerDialog, RenamesFramesAndSubroutinesWithTheirReferences) {
    CallFixture f;
    {
        ContainerDialog dialog(f.env, f.doc->rootFrame(), *f.orders);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Frame Properties");
        EXPECT_EQ(dialog.nameEdit()->text(), "Orders");
        dialog.nameEdit()->setText("Sales");
        dialog.descriptionEdit()->setPlainText("Takes orders");
        dialog.okButton()->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        ContainerDialog dialog(f.env, *f.check, *f.check);
        EXPECT_EQ(dialog.windowTitle(), "Subroutine Properties");
        dialog.nameEdit()->setText("Verify");
        dialog.okButton()->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    const std::string script = f.script();
    EXPECT_EQ(linesWith(script, "Frame \"App.Sales\"").size(), 1u) << script;
    EXPECT_EQ(linesWith(script, "Description(\"Takes orders\")").size(), 1u);
    EXPECT_EQ(linesWith(script, "Subroutine \"Verify\"(").size(), 1u);
    EXPECT_EQ(linesWith(script, "Branch( Subroutine \"Verify\",").size(), 1u)
        << "the Call follows the renamed subroutine\n"
        << recordOf(script, "Call \"App.Run\"");
}

TEST(ContainerDialog, RefusesInvalidAndTakenNames) {
    struct Case {
        const char* what;
        bool subroutine;
        const char16_t* name;
        MessageId message;
    };
    const Case cases[] = {
        {"frame with a comma", false, u"A,B", msg::kInvalidName},
        {"subroutine with a parenthesis", true, u"Check(1)", msg::kInvalidName},
        {"subroutine taken", true, u"Other", msg::kDuplicateName},
        {"frame taken", false, u"Stock", msg::kDuplicateName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallFixture f;
        f.doc->addSubroutine(f.doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Other"));
        f.doc->addNode(f.doc->rootFrame(), std::make_unique<CFrameNode>(u"Stock"), false);
        const std::string before = f.script();
        CContainerNode& target = c.subroutine ? static_cast<CContainerNode&>(*f.check) : *f.orders;
        CContainerNode& holder = c.subroutine ? target : f.doc->rootFrame();
        ContainerDialog dialog(f.env, holder, target);
        dialog.show();
        dialog.nameEdit()->setText(toQString(c.name));
        dialog.okButton()->click();
        EXPECT_EQ(f.shower.lastId(), c.message);
        EXPECT_EQ(dialog.focusWidget(), dialog.nameEdit());
        EXPECT_EQ(f.script(), before);
    }
}

// A description the script's code page cannot store is refused at OK on its
// field, for a node and for a container alike; the euro sign fits.
TEST(NodeDialogs, ADescriptionTheScriptCannotStoreIsRefusedOnItsField) {
    struct Case {
        const char* what;
        const char16_t* description;
        MessageId message;
    };
    const Case cases[] = {
        {"Chinese", u"\u4E2D\u6587", msg::kNonWestern},
        {"a C1 control", u"a\u0080b", msg::kNonWestern},
        {"euro sign", u"5 \u20AC", {}},
    };
    for (const Case& c : cases) {
        for (bool container : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (container ? " (frame)" : " (call)"));
            CallFixture f;
            const std::string before = f.script();
            std::unique_ptr<NodeDialog> dialog;
            if (container)
                dialog = std::make_unique<ContainerDialog>(f.env, f.doc->rootFrame(), *f.orders);
            else
                dialog = std::make_unique<CallDialog>(f.env, f.doc->rootFrame(), *f.run);
            dialog->show();
            dialog->descriptionEdit()->setStoredText(c.description);
            dialog->okButton()->click();
            if (c.message == MessageId{})
                EXPECT_TRUE(f.shower.shown.empty());
            else
                EXPECT_EQ(f.shower.lastId(), c.message);
            if (c.message != MessageId{}) {
                EXPECT_EQ(dialog->result(), QDialog::Rejected);
                EXPECT_EQ(dialog->focusWidget(), dialog->descriptionEdit());
                EXPECT_EQ(f.script(), before);
            } else {
                EXPECT_EQ(dialog->result(), QDialog::Accepted);
                const CNodeBase& node =
                    container ? static_cast<const CNodeBase&>(*f.orders) : *f.run;
                EXPECT_EQ(node.description(), c.description);
            }
        }
    }
}

TEST(CallDialog, ListsTheSubroutinesAndKeepsTheCallersUpToDate) {
    CallFixture f;
    auto* other =
        f.doc->addSubroutine(f.doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Audit"));
    CallDialog dialog(f.env, f.doc->rootFrame(), *f.run);
    dialog.show();
    QStringList listed;
    for (int i = 0; i < dialog.subroutineChoice()->count(); ++i)
        listed << dialog.subroutineChoice()->itemText(i);
    EXPECT_EQ(listed, QStringList({"[ No Subroutine ]", "Audit", "Check"}));
    EXPECT_EQ(dialog.subroutineChoice()->currentText(), "Check");

    dialog.subroutineChoice()->setCurrentText("Audit");
    dialog.nextChoice()->select(NodeType::Display, u"Done");
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(f.doc->callersOf(f.check->name()).empty());
    ASSERT_EQ(f.doc->callersOf(other->name()).size(), 1u);
    EXPECT_EQ(f.doc->callersOf(other->name()).front(), f.run);
    EXPECT_EQ(
        linesWith(f.script(), "Branch( Subroutine \"Audit\",  Display \"App.Done\" ) ),").size(),
        1u)
        << recordOf(f.script(), "Call \"App.Run\"");
}

TEST(CallDialog, NoSubroutineEmptiesTheCall) {
    CallFixture f;
    CallDialog dialog(f.env, f.doc->rootFrame(), *f.run);
    dialog.subroutineChoice()->setCurrentIndex(0);
    dialog.okButton()->click();
    EXPECT_TRUE(f.run->subroutine.isEmpty());
    EXPECT_TRUE(f.doc->callersOf(f.check->name()).empty());
}

TEST(ExitDialog, ShowsWhereTheFlowGoesOnAndRenames) {
    CallFixture f;
    auto* exit = f.add<CExitNode>(u"Out", f.orders);
    exit->target.setTarget(NodeType::Display, u"Done");
    ExitDialog dialog(f.env, *f.orders, *exit);
    dialog.show();
    EXPECT_EQ(dialog.targetLabel()->text(), "Done (Display)");
    dialog.nameEdit()->setText("Leave");
    dialog.okButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NE(f.doc->findNode(*f.orders, u"Leave", NodeType::Exit), nullptr);
}

}  // namespace
}  // namespace tarvo::ui
