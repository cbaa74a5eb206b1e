// The main windows: which window receives an application, titles, saving,
// closing, the recent-file list, placement and the Download command.
#include "main_window.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>
#include <QToolBar>

#include "tarvo/editor/commands.h"
#include "dialog_keyboard.h"
#include "explorer_pane.h"
#include "flowchart_view.h"
#include "main_window_manager.h"
#include "tarvo/model/model.h"
#include "window_test_support.h"

namespace tarvo::ui {
namespace {

using namespace testing;

// The shipped example script is only read; each test copies it into its own folder through
// example(), so no test can change it.
const std::string kExample = std::string(TARVO_EXAMPLES_DIR) + "/hello.scr";

// Each test gets a fresh manager whose messages, questions and file choices go to the scripted
// dialogs, so the test can read what was shown and asked and supply answers in advance.
class MainWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        application();
        manager = std::make_unique<MainWindowManager>();
        manager->setDialogs(&dialogs);
    }
    // The manager is destroyed first, so windows it closes can still use scripted answers. A
    // leftover answer means the test expected a question that was never asked.
    void TearDown() override {
        manager.reset();
        EXPECT_TRUE(dialogs.answers.empty()) << "unused answers";
    }
    // Creates a window only when the manager holds none, so repeated calls return the same window
    // until it is closed.
    MainWindow* first() {
        if (manager->windows().empty()) manager->createWindow();
        return manager->windows().front();
    }
    // ASSERT in a void helper only returns from the helper. The test is marked failed, but its
    // body continues; the id in the message names the missing or disabled command.
    void trigger(MainWindow* w, int id) {
        QAction* a = w->action(id);
        ASSERT_NE(a, nullptr) << id;
        ASSERT_TRUE(a->isEnabled()) << id;
        a->trigger();
    }
    // A copy of the example in the test's folder.
    std::string example(const std::string& name = "hello.scr") {
        // Overwrites any file of that name already in the folder.
        std::string path = folder.file(name);
        writeFile(path, readFile(kExample));
        return path;
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
    // Declared last, so it is destroyed before the dialogs it points to and the folder; TearDown
    // resets it earlier still.
    std::unique_ptr<MainWindowManager> manager;
};

TEST_F(MainWindows, NewAndOpenFillAnEmptyWindowAndOtherwiseOpenASecondOne) {
    MainWindow* w = first();
    EXPECT_EQ(w->application(), nullptr);
    EXPECT_EQ(w->windowTitle(), "Tarvo");
    trigger(w, command::kNew);
    ASSERT_NE(w->application(), nullptr);
    EXPECT_EQ(manager->windows().size(), 1u);
    EXPECT_EQ(w->windowTitle(), "New Application[*] - Tarvo");
    // The root frame shows at once.
    ASSERT_EQ(w->views().size(), 1u);
    // A new application's root frame is titled "Frame1"; once a script is opened, it takes the
    // script's name.
    EXPECT_EQ(w->mdiArea()->activeSubWindow()->windowTitle(), "Frame1 [Frame]");

    // An untouched new application is replaced by Open.
    CDocContext* untouched = w->application();
    std::string path = example();
    dialogs.files = {path};
    trigger(w, command::kOpen);
    EXPECT_EQ(manager->windows().size(), 1u);
    // The same window now holds a different application object: the untouched new one was
    // replaced, not kept beside it.
    EXPECT_NE(w->application(), untouched);
    EXPECT_EQ(w->windowTitle(), "hello[*] - Tarvo");
    EXPECT_EQ(w->mdiArea()->activeSubWindow()->windowTitle(), "hello [Frame]");

    // A window holding a saved application sends New and Open to new windows.
    trigger(w, command::kNew);
    // The manager lists windows in creation order, so the window made by New is at index 1.
    ASSERT_EQ(manager->windows().size(), 2u);
    MainWindow* second = manager->windows()[1];
    EXPECT_NE(second, w);
    ASSERT_NE(second->application(), nullptr);
    EXPECT_EQ(second->documentState().neverSaved, true);
    EXPECT_EQ(w->windowTitle(), "hello[*] - Tarvo");

    dialogs.files = {path};
    trigger(w, command::kOpen);
    // The file already open in w still gets a third window; Open does not reuse the window that
    // shows it.
    ASSERT_EQ(manager->windows().size(), 3u);
    EXPECT_EQ(manager->windows()[2]->windowTitle(), "hello[*] - Tarvo");
    // Nothing of one application is shared with another.
    EXPECT_NE(manager->windows()[2]->application(), w->application());

    // A changed new application is not replaced by Open either.
    changeSomething(*second);
    dialogs.files = {path};
    trigger(second, command::kOpen);
    // The changed new application in the second window keeps it, so Open makes a fourth window.
    EXPECT_EQ(manager->windows().size(), 4u);
    EXPECT_EQ(second->windowTitle(), "New Application[*] - Tarvo");
}

TEST_F(MainWindows, AScriptThatCannotBeLoadedLeavesTheWindowAsItWas) {
    MainWindow* w = first();
    trigger(w, command::kNew);
    CDocContext* before = w->application();
    std::string bad = folder.file("missing.scr");
    // The missing file fails the load. The earlier application stays, a message is shown, and the
    // recent-file list gets no entry.
    EXPECT_FALSE(w->loadApplication(QString::fromStdString(bad)));
    EXPECT_EQ(w->application(), before);
    EXPECT_FALSE(dialogs.shown.empty());
    EXPECT_TRUE(manager->config().recentFiles.entries().empty());
}

// Open from a window that holds an application makes a window for the file;
// when the file is no script, the user is told and no empty window is left
// behind. The only window of the program stays.
TEST_F(MainWindows, AFileThatIsNoScriptLeavesNoExtraWindow) {
    // The name ends in ".scr", but the contents are no script, so the extension alone does not
    // make a file load.
    const std::string notes = folder.file("notes.scr");
    writeFile(notes, "Shopping list\nmilk\n");
    MainWindow* w = first();
    ASSERT_TRUE(w->loadApplication(QString::fromStdString(example())));
    // The window made for the file is removed again. Exactly one message is shown, and the manager
    // returns nullptr.
    EXPECT_EQ(manager->openInNewWindow(w, QString::fromStdString(notes)), nullptr);
    EXPECT_EQ(manager->windows().size(), 1u);
    EXPECT_EQ(manager->windows().front(), w);
    EXPECT_EQ(dialogs.shown.size(), 1u);

    manager->windows().front()->close();
    // Lets the events from the close run before a new window is made.
    QApplication::processEvents();
    MainWindow* only = manager->createWindow();
    // Even a fresh empty window that fails to load stays open, because it is the only one.
    EXPECT_FALSE(only->loadApplication(QString::fromStdString(notes)));
    EXPECT_EQ(manager->windows().size(), 1u);
}

TEST_F(MainWindows, TheSixtyFourthWindowIsRefused) {
    MainWindow* w = first();
    while (manager->windows().size() < 63) ASSERT_NE(manager->createWindow(w), nullptr);
    // The 64th window is refused: nullptr, one message, and the count stays at 63.
    EXPECT_EQ(manager->createWindow(w), nullptr);
    EXPECT_EQ(manager->windows().size(), 63u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0], "Tarvo|ERROR: Cannot create ANY MORE threads!!!");
    // One window closed makes room again.
    manager->windows().back()->close();
    EXPECT_EQ(manager->windows().size(), 62u);
    EXPECT_NE(manager->createWindow(w), nullptr);
}

