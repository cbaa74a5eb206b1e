// Copy, Math, Modify and Verify dialogs: the operand pages, their checks and
// what the script says afterwards; declarations made on the spot.
#include "data_dialogs.h"
#include "declaration_creation.h"
#include "dialog_keyboard.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <map>

#include "declaration_dialogs.h"
#include "dialog_test_support.h"
#include "form_widgets.h"
#include "operand_editors.h"
#include "properties.h"

namespace tarvo::ui {
namespace {

using namespace testing;

struct DataFixture : Fixture {
    DataFixture() {
        doc->addFile(std::make_unique<CFileDecl>(u"Orders"));
        doc->addFile(std::make_unique<CFileDecl>(u"Stock"));
        doc->addRegister(std::make_unique<CRegisterDecl>(u"Qty"));
        doc->addRegister(std::make_unique<CRegisterDecl>(u"Total"));
        add<CDisplayNode>(u"Next");
        add<CDisplayNode>(u"Fail");
    }
    std::string record(const std::string& header) const { return recordOf(script(), header); }
};

/// Sets a source page: kind 0 constant, 1 register, 2 file (whole or record).
void setSource(SourceOperandEditor* e, SourceKind kind, const char16_t* name, bool record = false) {
    e->kindChoice()->setCurrentIndex(e->kindChoice()->findData(int(kind)));
    if (kind == SourceKind::Literal) e->constantEdit()->setText(toQString(name));
    if (kind == SourceKind::Register) e->registerEditor()->registerChoice()->select(name);
    if (kind == SourceKind::File) {
        e->fileEditor()->fileChoice()->select(name);
        e->fileEditor()->recordBox()->setChecked(record);
    }
}

void setDestination(DestinationOperandEditor* e, DestinationKind kind, const char16_t* name,
                    bool record = false, int writeType = 0) {
    e->kindChoice()->setCurrentIndex(int(kind));
    if (kind == DestinationKind::Register) {
        e->registerEditor()->registerChoice()->select(name);
        e->registerWriteChoice()->setCurrentIndex(writeType);
    } else {
        e->fileEditor()->fileChoice()->select(name);
        e->fileEditor()->recordBox()->setChecked(record);
        e->fileEditor()->writeTypeChoice()->setCurrentIndex(writeType);
    }
}

TEST(CopyDialog, OkWritesTheOperandsOrRefusesWithTheCopyChecks) {
    struct Case {
        const char* what;
        SourceKind from;
        const char16_t* fromName;
        bool fromRecord;
        DestinationKind to;
        const char16_t* toName;
        bool toRecord;
        int writeType;
        MessageId message;
        const char* source;       // expected Source section when accepted
        const char* destination;  // expected Destination section
    };
    const Case cases[] = {
        {"register to a file, appended",
         SourceKind::Register,
         u"Qty",
         false,
         DestinationKind::File,
         u"Orders",
         false,
         2,
         {},
         "Source(REG \"Qty\"),",
         "Destination(FILE \"Orders\", APPEND),"},
        {"constant to a register",
         SourceKind::Literal,
         u"42",
         false,
         DestinationKind::Register,
         u"Total",
         false,
         1,
         {},
         "Source(LITERAL \"42\"),",
         "Destination(REG \"Total\", OVERWRITE),"},
        {"whole file to another whole file",
         SourceKind::File,
         u"Orders",
         false,
         DestinationKind::File,
         u"Stock",
         false,
         1,
         {},
         "Source(FILE \"Orders\"),",
         "Destination(FILE \"Stock\", OVERWRITE),"},
        {"a file to itself", SourceKind::File, u"Orders", false, DestinationKind::File, u"Orders",
         false, 1, msg::kCopyFileToItself, "", ""},
        {"a whole file to one record", SourceKind::File, u"Orders", false, DestinationKind::File,
         u"Stock", true, 1, msg::kCopyMultipleToSingle, "", ""},
        {"a whole file to a register", SourceKind::File, u"Orders", false,
         DestinationKind::Register, u"Qty", false, 1, msg::kCopyMultipleToSingle, "", ""},
        {"a Chinese constant", SourceKind::Literal, u"\u4E2D", false, DestinationKind::Register,
         u"Qty", false, 1, msg::kNonWestern, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFixture f;
        auto* copy = f.add<CCopyNode>(u"Move");
        const std::string before = f.script();
        CopyDialog dialog(f.env, f.doc->rootFrame(), *copy);
        dialog.show();
        setSource(dialog.sourceEditor(), c.from, c.fromName, c.fromRecord);
        setDestination(dialog.destinationEditor(), c.to, c.toName, c.toRecord, c.writeType);
        dialog.nextChoice()->select(NodeType::Display, u"Next");
        dialog.errorChoice()->select(NodeType::Display, u"Fail");
        dialog.okButton()->click();
        if (c.message != MessageId{}) {
            EXPECT_EQ(f.shower.lastId(), c.message);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(f.script(), before);
            continue;
        }
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << f.shower.lastId();
        const std::string record = f.record("Copy \"App.Move\"");
        EXPECT_NE(record.find(c.source), std::string::npos) << record;
        EXPECT_NE(record.find(c.destination), std::string::npos) << record;
        EXPECT_NE(record.find("Display \"App.Next\""), std::string::npos) << record;
        EXPECT_NE(record.find("Display \"App.Fail\""), std::string::npos) << record;
    }
}

TEST(CopyDialog, NewRegisterFromAPageIsOfferedOnEveryPage) {
    DataFixture f;
    auto* copy = f.add<CCopyNode>(u"Move");
    CopyDialog dialog(f.env, f.doc->rootFrame(), *copy);
    dialog.show();
    setSource(dialog.sourceEditor(), SourceKind::Register, u"Qty");
    answerNextDialog<SimpleDeclarationDialog>([](SimpleDeclarationDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Create Register");
        d.nameEdit()->setText("Price");
        d.okButton()->click();
    });
    dialog.sourceEditor()->registerEditor()->newRegisterButton()->click();
    EXPECT_EQ(dialog.sourceEditor()->registerEditor()->registerChoice()->selectedName(), u"Price");
    EXPECT_GE(dialog.destinationEditor()->registerEditor()->registerChoice()->findText("Price"), 0);
    EXPECT_NE(f.doc->findDeclaration(NodeType::Register, u"Price"), nullptr);
}

TEST(CopyDialog, DeclarationListsStartWithTheirNoneEntry) {
    DataFixture f;
    auto* copy = f.add<CCopyNode>(u"Move");
    CopyDialog dialog(f.env, f.doc->rootFrame(), *copy);
    auto* reg = dialog.sourceEditor()->registerEditor();
    EXPECT_EQ(reg->registerChoice()->itemText(0), "[ No Register ]");
    EXPECT_EQ(reg->registerChoice()->itemText(1), "Default Register") << "then in name order";
    EXPECT_EQ(reg->templateChoice()->itemText(0), "[ No Template ]");
    EXPECT_EQ(dialog.sourceEditor()->fileEditor()->fileChoice()->itemText(0), "[ No File ]");
    EXPECT_EQ(reg->registerChoice()->findText("[ No Register ]", Qt::MatchExactly), 0)
        << "the default register of that name is not listed twice";
}

TEST(CopyDialog, ARegisterFieldPicksTheTemplateFields) {
    DataFixture f;
    auto* copy = f.add<CCopyNode>(u"Move");
    CopyDialog dialog(f.env, f.doc->rootFrame(), *copy);
    dialog.show();
    auto* reg = dialog.sourceEditor()->registerEditor();
    setSource(dialog.sourceEditor(), SourceKind::Register, u"System Date");
    reg->fieldBox()->click();
    reg->templateChoice()->select(u"System Date Template");
    QStringList fields;
    for (int i = 0; i < reg->fieldChoice()->count(); ++i) fields << reg->fieldChoice()->itemText(i);
    EXPECT_EQ(fields, QStringList({"[ No Field ]", "Month", "Separator", "Day", "Year"}));
    reg->fieldChoice()->setCurrentText("Day");
    setDestination(dialog.destinationEditor(), DestinationKind::Register, u"Qty");
    dialog.okButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(copy->source.reg.isField);
    EXPECT_EQ(copy->source.reg.templateName, u"System Date Template");
    EXPECT_EQ(copy->source.reg.fieldName, u"Day");
    EXPECT_EQ(f.doc->references().usersOf(NodeType::Template, u"System Date Template").size(), 1u);
}

TEST(MathDialog, WritesTheOperationAndShowsTheOperationLine) {
    DataFixture f;
    auto* math = f.add<CMathNode>(u"Sum");
    MathDialog dialog(f.env, f.doc->rootFrame(), *math);
    dialog.show();
    EXPECT_EQ(dialog.operand1Editor()->kindChoice()->currentText(), "[ No Constant ]");
    QStringList tabs;
    for (int i = 0; i < dialog.tabs()->count(); ++i) tabs << dialog.tabs()->tabText(i);
    EXPECT_EQ(tabs, QStringList({"&1 Operand1", "&2 Operand2", "&3 Result", "&4 Next Nodes"}));
    setSource(dialog.operand1Editor(), SourceKind::Register, u"Qty");
    setSource(dialog.operand2Editor(), SourceKind::Literal, u"7");
    setDestination(dialog.resultEditor(), DestinationKind::Register, u"Total", false, 1);
    dialog.operationChoice()->setCurrentText("%");
    dialog.tabs()->setCurrentIndex(3);
    EXPECT_EQ(dialog.operationLine(), "Qty % \"7\" = Total");
    dialog.nextChoice()->select(NodeType::Display, u"Next");
    dialog.errorChoice()->select(NodeType::Display, u"Fail");
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const std::string record = f.record("Math \"App.Sum\"");
    EXPECT_NE(record.find("Special(MOD, LITERAL \"7\"),"), std::string::npos) << record;
    EXPECT_NE(record.find("Source(REG \"Qty\"),"), std::string::npos) << record;
}

TEST(ModifyDialog, WritesTheModificationAndItsTexts) {
    struct Case {
        ModifyOperation op;
        const char16_t* search;
        MessageId message;
        const char* special;
    };
    const Case cases[] = {
        {ModifyOperation::ClearBit8, u"x", {}, "Special(CLEAR8),"},
        {ModifyOperation::SearchReplace,
         u"a",
         {},
         "Special(Replace(LITERAL \"a\", LITERAL \"b\")),"},
        {ModifyOperation::SearchReplace, u"\u4E2D", msg::kNonWestern, ""},
        {ModifyOperation::ToUpper, u"\u4E2D", {}, "Special(TOUPPER),"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.special);
        DataFixture f;
        auto* modify = f.add<CModifyNode>(u"Fix");
        const std::string before = f.script();
        ModifyDialog dialog(f.env, f.doc->rootFrame(), *modify);
        dialog.show();
        EXPECT_EQ(dialog.dataEditor()->kindChoice()->findText("Constant"), -1)
            << "Modify's data is never a constant";
        setSource(dialog.dataEditor(), SourceKind::Register, u"Qty");
        setDestination(dialog.destinationEditor(), DestinationKind::Register, u"Total", false, 1);
        dialog.operationButton(c.op)->click();
        dialog.searchEdit()->setText(toQString(c.search));
        dialog.replaceEdit()->setText("b");
        dialog.nextChoice()->select(NodeType::Display, u"Next");
        dialog.okButton()->click();
        if (c.message != MessageId{}) {
            EXPECT_EQ(f.shower.lastId(), c.message);
            EXPECT_EQ(dialog.focusWidget(), dialog.searchEdit());
            EXPECT_EQ(dialog.tabs()->currentIndex(), 1);
            EXPECT_EQ(f.script(), before);
            continue;
        }
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        const std::string record = f.record("Modify \"App.Fix\"");
        EXPECT_NE(record.find(c.special), std::string::npos) << record;
    }
}

TEST(VerifyDialog, StoreIndexIsWrittenOnlyForAFileSource) {
    struct Case {
        const char* what;
        SourceKind kind;
        const char16_t* name;
        const char* destination;
    };
    const Case cases[] = {
        {"register source", SourceKind::Register, u"Qty", "Destination(),"},
        {"file source", SourceKind::File, u"Orders", "Destination(REG \"Total\",OVERWRITE),"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFixture f;
        auto* verify = f.add<CVerifyNode>(u"Check");
        VerifyDialog dialog(f.env, f.doc->rootFrame(), *verify);
        dialog.show();
        setSource(dialog.sourceEditor(), c.kind, c.name);
        EXPECT_EQ(dialog.storeIndexBox()->isEnabled(), c.kind == SourceKind::File);
        dialog.storeIndexBox()->setChecked(true);
        dialog.indexRegisterChoice()->select(u"Total");
        dialog.comparisonButton(ComparisonKind::Constant)->click();
        dialog.constantEdit()->setText("A1");
        dialog.ignoreCaseBox()->click();
        dialog.okButton()->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        const std::string record = f.record("Verify \"App.Check\"");
        EXPECT_NE(record.find(c.destination), std::string::npos) << record;
        EXPECT_NE(record.find("IGNORECASE"), std::string::npos) << record;
    }
}

TEST(VerifyDialog, RangeValuesAndConstantRefuseNonWesternText) {
    DataFixture f;
    auto* verify = f.add<CVerifyNode>(u"Check");
    const std::string before = f.script();
    VerifyDialog dialog(f.env, f.doc->rootFrame(), *verify);
    dialog.show();
    EXPECT_EQ(dialog.constantEdit()->maxLength(), 128);
    dialog.comparisonButton(ComparisonKind::Range)->click();
    dialog.lowEdit()->setText("1");
    dialog.highEdit()->setText(QString::fromUtf16(u"9\u4E2D"));
    dialog.okButton()->click();
    EXPECT_EQ(f.shower.lastId(), msg::kNonWestern);
    EXPECT_EQ(dialog.focusWidget(), dialog.highEdit());
    EXPECT_EQ(dialog.tabs()->currentIndex(), 1);
    EXPECT_EQ(f.script(), before);
    dialog.highFromRegisterBox()->click();
    dialog.highRegisterChoice()->select(u"Total");
    dialog.okButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(verify->high.fromRegister);
    EXPECT_EQ(verify->high.registerName, u"Total");
    EXPECT_EQ(verify->low.text, u"1");
}

/// A node "N1" of every operation type in the root frame, an Exit node in
/// the child frame `orders` and `orders` itself, each with the container
/// its dialog opens in.
std::vector<std::pair<CContainerNode*, CNodeBase*>> everyKindOfNode(DataFixture& f,
                                                                    CFrameNode* orders) {
    return {
        {&f.doc->rootFrame(), f.add<CCallNode>(u"N1")},
        {&f.doc->rootFrame(), f.add<CCopyNode>(u"N1")},
        {&f.doc->rootFrame(), f.add<CDisplayNode>(u"N1")},
        {&f.doc->rootFrame(), f.add<CInputNode>(u"N1")},
        {&f.doc->rootFrame(), f.add<CMathNode>(u"N1")},
        {&f.doc->rootFrame(), f.add<CMenuNode>(u"N1")},
        {&f.doc->rootFrame(), f.add<CModifyNode>(u"N1")},
        {&f.doc->rootFrame(), f.add<COutputNode>(u"N1")},
        {&f.doc->rootFrame(), f.add<CVerifyNode>(u"N1")},
        {orders, f.add<CExitNode>(u"N1", orders)},
        {&f.doc->rootFrame(), orders},
    };
}

TEST(Properties, EveryNodeDialogOpensOnItsNodeAndCancelChangesNothing) {
    DataFixture f;
    auto* orders = static_cast<CFrameNode*>(
        f.doc->addNode(f.doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
    auto* sub = f.doc->addSubroutine(f.doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Sub"));
    std::vector<std::pair<CContainerNode*, CNodeBase*>> nodes = everyKindOfNode(f, orders);
    nodes.insert(nodes.end(), {{sub, sub}, {sub, &sub->entry()}});
    const std::string before = f.script();
    for (auto [container, node] : nodes) {
        SCOPED_TRACE(narrowLatin1(typeName(node->type())));
        auto dialog = makeNodeDialog(f.env, *container, *node);
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        auto* name = dialog->findChild<QLineEdit*>();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), toQString(node->name()));
        name->setText("Changed");
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->changed());
        EXPECT_EQ(f.script(), before);
    }
    EXPECT_EQ(makeNodeDialog(f.env, *sub, sub->returnNode()), nullptr) << "Return has no dialog";
}

}  // namespace
}  // namespace tarvo::ui

namespace tarvo::ui {
namespace {

using namespace testing;

/// The mnemonics a user can reach now: labels with a buddy, buttons, group
/// boxes and the tab bar, visible and enabled (Qt skips disabled ones).
std::map<QChar, QStringList> reachableMnemonics(QWidget* dialog) {
    std::map<QChar, QStringList> found;
    auto note = [&](const QString& text) {
        if (QChar m = mnemonicOf(text); !m.isNull()) found[m] << text;
    };
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->buddy() && label->buddy()->isEnabled())
            note(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) note(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) note(group->title());
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) note(tabs->tabText(i));
    }
    return found;
}

TEST(Mnemonics, NoTwoControlsInViewShareALetter) {
    DataFixture f;
    auto* orders = static_cast<CFrameNode*>(
        f.doc->addNode(f.doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
    std::vector<std::pair<CContainerNode*, CNodeBase*>> nodes = everyKindOfNode(f, orders);
    nodes.emplace_back(&f.doc->rootFrame(), &f.doc->rootFrame().entry());
    std::vector<std::unique_ptr<PropertyDialog>> dialogs;
    for (auto [container, node] : nodes)
        dialogs.push_back(makeNodeDialog(f.env, *container, *node));
    for (NodeType t : {NodeType::File, NodeType::Register, NodeType::Field, NodeType::Template})
        dialogs.push_back(makeCreateDeclarationDialog(f.env, t));
    for (auto& dialog : dialogs) {
        dialog->show();
        auto* tabs = dialog->findChild<QTabWidget*>();
        const int pages = tabs ? tabs->count() : 1;
        for (int page = 0; page < pages; ++page) {
            if (tabs) tabs->setCurrentIndex(page);
            SCOPED_TRACE(dialog->windowTitle().toStdString() + " page " + std::to_string(page));
            // Every kind of operand an editor on the page can show.
            std::vector<QComboBox*> kinds;
            for (auto* e : dialog->findChildren<SourceOperandEditor*>())
                if (e->isVisible()) kinds.push_back(e->kindChoice());
            for (auto* e : dialog->findChildren<DestinationOperandEditor*>())
                if (e->isVisible()) kinds.push_back(e->kindChoice());
            if (kinds.empty()) kinds.push_back(nullptr);
            for (QComboBox* kind : kinds) {
                for (int k = 0; k < (kind ? kind->count() : 1); ++k) {
                    if (kind) kind->setCurrentIndex(k);
                    SCOPED_TRACE(kind ? kind->currentText().toStdString() : std::string());
                    for (const auto& [letter, texts] : reachableMnemonics(dialog.get()))
                        EXPECT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
                }
            }
        }
        dialog->hide();
    }
}

}  // namespace
}  // namespace tarvo::ui
