// The explorer: its tree, its pointer input, its menu's enabling table.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeWidget>

#include "tarvo/editor/commands.h"
#include "explorer_pane.h"
#include "flowchart_view.h"
#include "main_window.h"
#include "main_window_manager.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/model/model.h"
#include "tarvo/script/script_writer.h"
#include "window_test_support.h"

namespace tarvo::ui {
namespace {

using namespace testing;

// App with the frame Orders (holding a Display node, the frame Scan and the
// subroutine Check), the empty frame Billing, a register Qty besides the defaults, and
// a Math node Sum that writes its result into Qty, and a template Lines.
std::string writeFixture(const std::string& path) {
    // The document is built in memory and then written out as a script, so each test starts by
    // loading a real file through the window, just as a user would.
    auto doc = CDocContext::createNew();
    doc->renameRootFrame(u"App");
    // addNode hands back the base pointer; Orders was made as a CFrameNode, so the cast only
    // restores that type so that Scan, Check and Greet can be added under it.
    auto* orders = static_cast<CFrameNode*>(
        doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), true));
    doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Billing"), true);
    doc->addNode(*orders, std::make_unique<CFrameNode>(u"Scan"), true);
    // Check goes in through addSubroutine with Orders as its owner, not through addNode; the tests
    // expect it under the Subroutines folder and expect Show Calling Function to lead back to
    // Orders.
    doc->addSubroutine(*orders, std::make_unique<CSubroutineNode>(u"Check"));
    doc->addNode(*orders, std::make_unique<CDisplayNode>(u"Greet"), true);
    doc->addRegister(std::make_unique<CRegisterDecl>(u"Qty"));
    // Lines gets one field but no node refers to it, which is why the deletion test expects it to
    // go without a question.
    doc->addTemplate(std::make_unique<CTemplateDecl>(u"Lines"))->fields = {u"Day"};
    auto sum = std::make_unique<CMathNode>(u"Sum");
    // Sum's result names Qty, so Qty is in use; deleting it must then list "App.Sum" Result in the
    // question's details.
    sum->result.reg.registerName = u"Qty";
    doc->addNode(doc->rootFrame(), std::move(sum), true);
    // The script is written to the path it is given, and that same path is returned so SetUp can
    // load it.
    writeFile(path, script::ScriptWriter::write(*doc, path));
    return path;
}

// Each test gets one window with the fixture loaded, plus helpers that reach tree items through
// the model objects they show rather than through their place in the tree.
class Explorer : public OneWindowTest {
  protected:
    void SetUp() override {
        OneWindowTest::SetUp();
        // ASSERT inside SetUp stops the test when loading fails, so pane is never used after a
        // failed load.
        ASSERT_TRUE(
            window->loadApplication(QString::fromStdString(writeFixture(folder.file("App.scr")))));
        pane = window->explorer();
    }
    // Looks the object up in the model by name and type, then asks the pane for its item. The root
    // frame is checked after frames(), so it wins if another frame has the same name, and among
    // same-named frames the last one in map order is taken.
    QTreeWidgetItem* item(const std::u16string& name, NodeType type) {
        CDocContext& doc = *window->application();
        CNodeBase* object = nullptr;
        if (type == NodeType::Frame) {
            for (auto& [key, f] : doc.frames())
                if (f->name() == name) object = f;
            if (doc.rootFrame().name() == name) object = &doc.rootFrame();
        } else if (type == NodeType::Subroutine) {
            object = doc.findSubroutine(name);
        } else {
            object = doc.findDeclaration(type, name);
        }
        // EXPECT rather than ASSERT: a missing object records a failure, and itemOf is then called
        // with null.
        EXPECT_NE(object, nullptr);
        return pane->itemOf(object);
    }
    // The tree menu's command `id` on the item of (name, type).
    void treeCommand(const std::u16string& name, NodeType type, int id) {
        // An ASSERT in this void helper only returns from the helper, so the calling test keeps
        // running after such a failure.
        QTreeWidgetItem* target = item(name, type);
        ASSERT_NE(target, nullptr);
        // The press comes first because the menu's enabling follows the item under the pointer at
        // that moment, so menuAction must be read after it.
        pane->secondaryPress(target, {}, false);
        // A disabled command fails here and is never triggered, so a wrong enabling table shows up
        // at the call that relies on it.
        QAction* a = pane->menuAction(id);
        ASSERT_TRUE(a->isEnabled()) << id;
        a->trigger();
    }
    // Returns null once a frame is deleted, which the delete, undo and paste tests use to check
    // whether it exists.
    CFrameNode* frame(const std::u16string& name) {
        for (auto& [key, f] : window->application()->frames())
            if (f->name() == name) return f;
        return nullptr;
    }
    // Only the direct children's first-column text is collected; deeper levels are not included.
    static QStringList texts(QTreeWidgetItem* parent) {
        QStringList out;
        for (int i = 0; i < parent->childCount(); ++i) out << parent->child(i)->text(0);
        return out;
    }