TEST_F(MainWindows, SaveOfANewApplicationAsksForAFileAndNamesTheWindowAfterIt) {
    MainWindow* w = first();
    trigger(w, command::kNew);
    // The chosen name has no extension; Save appends ".scr", names the root frame after the file's
    // base name, and stores the full path in the recent list.
    std::string path = folder.file("Orders");
    dialogs.files = {path};
    trigger(w, command::kSave);
    // The scripted dialogs record a file-dialog request as "file".
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"file"});
    std::string saved = readFile(path + ".scr");
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.find("Frame \"Orders\""), std::string::npos);
    EXPECT_EQ(w->windowTitle(), "Orders[*] - Tarvo");
    EXPECT_FALSE(w->documentState().neverSaved);
    EXPECT_EQ(w->mdiArea()->activeSubWindow()->windowTitle(), "Orders [Frame]");
    EXPECT_EQ(manager->config().recentFiles.entries(), std::vector<std::string>{path + ".scr"});

    // Save again writes without asking.
    trigger(w, command::kSave);
    // Still one request: once a file is known, Save writes to it directly.
    EXPECT_EQ(dialogs.asked.size(), 1u);
}

TEST_F(MainWindows, CloseAsksToSaveChangesThroughTheSaveDialog) {
    MainWindow* w = first();
    std::string path = example();
    ASSERT_TRUE(w->loadApplication(QString::fromStdString(path)));

    // Unchanged: closes without a question.
    trigger(w, command::kClose);
    EXPECT_EQ(w->application(), nullptr);
    EXPECT_TRUE(w->views().empty());
    EXPECT_EQ(w->windowTitle(), "Tarvo");
    EXPECT_FALSE(w->action(command::kSave)->isEnabled());

    ASSERT_TRUE(w->loadApplication(QString::fromStdString(path)));
    changeSomething(*w);
    // The question the close asks is recorded as "402"; Cancel leaves the application open.
    dialogs.answers = {Answer::Cancel};
    trigger(w, command::kClose);
    EXPECT_NE(w->application(), nullptr);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"402"});

    // Yes asks for the file although the application has one; a cancelled
    // Save dialog keeps the application, so nothing is lost unasked.
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    dialogs.files = {""};
    trigger(w, command::kClose);
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"402", "file"}));
    EXPECT_NE(w->application(), nullptr);
    // The dialog opens where the script lives, on its name.
    EXPECT_EQ(dialogs.offered, std::vector<std::string>{path.substr(0, path.size() - 4)});

    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    dialogs.files = {folder.file("copy.scr")};
    trigger(w, command::kClose);
    EXPECT_EQ(w->application(), nullptr);
    EXPECT_FALSE(readFile(folder.file("copy.scr")).empty());
    // The file chosen in the Save dialog becomes the newest recent entry.
    EXPECT_EQ(manager->config().recentFiles.entries().front(), folder.file("copy.scr"));

    ASSERT_TRUE(w->loadApplication(QString::fromStdString(path)));
    changeSomething(*w);
    // No discards the change and closes without saving.
    dialogs.answers = {Answer::No};
    trigger(w, command::kClose);
    EXPECT_EQ(w->application(), nullptr);
}

