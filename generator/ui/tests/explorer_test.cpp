// The explorer: its tree, its pointer input, its menu's enabling table.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeWidget>

#include "command_ids.h"
#include "explorer_pane.h"
#include "flowchart_view.h"
#include "main_window.h"
#include "main_window_manager.h"
#include "tarvo/model/model.h"
#include "tarvo/script/script_writer.h"
#include "window_test_support.h"

namespace tarvo::ui {
namespace {

using namespace testing;

// App with the frame Orders (holding the frame Scan and the subroutine
// Check), the frame Billing and a register Qty besides the defaults.
std::string writeFixture(const std::string& path) {
    auto doc = CDocContext::createNew();
    doc->renameRootFrame(u"App");
    auto* orders = static_cast<CFrameNode*>(
        doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), true));
    doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Billing"), true);
    doc->addNode(*orders, std::make_unique<CFrameNode>(u"Scan"), true);
    doc->addSubroutine(*orders, std::make_unique<CSubroutineNode>(u"Check"));
    doc->addRegister(std::make_unique<CRegisterDecl>(u"Qty"));
    writeFile(path, script::ScriptWriter::write(*doc, path));
    return path;
}

class Explorer : public ::testing::Test {
  protected:
    void SetUp() override {
        application();
        manager = std::make_unique<MainWindowManager>();
        manager->setDialogs(&dialogs);
        window = manager->createWindow();
        ASSERT_TRUE(
            window->loadApplication(QString::fromStdString(writeFixture(folder.file("App.scr")))));
        pane = window->explorer();
    }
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
        EXPECT_NE(object, nullptr);
        return pane->itemOf(object);
    }
    static QStringList texts(QTreeWidgetItem* parent) {
        QStringList out;
        for (int i = 0; i < parent->childCount(); ++i) out << parent->child(i)->text(0);
        return out;
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindowManager> manager;
    MainWindow* window = nullptr;
    ExplorerPane* pane = nullptr;
};

TEST_F(Explorer, TreeHoldsTheFramesTheFoldersAndTheDeclarations) {
    QTreeWidget* tree = pane->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "App");
    EXPECT_EQ(texts(root), (QStringList{"Subroutines", "Templates", "Files", "Fields", "Registers",
                                        "Billing", "Orders"}));
    EXPECT_EQ(texts(item(u"Orders", NodeType::Frame)), QStringList{"Scan"});
    EXPECT_EQ(texts(pane->folder("Subroutines")), QStringList{"Check"});
    EXPECT_TRUE(texts(pane->folder("Registers")).contains("Qty"));
    EXPECT_TRUE(texts(pane->folder("Templates")).contains("System Date Template"));
    EXPECT_EQ(texts(pane->folder("Files")), QStringList{"Default File"});
}

TEST_F(Explorer, APressOpensFramesAndSubroutinesAndADoubleClickToggIesFolders) {
    pane->primaryPress(item(u"Scan", NodeType::Frame));
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "App.Orders.Scan [Frame]");
    pane->primaryPress(item(u"Check", NodeType::Subroutine));
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "Check [Subroutine]");
    EXPECT_EQ(window->views().size(), 3u);
    // Again: the open view is activated, none is added.
    pane->primaryPress(item(u"Scan", NodeType::Frame));
    EXPECT_EQ(window->views().size(), 3u);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "App.Orders.Scan [Frame]");
    // Declarations are only selected.
    pane->primaryPress(item(u"Qty", NodeType::Register));
    EXPECT_EQ(window->views().size(), 3u);
    EXPECT_EQ(pane->tree()->currentItem(), item(u"Qty", NodeType::Register));

    QTreeWidgetItem* files = pane->folder("Files");
    bool wasExpanded = files->isExpanded();
    pane->doubleClick(files);
    EXPECT_NE(files->isExpanded(), wasExpanded);
    pane->doubleClick(files);
    EXPECT_EQ(files->isExpanded(), wasExpanded);
    EXPECT_EQ(window->views().size(), 3u);
}

TEST_F(Explorer, ShowCallingFunctionGoesToTheOwningOrParentFrame) {
    pane->secondaryPress(item(u"Check", NodeType::Subroutine), {}, false);
    pane->menuAction(cmd::kTreeShowCallingFunction)->trigger();
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "App.Orders [Frame]");
    pane->secondaryPress(item(u"Scan", NodeType::Frame), {}, false);
    pane->menuAction(cmd::kTreeShowNodes)->trigger();
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "App.Orders.Scan [Frame]");
}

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
         item(u"System Date Template", NodeType::Template),
         {false, false, true, false, false, false, true}},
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
    const int ids[] = {cmd::kTreeShowCallingFunction,
                       cmd::kTreeShowNodes,
                       cmd::kTreeProperties,
                       cmd::kTreeCopy,
                       cmd::kTreeCut,
                       cmd::kTreePaste,
                       cmd::kTreeDelete};
    for (const auto& c : cases) {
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
    orders->setExpanded(true);
    pane->tree()->setCurrentItem(item(u"Scan", NodeType::Frame));
    CDocContext& doc = *window->application();
    ASSERT_TRUE(doc.renameRootFrame(u"Shop"));
    pane->refresh();
    EXPECT_EQ(pane->tree()->topLevelItem(0)->text(0), "Shop");
    EXPECT_TRUE(item(u"Orders", NodeType::Frame)->isExpanded());
    EXPECT_EQ(pane->tree()->currentItem(), item(u"Scan", NodeType::Frame));
}

}  // namespace
}  // namespace tarvo::ui