    ExplorerPane* pane = nullptr;
};

TEST_F(Explorer, TreeHoldsTheFramesTheFoldersAndTheDeclarations) {
    QTreeWidget* tree = pane->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "App");
    // The five folders come first, then the frames. Billing is listed before Orders although
    // Orders was added first, so frames appear in name order.
    EXPECT_EQ(texts(root), (QStringList{"Subroutines", "Templates", "Files", "Fields", "Registers",
                                        "Billing", "Orders"}));
    // Orders shows only its child frame Scan; the Display node Greet does not appear, and Check
    // sits in the Subroutines folder.
    EXPECT_EQ(texts(item(u"Orders", NodeType::Frame)), QStringList{"Scan"});
    EXPECT_EQ(texts(pane->folder("Subroutines")), QStringList{"Check"});
    EXPECT_TRUE(texts(pane->folder("Registers")).contains("Qty"));
    // System Date Template was never added by the fixture; it is one of the defaults from
    // createNew and came back through the write and read.
    EXPECT_TRUE(texts(pane->folder("Templates")).contains("System Date Template"));
    EXPECT_EQ(texts(pane->folder("Files")), QStringList{"Default File"});
}

TEST_F(Explorer, APressOpensFramesAndSubroutinesAndADoubleClickToggIesFolders) {
    pane->primaryPress(item(u"Scan", NodeType::Frame));
    // Frame titles carry the full dotted path from the root, while a subroutine title carries just
    // its name.
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "App.Orders.Scan [Frame]");
    pane->primaryPress(item(u"Check", NodeType::Subroutine));
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "Check [Subroutine]");
    // Three views: the one already open after loading, plus Scan and Check.
    EXPECT_EQ(window->views().size(), 3u);
    // Each view opens where it can be seen: most of it inside the area.
    const QRect area = window->mdiArea()->viewport()->rect();
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList()) {
        const QRect shown = sub->geometry().intersected(area);
        // Doubling the shown area asks for at least half of each window to lie inside the
        // viewport. For example, a 400×300 window with 200×300 visible gives 60000·2 = 120000
        // against 120000, which passes.
        EXPECT_GE(shown.width() * shown.height() * 2, sub->width() * sub->height())
            << sub->windowTitle().toStdString();
    }
    // Again: the open view is activated, none is added.
    pane->primaryPress(item(u"Scan", NodeType::Frame));
    EXPECT_EQ(window->views().size(), 3u);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "App.Orders.Scan [Frame]");
    // Declarations are only selected.
    pane->primaryPress(item(u"Qty", NodeType::Register));
    EXPECT_EQ(window->views().size(), 3u);
    EXPECT_EQ(pane->tree()->currentItem(), item(u"Qty", NodeType::Register));

    QTreeWidgetItem* files = pane->folder("Files");
    // The toggle is checked against the starting state, whichever it is, and the second double
    // click must restore that state.
    bool wasExpanded = files->isExpanded();
    pane->doubleClick(files);
    EXPECT_NE(files->isExpanded(), wasExpanded);
    pane->doubleClick(files);
    EXPECT_EQ(files->isExpanded(), wasExpanded);
    // Toggling a folder opens no view.
    EXPECT_EQ(window->views().size(), 3u);
}

TEST_F(Explorer, ShowCallingFunctionGoesToTheOwningOrParentFrame) {
    pane->secondaryPress(item(u"Check", NodeType::Subroutine), {}, false);
    // The menu was opened on Check, so the command opens Check's owning frame, Orders.
    pane->menuAction(command::kTreeShowCallingFunction)->trigger();
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "App.Orders [Frame]");
    pane->secondaryPress(item(u"Scan", NodeType::Frame), {}, false);
    pane->menuAction(command::kTreeShowNodes)->trigger();
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "App.Orders.Scan [Frame]");
}