TEST_F(MainWindows, UndoAndRedoBackToTheSavedStateLeaveTheDocumentUnmodified) {
    MainWindow* w = first();
    ASSERT_TRUE(w->loadApplication(QString::fromStdString(example())));
    EXPECT_FALSE(w->documentState().modified);
    // trigger() asserts the action is enabled, so command states are brought up to date after the
    // load first.
    w->updateCommandStates();
    trigger(w, command::kCreateFrame + 4);  // a Display node
    EXPECT_TRUE(w->documentState().modified);
    trigger(w, command::kUndo);
    EXPECT_FALSE(w->documentState().modified);
    trigger(w, command::kRedo);
    EXPECT_TRUE(w->documentState().modified);
    // Saving moves the unmodified point to the redone state, so undoing from here makes the
    // document modified again.
    trigger(w, command::kSave);
    EXPECT_FALSE(w->documentState().modified);
    trigger(w, command::kUndo);
    EXPECT_TRUE(w->documentState().modified);
    trigger(w, command::kRedo);
    EXPECT_FALSE(w->documentState().modified);
}

TEST_F(MainWindows, ClosingTheWindowAsksAndCancelKeepsIt) {
    MainWindow* w = first();
    trigger(w, command::kNew);
    changeSomething(*w);
    // close() returns false on Cancel, and the window stays in the manager's list; after No, it
    // closes and leaves the list.
    dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_EQ(manager->windows().size(), 1u);
    dialogs.answers = {Answer::No};
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(manager->windows().empty());
}

