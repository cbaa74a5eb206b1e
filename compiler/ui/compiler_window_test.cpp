// The compiler window as a user meets it, on the offscreen platform.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "about_dialog.h"
#include "compiler_window.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::compiler {
namespace {

namespace fs = std::filesystem;

const char* const kScript =
    "Declarations (\nREG \"R\"\n)\nFrame \"F\" ( Return \"F.R\" ( "
    "Source(), Special(), Destination(), Branch() ) )\n";

// One application for the whole run, ended before the program's static objects are.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);  // no display needed
        application_ = new QApplication(argc_, argv_);
    }
    void TearDown() override { delete application_; }

  private:
    int argc_ = 1;
    char name_[32] = "compiler_window_tests";
    char* argv_[2] = {name_, nullptr};
    QApplication* application_ = nullptr;
};
[[maybe_unused]] ::testing::Environment* const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Each test gets a new window, built when the fixture is built, after the environment's SetUp has
// created the application that Qt widgets need.
class CompilerWindowTest : public tarvo::testing::TempFolderTest {
  protected:
    // Compiles in these tests would otherwise start the transfer utility; only tests that call
    // startTransfer turn it on.
    void SetUp() override { window_.setTransferEnabled(false); }  // unless a test names a program
    void startTransfer(const std::string& program) {
        window_.setTransferProgram(program);
        window_.setTransferEnabled(true);
    }

    // Reads every row of the window's log list in order, so index 0 is the oldest line still kept
    // and back() the newest.
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < window_.logList()->count(); ++i)
            lines.push_back(window_.logList()->item(i)->text().toStdString());
        return lines;
    }
    // A line counts only as an exact match of a whole row, not as a substring of one.
    bool logHas(const std::string& line) const {
        auto lines = logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Searches each menu of the menu bar for an action whose text matches exactly, mnemonic
    // ampersand included; nullptr when none does.
    QAction* fileAction(const QString& text) const {
        for (QAction* menu : window_.menuBar()->actions())
            for (QAction* action : menu->menu()->actions())
                if (action->text() == text) return action;
        return nullptr;
    }

    CompilerWindow window_;
};

// The title turns from the program's name to one carrying the script's base name in lower case,
// while the image keeps the script's own case (Orders.hex).
TEST_F(CompilerWindowTest, KeepsTheLastEightLogLinesAndSetsTheTitle) {
    EXPECT_EQ(window_.windowTitle(), "Qor Portable Compiler");
    EXPECT_TRUE(window_.compile(QString::fromStdString(temp_.write("Orders.scr", kScript))));
    EXPECT_EQ(window_.windowTitle(), "Tarvo Compiler [orders]");
    auto lines = logLines();
    // With eleven lines logged and eight kept, the three oldest are gone, so lines[0] is the
    // fourth line logged.
    ASSERT_EQ(lines.size(), size_t(CompilerWindow::kLogLines));  // eleven lines were logged
    EXPECT_EQ(lines[0], "Syntax of Frame F OK");
    EXPECT_EQ(lines[1], "HEX conversion of Program follows :");
    EXPECT_EQ(lines[7], "Node Count = 1");
    EXPECT_TRUE(temp_.exists("Orders.hex"));
    EXPECT_EQ(window_.exitStatus(), 0);
}

// The glyph files are found where the tool chain keeps them, whatever the current folder.
TEST_F(CompilerWindowTest, ChineseScriptFindsTheGlyphFilesFromAnotherFolder) {
    // The glyph files are looked for beside the running test executable; without them the test
    // cannot show anything.
    if (!fs::exists(fs::read_symlink("/proc/self/exe").parent_path() / "cp936all.bmf"))
        GTEST_SKIP() << "the glyph files were not built";
    // Moving into the temporary folder makes any lookup relative to the current folder fail; the
    // old folder is restored before the checks so later tests run where they started.
    fs::path previous = fs::current_path();
    fs::current_path(temp_.path());
    std::string script = std::string(
                             "Portable \"VK7100\"\nLanguage \"Chs\"\nCharset 2 \"4e2d 6587\"\n"
                             "SystemFontSize 12\n") +
                         kScript;
    bool written = window_.compile(QString::fromStdString(temp_.write("chinese.scr", script)));
    fs::current_path(previous);
    EXPECT_TRUE(written);
    EXPECT_FALSE(logHas("Error locating bitmap file"));
    EXPECT_TRUE(logHas("Program Completed HEX Code Generation Phase."));
    EXPECT_TRUE(temp_.exists("chinese.hex"));
}