// Every row presses on one item and then checks all seven commands against that row's expected
// flags.
TEST_F(Explorer, MenuEnablingFollowsTheItemUnderThePointer) {
    // The default declarations of a new application carry the default mark.
    MainWindow* fresh = manager->createWindow(window);
    fresh->newApplication();
    ExplorerPane* freshPane = fresh->explorer();
    auto freshItem = [&](const std::u16string& name, NodeType type) {
        return freshPane->itemOf(fresh->application()->findDeclaration(type, name));
    };
    struct Case {
        const char* what;
        ExplorerPane* pane;
        QTreeWidgetItem* item;
        // calling function, nodes, properties, copy, cut, paste, delete
        std::array<bool, 7> enabled;
    };
    // Paste is off in every row because nothing has been copied in this test.
    const Case cases[] = {
        {"nothing", pane, nullptr, {false, false, false, false, false, false, false}},
        {"a folder",
         pane,
         pane->folder("Files"),
         {false, false, false, false, false, false, false}},
        {"the root frame",
         pane,
         pane->tree()->topLevelItem(0),
         {false, false, true, false, false, false, false}},
        {"a frame",
         pane,
         item(u"Orders", NodeType::Frame),
         {false, true, true, true, true, false, true}},
        {"a subroutine",
         pane,
         item(u"Check", NodeType::Subroutine),
         {true, true, true, true, true, false, true}},
        {"a register",
         pane,
         item(u"Qty", NodeType::Register),
         {false, false, true, false, false, false, true}},
        {"a template",
         pane,
         item(u"Lines", NodeType::Template),
         {false, false, true, false, false, false, true}},
        // A script carries no default mark: the reader gives it back.
        {"a default template read from the script",
         pane,
         item(u"System Date Template", NodeType::Template),
         {false, false, true, false, false, false, false}},
        {"a default register",
         freshPane,
         freshItem(u"Default Register", NodeType::Register),
         {false, false, true, false, false, false, false}},
        {"a default template",
         freshPane,
         freshItem(u"System Date Template", NodeType::Template),
         {false, false, true, false, false, false, false}},
        {"the default file",
         freshPane,
         freshItem(u"Default File", NodeType::File),
         {false, false, true, false, false, false, false}},
        // Fields carry no default mark, also those of a new application.
        {"a field",
         freshPane,
         freshItem(u"Day", NodeType::Field),
         {false, false, true, false, false, false, true}},
    };
    // Keep this order in step with the enabled flags in each Case; they are matched by index.
    const int ids[] = {command::kTreeShowCallingFunction,
                       command::kTreeShowNodes,
                       command::kTreeProperties,
                       command::kTreeCopy,
                       command::kTreeCut,
                       command::kTreePaste,
                       command::kTreeDelete};
    for (const auto& c : cases) {
        // Only the "nothing" row has a null item; that press is on empty space.
        if (c.what != std::string("nothing")) {
            ASSERT_NE(c.item, nullptr) << c.what;
        }
        c.pane->secondaryPress(c.item, {}, false);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(c.pane->menuAction(ids[i])->isEnabled(), c.enabled[i])
                << c.what << " command " << ids[i];
    }
}

TEST_F(Explorer, RefreshKeepsWhatIsOpenAndFollowsRenames) {
    QTreeWidgetItem* orders = item(u"Orders", NodeType::Frame);
    // The root is renamed in the model directly, so the pane only sees the change when refresh()
    // runs. Expansion and the current item must survive the rebuild, and they are checked on items
    // looked up afresh after it.
    orders->setExpanded(true);
    pane->tree()->setCurrentItem(item(u"Scan", NodeType::Frame));
    CDocContext& doc = *window->application();
    ASSERT_TRUE(doc.renameRootFrame(u"Shop"));
    pane->refresh();
    EXPECT_EQ(pane->tree()->topLevelItem(0)->text(0), "Shop");
    EXPECT_TRUE(item(u"Orders", NodeType::Frame)->isExpanded());
    EXPECT_EQ(pane->tree()->currentItem(), item(u"Scan", NodeType::Frame));
}