TEST_F(MainWindows, RecentFilesAreListedNewestFirstAndOpenFromTheMenu) {
    MainWindow* w = first();
    std::string a = example("a.scr");
    std::string b = example("b.scr");
    ASSERT_TRUE(w->loadApplication(QString::fromStdString(a)));
    // The return value is not used; b opens in a second window because w already holds a.
    manager->openInNewWindow(w, QString::fromStdString(b));
    QList<QAction*> entries = w->recentFilesMenu()->actions();
    ASSERT_EQ(entries.size(), 2);
    // Entries read "&N path", numbered from 1, newest first.
    EXPECT_EQ(entries[0]->text().toStdString(), "&1 " + b);
    EXPECT_EQ(entries[1]->text().toStdString(), "&2 " + a);
    // From a window holding an application the entry opens a third window.
    entries[1]->trigger();
    ASSERT_EQ(manager->windows().size(), 3u);
    EXPECT_EQ(manager->windows()[2]->documentState().path, a);
    // Opening a from the menu moves it back to the top of the list.
    EXPECT_EQ(w->recentFilesMenu()->actions()[0]->text().toStdString(), "&1 " + a);
}

TEST_F(MainWindows, PlacementAndPanesComeFromTheSettingsAndGoBackOnClose) {
    auto& config = manager->config();
    // The last four values act as left, top, right and bottom: right 640 minus left 40 gives width
    // 600, and bottom 510 minus top 30 gives height 480.
    config.placement = {1, 1, 1, 1, 40, 30, 640, 510};
    config.showNodesToolbar = false;
    config.showTree = false;
    MainWindow* w = first();
    EXPECT_EQ(w->geometry(), QRect(40, 30, 600, 480));
    EXPECT_FALSE(w->nodesToolBar()->isVisibleTo(w));
    EXPECT_TRUE(w->fileToolBar()->isVisibleTo(w));
    EXPECT_FALSE(w->action(command::kViewNodesToolbar)->isChecked());
    EXPECT_TRUE(w->action(command::kViewToolbar)->isChecked());
    w->setGeometry(50, 60, 700, 500);
    w->close();
    // Closing writes the geometry back: left 50, top 60, right 50+700=750, bottom 60+500=560.
    EXPECT_EQ(config.placement.left, 50);
    EXPECT_EQ(config.placement.top, 60);
    EXPECT_EQ(config.placement.right, 750);
    EXPECT_EQ(config.placement.bottom, 560);
}

// Each View toggle is checked exactly when its pane shows, whichever way the
// settings start it, and stays so once the window is on screen.
TEST_F(MainWindows, ViewTogglesShowWhetherTheirPanesShow) {
    // Both starting states are tried, each in a window of its own made after the settings are set.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "panes on" : "panes off");
        auto& config = manager->config();
        config.showToolbar = config.showNodesToolbar = config.showStatus = config.showTree = shown;
        MainWindow* w = manager->createWindow();
        w->show();
        // Visibility is checked after the window is shown and pending events have run, so a pane
        // hidden or shown only on show is counted.
        QApplication::processEvents();
        const std::pair<int, QWidget*> panes[] = {
            {command::kViewToolbar, w->fileToolBar()},
            {command::kViewNodesToolbar, w->nodesToolBar()},
            {command::kViewStatusBar, w->statusBar()},
            {command::kViewExplorer, w->explorer()},
        };
        for (const auto& [id, pane] : panes) {
            SCOPED_TRACE(id);
            EXPECT_EQ(pane->isVisible(), shown);
            EXPECT_EQ(w->action(id)->isChecked(), shown);
        }
        // The toggle hides and shows its pane.
        w->action(command::kViewStatusBar)->trigger();
        // One trigger flips the status bar from its starting state.
        EXPECT_EQ(w->statusBar()->isVisible(), !shown);
        w->close();
    }
}