TEST_F(CompilerWindowTest, ImageThatCannotBeWrittenFailsTheCompile) {
    // A folder in the image's place cannot be replaced by a file, even for root.
    fs::create_directory(temp_.path() / "hello.hex");
    std::string marker = temp_.file("transfer-started");
    // The fake utility only leaves a marker file, so its start can be seen without a real
    // transfer; chmod makes the shell script executable.
    std::string fakeTransfer = temp_.write("fake-tarvoxfer", "#!/bin/sh\ntouch '" + marker + "'\n");
    ::chmod(fakeTransfer.c_str(), 0755);
    startTransfer(fakeTransfer);

    EXPECT_FALSE(window_.compile(QString::fromStdString(temp_.write("hello.scr", kScript))));
    auto lines = logLines();
    EXPECT_TRUE(logHas("Error creating hello.hex"));
    EXPECT_EQ(lines.back(), "Program Failed HEX Code Generation Phase.");
    EXPECT_FALSE(logHas("Program Completed HEX Code Generation Phase."));
    EXPECT_FALSE(logHas("Node Count = 1"));
    // One is the no-image status, not the transfer-not-started one, since a failed compile never
    // reaches the transfer.
    EXPECT_EQ(window_.exitStatus(), 1);
    // A started process needs time to create its marker; without this wait the check below could
    // pass even if the utility had been started.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(temp_.exists("transfer-started")) << "no transfer after a failed compile";
}

TEST_F(CompilerWindowTest, ScriptsThatCannotBeReadSayWhyInTheLog) {
    const struct {
        std::string name;
        bool create;
        std::string line;
    } cases[] = {
        {"none.scr", false, "Error opening none.scr"},
        {"empty.scr", true, "Error empty.scr is empty"},
    };
    for (const auto& c : cases) {
        // Only the empty case gets a file on disk; the missing case compiles a path that was never
        // written.
        if (c.create) temp_.write(c.name, "");
        EXPECT_FALSE(window_.compile(QString::fromStdString(temp_.file(c.name))));
        EXPECT_TRUE(logHas(c.line)) << c.line;
        EXPECT_EQ(logLines().back(), "Syntax Error (line 1)");
    }
}

// Drives the Open dialog: chooses `file` in it as soon as it shows.
void chooseInOpenDialog(const QString& file) {
    // The zero-delay timer fires from the event loop that runs while openScript waits on its
    // dialog, so the dialog is already showing when the lambda scans the top-level widgets.
    QTimer::singleShot(0, [file] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible()) continue;
            EXPECT_EQ(dialog->windowTitle(), "Compile File");
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
}

TEST_F(CompilerWindowTest, OpenCompilesTheFileThatWasChosen) {
    // The upper-case extension checks that the dialog's choice is compiled as given and that the
    // image still gets the .hex extension (Upper.hex).
    std::string upper = temp_.write("Upper.SCR", kScript);
    chooseInOpenDialog(QString::fromStdString(upper));
    window_.openScript();
    EXPECT_EQ(window_.scriptPath().toStdString(), upper);
    EXPECT_TRUE(logHas("Node Count = 1"));
    EXPECT_TRUE(temp_.exists("Upper.hex"));

    // Another extension is compiled as chosen, not swapped for a .scr of the same name.
    std::string other = temp_.write("big.hex", kScript);
    chooseInOpenDialog(QString::fromStdString(other));
    window_.openScript();
    EXPECT_EQ(window_.scriptPath().toStdString(), other);
    EXPECT_FALSE(logHas("Error opening big.scr"));
}

TEST_F(CompilerWindowTest, FileCompileCompilesTheCurrentScriptAgain) {
    // The text carries the mnemonic ampersand, so it must be matched as written.
    QAction* compile = fileAction("&Compile");
    ASSERT_NE(compile, nullptr);
    compile->trigger();  // no script yet: nothing happens
    EXPECT_EQ(window_.logList()->count(), 0);

    ASSERT_TRUE(window_.compile(QString::fromStdString(temp_.write("again.scr", kScript))));
    // Removing the image first makes its reappearance the proof that the menu action compiled
    // again.
    fs::remove(temp_.path() / "again.hex");
    compile->trigger();
    EXPECT_TRUE(temp_.exists("again.hex"));
}

// Children of this process that have ended but were not reaped.
int zombieChildren() {
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::string name = entry.path().filename().string();
        // Only the numeric entries of /proc are processes; others such as self or sys are skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        // The command name in stat sits in parentheses and may itself hold spaces or parentheses,
        // so state and parent pid are parsed after the last ')'.
        size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        // A zombie is a child of this process (parent pid matches) in state Z.
        if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == ::getpid() && state == 'Z')
            ++zombies;
    }
    return zombies;
}