TEST_F(Explorer, DeletingAFrameAsksWithItsCascadeAndClosesItsViewsUndoBringsItBack) {
    pane->primaryPress(item(u"Scan", NodeType::Frame));
    // Two views: the one from loading plus Scan's.
    ASSERT_EQ(window->views().size(), 2u);
    // No keeps everything as it was.
    dialogs.answers = {Answer::No};
    treeCommand(u"Orders", NodeType::Frame, command::kTreeDelete);
    // The same question number is expected when deleting a declaration that is in use.
    ASSERT_EQ(dialogs.asked, std::vector<std::string>{"312"});
    ASSERT_EQ(dialogs.details.size(), 1u);
    // The details name what goes with the frame.
    EXPECT_NE(dialogs.details[0].find("\"App.Orders\""), std::string::npos) << dialogs.details[0];
    EXPECT_NE(frame(u"Orders"), nullptr);
    EXPECT_EQ(window->views().size(), 2u);
    // Answering No changes nothing, so the document stays unmodified.
    EXPECT_FALSE(window->documentState().modified);

    dialogs.answers = {Answer::Yes};
    treeCommand(u"Orders", NodeType::Frame, command::kTreeDelete);
    CDocContext& doc = *window->application();
    EXPECT_EQ(frame(u"Orders"), nullptr);
    EXPECT_EQ(frame(u"Scan"), nullptr);
    // Check is owned by Orders, so it goes with it even though the tree shows it in the
    // Subroutines folder.
    EXPECT_EQ(doc.findSubroutine(u"Check"), nullptr);
    // The view of the frame inside it closed with it.
    EXPECT_EQ(window->views().size(), 1u);
    EXPECT_EQ(texts(pane->tree()->topLevelItem(0)).filter("Orders"), QStringList{});
    EXPECT_TRUE(texts(pane->folder("Subroutines")).isEmpty());
    EXPECT_TRUE(window->documentState().modified);

    // Undo brings the frame back with everything in it; Redo deletes it again.
    ASSERT_TRUE(window->action(command::kUndo)->isEnabled());
    EXPECT_FALSE(window->action(command::kRedo)->isEnabled());
    window->action(command::kUndo)->trigger();
    EXPECT_NE(frame(u"Orders"), nullptr);
    EXPECT_NE(frame(u"Scan"), nullptr);
    EXPECT_EQ(texts(pane->folder("Subroutines")), QStringList{"Check"});
    EXPECT_EQ(texts(item(u"Orders", NodeType::Frame)), QStringList{"Scan"});
    // Undo turns off after one step: the delete was the only undoable step, and the question
    // answered No added nothing to the history.
    EXPECT_FALSE(window->action(command::kUndo)->isEnabled());
    ASSERT_TRUE(window->action(command::kRedo)->isEnabled());
    window->action(command::kRedo)->trigger();
    EXPECT_EQ(frame(u"Orders"), nullptr);
    EXPECT_TRUE(texts(pane->folder("Subroutines")).isEmpty());

    // A frame with nothing in it goes without a question.
    dialogs.asked.clear();
    // Billing holds nothing, so no answer is queued and no question may be asked.
    treeCommand(u"Billing", NodeType::Frame, command::kTreeDelete);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(frame(u"Billing"), nullptr);
}

TEST_F(Explorer, DeletingADeclarationInUseListsItsUsesInTheDetails) {
    CDocContext& doc = *window->application();
    struct Case {
        const char* what;
        std::u16string name;
        NodeType type;
        // Cancel marks a row where no answer is queued, because no question should be asked.
        Answer answer;  // Cancel: no question expected
        const char* details;
        bool deleted;
    };
    // The Yes row repeats the first because the No row left Qty in place. The rows run in order on
    // one document.
    const Case cases[] = {
        {"a register used as a result, answered No", u"Qty", NodeType::Register, Answer::No,
         "\"Qty\" is referenced from the following node(s):\n\"App.Sum\" Result\n\n", false},
        {"the same answered Yes", u"Qty", NodeType::Register, Answer::Yes,
         "\"Qty\" is referenced from the following node(s):\n\"App.Sum\" Result\n\n", true},
        {"a template no node uses", u"Lines", NodeType::Template, Answer::Cancel, nullptr, true},
    };
    for (const Case& c : cases) {
        dialogs.asked.clear();
        dialogs.details.clear();
        // An answer is queued only when a question is expected.
        if (c.answer != Answer::Cancel) dialogs.answers = {c.answer};
        treeCommand(c.name, c.type, command::kTreeDelete);
        if (c.details) {
            EXPECT_EQ(dialogs.asked, std::vector<std::string>{"312"}) << c.what;
            EXPECT_EQ(dialogs.details, std::vector<std::string>{c.details}) << c.what;
        } else {
            EXPECT_TRUE(dialogs.asked.empty()) << c.what;
        }
        const CNodeBase* declaration = doc.findDeclaration(c.type, c.name);
        EXPECT_EQ(declaration == nullptr, c.deleted) << c.what;
        // The folder is chosen from the type, so rows may only use registers or templates.
        EXPECT_EQ(texts(pane->folder(c.type == NodeType::Register ? "Registers" : "Templates"))
                      .contains(QString::fromStdU16String(c.name)),
                  !c.deleted)
            << c.what;
    }
    // The deleted register comes back with Undo.
    window->action(command::kUndo)->trigger();
    window->action(command::kUndo)->trigger();
    EXPECT_TRUE(texts(pane->folder("Registers")).contains("Qty"));
}