// Within one menu (and in the menu bar) no two entries share an access key,
// so Alt and a letter always reaches the entry it shows.
TEST_F(MainWindows, EveryMenuEntryHasAnAccessKeyOfItsOwn) {
    MainWindow* w = first();
    std::vector<QMenu*> menus;
    auto keysOf = [&](const QList<QAction*>& actions, const QString& where) {
        // One map per call: access keys only have to differ within a single menu or the menu bar.
        std::map<QChar, QString> seen;
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            if (a->menu()) menus.push_back(a->menu());
            const QString text = a->text();
            const QChar key = mnemonicOf(text);
            // Entries whose text yields no access key are skipped, not counted as clashes.
            if (key.isNull()) continue;
            // emplace does not insert a key already present; the message then names both entries
            // that share it.
            auto [it, added] = seen.emplace(key, text);
            EXPECT_TRUE(added) << where.toStdString() << ": \"" << text.toStdString() << "\" and \""
                               << it->second.toStdString() << "\"";
        }
    };
    keysOf(w->menuBar()->actions(), "menu bar");
    // Indexing, not a range loop, because keysOf appends submenus to menus while this loop runs;
    // the loop reaches them too.
    for (std::size_t i = 0; i < menus.size(); ++i) keysOf(menus[i]->actions(), menus[i]->title());
    // The count includes submenus found along the way.
    EXPECT_GE(menus.size(), 7u);
}

TEST_F(MainWindows, APlacementReachingPastTheScreenIsMovedOntoIt) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    auto& config = manager->config();
    // The right and bottom part lies beyond the screen's edge.
    config.placement = {1,
                        1,
                        1,
                        1,
                        screen.right() - 200,
                        screen.bottom() - 150,
                        screen.right() + 300,
                        screen.bottom() + 250};
    MainWindow* w = first();
    EXPECT_TRUE(screen.contains(w->geometry())) << w->geometry().x() << "," << w->geometry().y();
    EXPECT_EQ(w->geometry().size(), QSize(500, 400));
    // A further window, moved down and right of the first, stays on the screen too.
    MainWindow* second = manager->createWindow();
    EXPECT_TRUE(screen.contains(second->geometry()));
}

// Dropping script files on a window opens them as Open does; other files
// are not taken.
TEST_F(MainWindows, DroppedScriptsOpenAsOpenOpensThem) {
    MainWindow* w = first();
    // Sends a drag-enter first; a drop is sent only if the enter was accepted. The result is
    // whether the drop was accepted.
    auto drop = [&](const std::vector<std::string>& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
        data.setUrls(urls);
        const QPoint at = w->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &dropped);
        return dropped.isAccepted();
    };
    std::string text = folder.file("notes.txt");
    writeFile(text, "not a script");
    EXPECT_FALSE(drop({text}));
    EXPECT_EQ(w->application(), nullptr);

    // An empty window takes the first script; the second opens a window of its own.
    std::string a = example("A.scr"), b = example("B.SCR");
    // The text file among the scripts is skipped, and the drop is still accepted.
    EXPECT_TRUE(drop({a, text, b}));
    EXPECT_EQ(w->windowTitle(), "A[*] - Tarvo");
    ASSERT_EQ(manager->windows().size(), 2u);
    EXPECT_EQ(manager->windows()[1]->windowTitle(), "B[*] - Tarvo");
}

TEST_F(MainWindows, SettingsAreSavedWhenTheLastWindowCloses) {
    manager->setDialogs(nullptr);
    manager =
        std::make_unique<MainWindowManager>(std::make_unique<shell::ConfigStore>(folder.path()));
    manager->setDialogs(&dialogs);
    MainWindow* a = manager->createWindow();
    manager->createWindow(a);
    ASSERT_TRUE(a->loadApplication(QString::fromStdString(example())));
    a->close();
    // Closing one of two windows writes no settings.
    EXPECT_TRUE(readFile(folder.file("TarvoCfg.ini")).empty());
    manager->windows().front()->close();
    // Closing the last window writes both files: the settings with the grid size, and the recent
    // list with the loaded script.
    EXPECT_NE(readFile(folder.file("TarvoCfg.ini")).find("GridSizeX=10"), std::string::npos);
    EXPECT_NE(readFile(folder.file("TarvoRecent.ini")).find(folder.file("hello.scr")),
              std::string::npos);
}