// Each of the three compiles starts /bin/true, which exits at once; the window must reap every one
// of them.
TEST_F(CompilerWindowTest, StartedTransferUtilitiesDoNotStayZombies) {
    startTransfer("/bin/true");
    std::string script = temp_.write("z.scr", kScript);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window_.compile(QString::fromStdString(script)));
    EXPECT_FALSE(logHas("Can't access TarvoXfer tool to download application"));
    int zombies = zombieChildren();
    // Polls up to 500 times at 20 ms, about ten seconds, stopping as soon as no zombie is left.
    for (int i = 0; i < 500 && zombies > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        zombies = zombieChildren();
    }
    EXPECT_EQ(zombies, 0);
}

// The compile still succeeds because the image was written; only the exit status and the last log
// line report that the utility did not start.
TEST_F(CompilerWindowTest, TransferUtilityThatCannotStartIsLogged) {
    startTransfer(temp_.file("no-such-tarvoxfer"));
    EXPECT_TRUE(window_.compile(QString::fromStdString(temp_.write("t.scr", kScript))));
    EXPECT_EQ(logLines().back(), "Can't access TarvoXfer tool to download application");
    EXPECT_EQ(window_.exitStatus(), kExitTransferNotStarted);
}

// Started by the generator, the window closes once tarvoxfer runs; when tarvoxfer
// cannot be started it stays open on that line and the exit status says so.
TEST_F(CompilerWindowTest, StaysOpenWhenTheTransferUtilityCannotStart) {
    std::string script = temp_.write("app.scr", kScript);
    // Both answers of the injected starter are tried, each on a fresh window that the test owns.
    for (bool starts : {true, false}) {
        CompilerWindow window;
        std::vector<std::string> started;
        // The starter records every image path it is given and answers the loop's value, so
        // nothing is really started.
        window.setTransferStarter([&](const std::string& image) {
            started.push_back(image);
            return starts;
        });
        window.setStartedFromCommandLine(true);
        window.show();
        ASSERT_TRUE(window.compile(QString::fromStdString(script)));
        // Pending events are run so the window's state after the compile has settled before its
        // visibility is checked.
        QApplication::processEvents();
        // The starter is called exactly once, with the image written beside the script under the
        // .hex extension.
        EXPECT_EQ(started, std::vector<std::string>{temp_.file("app.hex")});
        EXPECT_EQ(window.isVisible(), !starts) << "starts: " << starts;
        QListWidget* log = window.logList();
        bool logged = log->item(log->count() - 1)->text() ==
                      "Can't access TarvoXfer tool to download application";
        EXPECT_EQ(logged, !starts);
        EXPECT_EQ(window.exitStatus(), starts ? kExitImageWritten : kExitTransferNotStarted);
    }
}

TEST_F(CompilerWindowTest, DropsAreCopiesAndCompileOneFile) {
    std::string script = temp_.write("dropped.scr", kScript);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(script))});
    // The drag offers both copy and move; the window must choose copy so the source file is never
    // moved.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&window_, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);

    // The drop carries the single script's URL, and handling it compiles that file.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&window_, &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_TRUE(temp_.exists("dropped.hex"));
}

TEST_F(CompilerWindowTest, LogLinesTakeNoFocus) {
    window_.show();
    ASSERT_TRUE(window_.compile(QString::fromStdString(temp_.write("f.scr", kScript))));
    window_.logList()->setFocus();
    EXPECT_FALSE(window_.logList()->hasFocus()) << "a focused list frames its current line";
}

TEST(CompilerDialogs, AboutBoxShowsTheIconAndItsWholeTitle) {
    AboutDialog about(false);
    about.show();
    EXPECT_FALSE(about.windowIcon().isNull());
    bool iconShown = false;
    for (QLabel* label : about.findChildren<QLabel*>())
        iconShown = iconShown || !label->pixmap().isNull();
    EXPECT_TRUE(iconShown);
    QFont bold = about.font();
    bold.setBold(true);
    // Room for the title text and the frame's icon and buttons beside it.
    EXPECT_GE(about.width(), QFontMetrics(bold).horizontalAdvance(about.windowTitle()) + 100);
}

TEST(CompilerDialogs, HexListingDialogShowsItsWholeTitleAndKeepsTheOptionUnlessOk) {
    int width = 0, titleWidth = 0;
    // The timer fires inside askListingOption's modal loop, measures the dialog and its bold
    // title, then rejects it as closing without OK would.
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QFont bold = dialog->font();
        bold.setBold(true);
        width = dialog->width();
        titleWidth = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle());
        qobject_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_TRUE(askListingOption(true, nullptr)) << "closing without OK keeps the option";
    EXPECT_GE(width, titleWidth + 100);
}

}  // namespace
}  // namespace tarvo::compiler