TEST_F(Explorer, CopiedFramesAndSubroutinesPasteUnderNewNamesAndNotIntoASubroutine) {
    CDocContext& doc = *window->application();
    // Declarations are not copied: Paste stays off.
    pane->secondaryPress(item(u"System Date Template", NodeType::Template), {}, false);
    EXPECT_FALSE(pane->menuAction(command::kTreeCopy)->isEnabled());
    // Putting a declaration on the clipboard directly still leaves no nodes there.
    window->copyToClipboard(doc.findDeclaration(NodeType::Template, u"System Date Template"));
    EXPECT_FALSE(window->clipboardHasNodes());

    // A frame pasted twice into another frame: new names each time, its
    // child frame renamed with it.
    treeCommand(u"Orders", NodeType::Frame, command::kTreeCopy);
    EXPECT_TRUE(window->clipboardHasNodes());
    treeCommand(u"Billing", NodeType::Frame, command::kTreePaste);
    treeCommand(u"Billing", NodeType::Frame, command::kTreePaste);
    // Each paste takes the next numbered name so that the frame names stay unique, giving 1 and
    // then 2.
    EXPECT_EQ(texts(item(u"Billing", NodeType::Frame)), (QStringList{"Orders1", "Orders2"}));
    ASSERT_NE(frame(u"Orders2"), nullptr);
    EXPECT_EQ(frame(u"Orders2")->parentFrame, frame(u"Billing"));
    // That one child is the copy of Scan; the original Scan stays under Orders, as the next line
    // checks.
    EXPECT_EQ(texts(item(u"Orders2", NodeType::Frame)).size(), 1);
    EXPECT_EQ(frame(u"Scan")->parentFrame, frame(u"Orders"));
    EXPECT_TRUE(window->documentState().modified);

    // Frames are refused inside a subroutine, with the clipboard message.
    dialogs.shown.clear();
    // The clipboard still holds the Orders copy, so this is a paste of a frame onto a subroutine.
    treeCommand(u"Check", NodeType::Subroutine, command::kTreePaste);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{
                                 std::to_string(static_cast<int>(msg::kPasteFrameInSubroutine))});
    // The refused paste added nothing under Check.
    EXPECT_EQ(doc.findSubroutine(u"Check")->childFrames().size(), 0u);

    // A subroutine pasted into a frame becomes a new subroutine owned there;
    // into a subroutine it is refused.
    treeCommand(u"Check", NodeType::Subroutine, command::kTreeCopy);
    treeCommand(u"Billing", NodeType::Frame, command::kTreePaste);
    ASSERT_NE(doc.findSubroutine(u"Check1"), nullptr);
    EXPECT_EQ(doc.findSubroutine(u"Check1")->owningFrame, frame(u"Billing"));
    // The new subroutine is listed in the Subroutines folder, not under Billing.
    EXPECT_EQ(texts(pane->folder("Subroutines")), (QStringList{"Check", "Check1"}));
    dialogs.shown.clear();
    treeCommand(u"Check", NodeType::Subroutine, command::kTreePaste);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{std::to_string(
                                 static_cast<int>(msg::kPasteSubroutineInSubroutine))});
    // Still only Check and Check1: the refused paste added nothing.
    EXPECT_EQ(doc.subroutines().size(), 2u);
}

}  // namespace
}  // namespace tarvo::ui