#ifdef TARVO_WITH_VERNEL
TEST_F(MainWindows, TheLanguageComponentIsLoadedOnFirstUseAndItsFailureShowsDllError) {
    struct Case {
        const char* what;
        std::string library;
        QString font;  // what the lookup answers for "Chs"
        std::vector<std::string> shown;
    };
    const std::string failure = "DLL Error|Fatal error with VERNEL.DLL.\nCall Engineering.";
    // The real library answers "SimSun" and shows nothing. The missing one answers empty and shows
    // the failure twice, because the second lookup tries to load it again.
    const Case cases[] = {
        {"the component", VERNEL_LIBRARY_PATH, "SimSun", {}},
        // Each failed attempt is reported; the next lookup tries again.
        {"a missing library", folder.file("libvernel.so"), "", {failure, failure}},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        manager->setLanguageLibraryPaths({c.library});
        MainWindow* w = manager->createWindow();
        // Getting the lookup loads nothing; loading waits for the first call.
        PromptFontLookup lookup = w->promptFont();
        EXPECT_TRUE(dialogs.shown.empty()) << c.what << ": nothing is loaded before the first use";
        EXPECT_EQ(lookup(u"Chs"), c.font) << c.what;
        // A second lookup from a fresh promptFont() call gives the same answer.
        EXPECT_EQ(w->promptFont()(u"Chs"), c.font) << c.what;
        EXPECT_EQ(dialogs.shown, c.shown) << c.what;
        w->close();
    }
}
#endif

// ---- Download -----------------------------------------------------------------------

class Download : public MainWindows {
  protected:
    void SetUp() override {
        MainWindows::SetUp();
        record = folder.file("started.txt");
        compiler = folder.file("fake compiler");
        writeFile(compiler, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record + "'\n");
        ::chmod(compiler.c_str(), 0755);
        // Every Download test starts this script, never a real compiler.
        manager->setCompilerPath(QString::fromStdString(compiler));
    }
    std::string record;
    std::string compiler;
};

TEST_F(Download, AModifiedNeverSavedApplicationAnsweredNoShows321AndStartsNothing) {
    MainWindow* w = first();
    trigger(w, command::kNew);
    changeSomething(*w);
    dialogs.answers = {Answer::No};
    trigger(w, command::kDownload);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"402"});
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"321"});
    // Give a started process the time to show itself.
    runUntil([] { return false; }, 300);
    EXPECT_TRUE(readFile(record).empty());
}

TEST_F(Download, ASavedApplicationStartsTheCompilerWithThePathAsOneArgument) {
    MainWindow* w = first();
    // The space in the script's name checks that the path reaches the compiler as one argument.
    std::string path = example("my app.scr");
    ASSERT_TRUE(w->loadApplication(QString::fromStdString(path)));
    trigger(w, command::kDownload);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
    // The record starts "1\n" at positions 0 and 1; a newline found from position 2 on ends the
    // path line, so the record is complete.
    ASSERT_TRUE(runUntil([&] { return readFile(record).find('\n', 2) != std::string::npos; }));
    EXPECT_EQ(readFile(record), "1\n" + path + "\n");
}

TEST_F(Download, AChangedApplicationIsSavedFirstWhenAnsweredYes) {
    MainWindow* w = first();
    std::string path = example();
    ASSERT_TRUE(w->loadApplication(QString::fromStdString(path)));
    changeSomething(*w);
    dialogs.answers = {Answer::Yes};
    trigger(w, command::kDownload);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"402"});
    ASSERT_TRUE(runUntil([&] { return readFile(record).find('\n', 2) != std::string::npos; }));
    EXPECT_EQ(readFile(record), "1\n" + path + "\n");
    // Saved under its own path: the script's first line now names it.
    EXPECT_NE(readFile(path).find("Tarvo Script Program : " + path), std::string::npos);
    EXPECT_FALSE(w->documentState().modified);
}

TEST_F(Download, ACheckThatFailsShowsTheFirstProblemOpensItsFrameAndStartsNothing) {
    MainWindow* w = first();
    // A new application's frames start nowhere: the root frame and Orders.
    trigger(w, command::kNew);
    CDocContext& doc = *w->application();
    doc.addNode(doc.rootFrame(), std::make_unique<CFrameNode>(u"Orders"), true);
    dialogs.files = {folder.file("App.scr")};
    trigger(w, command::kSave);
    trigger(w, command::kDownload);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // Only the first problem is in the message, naming the root frame after the saved file, "App";
    // the details list the Orders frame's problem as well.
    EXPECT_EQ(dialogs.shown[0], "Tarvo Error|Missing next node in Frame App Start node");
    ASSERT_EQ(dialogs.details.size(), 1u);
    EXPECT_NE(dialogs.details[0].find("Missing next node in Frame App.Orders Start node"),
              std::string::npos);
    // The root frame's view is active with its Start node selected.
    FlowchartView* view = w->activeView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->function(), &doc.rootFrame());
    ASSERT_EQ(view->lib().selection().size(), 1u);
    EXPECT_EQ(view->lib().modelNode(view->lib().selection()[0]), &doc.rootFrame().entry());
    runUntil([] { return false; }, 300);
    EXPECT_TRUE(readFile(record).empty());
}

TEST_F(Download, AScriptTheCompilerRefusesIsNotHandedToIt) {
    // The file on disk was edited by hand after it was opened: a stray ";"
    // at its end, which the compiler refuses.
    MainWindow* w = first();
    std::string path = example();
    ASSERT_TRUE(w->loadApplication(QString::fromStdString(path)));
    const std::string text = readFile(path);
    writeFile(path, text + ";\r\n");
    // A text ending in a newline has as many lines as newlines, so the appended ";" falls past
    // that count.
    const long lastLine = std::count(text.begin(), text.end(), '\n');
    trigger(w, command::kDownload);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::string expected =
        "Tarvo Error|The compiler refuses " + path + ": Syntax Error (line ";
    // rfind with position 0 only matches at the start, making this a starts-with test.
    ASSERT_EQ(dialogs.shown[0].rfind(expected, 0), 0u) << dialogs.shown[0];
    // The line the compiler names lies past the script as it was saved.
    EXPECT_GT(std::stol(dialogs.shown[0].substr(expected.size())), lastLine) << dialogs.shown[0];
    runUntil([] { return false; }, 300);
    EXPECT_TRUE(readFile(record).empty());
}

TEST_F(Download, AProblemInsideAChildFrameOpensThatFrameWithTheNodeSelected) {
    MainWindow* w = first();
    trigger(w, command::kNew);
    CDocContext& doc = *w->application();
    auto* orders = static_cast<CFrameNode*>(
        doc.addNode(doc.rootFrame(), std::make_unique<CFrameNode>(u"Orders"), true));
    CNodeBase* hello = doc.addNode(*orders, std::make_unique<CDisplayNode>(u"Hello"), true);
    ASSERT_TRUE(orders && hello);
    // The root frame starts in Orders, Orders at Hello, and Hello leads nowhere.
    doc.rootFrame().entry().next.setTarget(NodeType::Frame, u"Orders");
    orders->entry().next.setTarget(NodeType::Display, u"Hello");
    dialogs.files = {folder.file("App.scr")};
    trigger(w, command::kSave);
    trigger(w, command::kDownload);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0],
              "Tarvo Error|Missing next node in Frame App.Orders, Display node Hello");
    EXPECT_TRUE(dialogs.details.empty());
    FlowchartView* view = w->activeView();
    ASSERT_NE(view, nullptr);
    // The view switches to the child frame that holds the problem, not to the root frame.
    EXPECT_EQ(view->function(), orders);
    ASSERT_EQ(view->lib().selection().size(), 1u);
    EXPECT_EQ(view->lib().modelNode(view->lib().selection()[0]), hello);
    runUntil([] { return false; }, 300);
    EXPECT_TRUE(readFile(record).empty());
}

TEST_F(Download, ACompilerThatCannotStartShows308) {
    MainWindow* w = first();
    ASSERT_TRUE(w->loadApplication(QString::fromStdString(example())));
    // A path that names no file makes the start fail, and "308" is shown.
    manager->setCompilerPath(QString::fromStdString(folder.file("no such compiler")));
    trigger(w, command::kDownload);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"308"});
}

}  // namespace
}  // namespace tarvo::ui
