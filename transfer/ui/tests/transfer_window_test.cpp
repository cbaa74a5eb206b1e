// The transfer window driving real downloads into the virtual terminal: menus
// during a transfer, the slot question, the title after a success, Esc, Open
// and drops, compact mode and the startup boxes.
#include "transfer_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tests/test_images.h"
#include "../../tests/test_terminal.h"
#include "tarvo/xfer/driver/command_line.h"
#include "tarvo/xfer/driver/virtual_terminal_process.h"
#include "tarvo/xfer/protocol/result_code.h"
#include "qt_test_support.h"
#include "transfer_window_main.h"
#include "about_dialog.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::xfer {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Runs a real TransferWindow against a tarvoterm virtual terminal process, which the tests that
// need one start. ScriptedDialogs answers the window's questions, and runUntil waits on the
// transferEnded and exitRequested signals. The fixture gives each test a temporary folder, helpers
// that write images into it and read what the terminal wrote there, and a PortSettings store
// backed by tarvoxfer.ini in that folder. SetUp skips the test when TARVO_BIN_DIR holds no
// tarvoterm, and TearDown stops the terminal.
class TransferWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application();
        const char* bin = std::getenv("TARVO_BIN_DIR");
        // With TARVO_BIN_DIR unset, the path becomes "/tarvoterm", which the exists check below
        // turns into a skip rather than a failure.
        term_ = std::string(bin ? bin : "") + "/tarvoterm";
        if (!fs::exists(term_)) GTEST_SKIP() << "tarvoterm is not built";
    }
    // TearDown runs even when an assertion ended the test early, so the terminal process is
    // stopped in that case too.
    void TearDown() override { vterm_.stop(); }
    std::string write(const std::string& name, const std::string& text) {
        // Binary mode writes the image bytes exactly as given, with no line-ending conversion.
        std::ofstream out(dir_ / name, std::ios::binary);
        out << text;
        return (dir_ / name).string();
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string startTerminal(std::vector<std::string> args) {
        return startTestTerminal(vterm_, term_, dir_, std::move(args));
    }
    ProgramSettings settingsFor(const std::string& device, const std::string& image) {
        ProgramSettings s;
        s.port.device = device;
        // An empty image leaves s.image at its default, which the Open test uses to make the
        // window ask for a file.
        if (!image.empty()) s.image = *splitImagePath(image, dir_.string());
        return s;
    }
    // Each call gives a new object on the same file, so a test can read back what the window
    // saved.
    PortSettings store() { return PortSettings((dir_ / "tarvoxfer.ini").string()); }
    static bool menusEnabled(TransferWindow& w) {
        // A menu counts as greyed when its menu-bar action is disabled; one enabled menu is not
        // enough for true.
        for (QMenu* m : w.menus())
            if (!m->menuAction()->isEnabled()) return false;
        return true;
    }
    static bool abortOffered(TransferWindow& w) {
        // Abort counts as offered only when its action sits on the menu bar itself.
        return w.menuBar()->actions().contains(w.abortAction());
    }
    static std::string lastLine(TransferWindow& w) {
        QListWidget* list = w.logList();
        // Gives an empty string while the log has no lines.
        return list->count() ? list->item(list->count() - 1)->text().toStdString() : "";
    }

    tarvo::testing::TempFolder folder_{"xfer-ui"};
    // dir_ refers into folder_, so folder_ must stay declared above it to be constructed first.
    const fs::path& dir_ = folder_.path();
    std::string term_;
    VirtualTerminalProcess vterm_;
};

TEST_F(TransferWindowTest, ProgramsAskingForTheSlotAndShowsTheImageInTheTitle) {
    std::string image = makeImageOf("VK61", false, 0, 3, std::vector<std::uint8_t>(400, 0x42));
    std::string path = write("app.hex", image);
    std::string device =
        startTerminal({"--model", "VK61", "--version", "1.20", "--names", "Orders,Stock"});
    ScriptedDialogs dialogs;
    // The zero-based answer 2 is the third slot, which the t.json check at the end expects.
    dialogs.slotAnswer = 2;
    TransferWindow window(settingsFor(device, path), dialogs, store());
    window.show();
    bool greyedDuringTransfer = false;
    // Runs while the window waits for the slot answer, in the middle of the transfer, which is
    // when the menus must be greyed and Abort offered.
    dialogs.onSlotQuestion = [&] {
        greyedDuringTransfer = !menusEnabled(window) && abortOffered(window);
    };
    int result = -1;
    QObject::connect(&window, &TransferWindow::transferEnded, [&](int r) { result = r; });

    window.programPortable();
    // programPortable returns before the transfer ends; runUntil keeps events flowing until
    // transferEnded sets result or the wait runs out.
    ASSERT_TRUE(runUntil([&] { return result >= 0; }));

    EXPECT_EQ(result, kResultSuccess) << lastLine(window);
    EXPECT_EQ(lastLine(window), resultMessage(kResultSuccess));
    EXPECT_EQ(window.windowTitle().toStdString(), "Qor TarvoXfer Programmer [app.hex]");
    ASSERT_EQ(dialogs.slotQuestions.size(), 1u);
    // Only the leading characters are compared, so whatever follows each name in the offered entry
    // is not checked.
    EXPECT_EQ(dialogs.slotQuestions[0][0].substr(0, 6), "Orders");
    EXPECT_EQ(dialogs.slotQuestions[0][1].substr(0, 5), "Stock");
    EXPECT_TRUE(greyedDuringTransfer)
        << "menus greyed and \"&Abort\" offered while the transfer runs";
    EXPECT_TRUE(menusEnabled(window));
    EXPECT_FALSE(abortOffered(window));
    EXPECT_FALSE(window.progressBar()->isVisible());
    // The terminal is stopped before its output files are read, so they are read only after it has
    // finished with them.
    vterm_.stop(5000);
    EXPECT_EQ(read("got.hex"), image);
    EXPECT_NE(read("t.json").find(":100000F602"), std::string::npos) << "loaded into slot 3";
}

TEST_F(TransferWindowTest, CancelInTheSlotDialogEndsAsUserAborted) {
    std::string path = write("app.hex", makeImageOf("VK61"));
    std::string device = startTerminal({"--model", "VK61", "--version", "1.20"});
    ScriptedDialogs dialogs;
    // An answer of -1 stands for Cancel in the slot dialog.
    dialogs.slotAnswer = -1;
    TransferWindow window(settingsFor(device, path), dialogs, store());
    int result = -1;
    QObject::connect(&window, &TransferWindow::transferEnded, [&](int r) { result = r; });
    window.programPortable();
    ASSERT_TRUE(runUntil([&] { return result >= 0; }));
    EXPECT_EQ(result, kResultUserAborted);
    // The title stays the plain programmer title; the image name appears only after a success.
    EXPECT_EQ(window.windowTitle().toStdString(), transferString(msg::kTitleProgrammer));
}

TEST_F(TransferWindowTest, EscAbortsOnlyARunningTransfer) {
    std::string path = write("app.hex", makeImageOf("VK61"));
    // A silent terminal keeps the transfer running, so Esc has something to abort.
    std::string device = startTerminal({"--model", "VK61", "--fault", "silent"});
    ScriptedDialogs dialogs;
    TransferWindow window(settingsFor(device, path), dialogs, store());
    window.show();
    // Key clicks reach the window's shortcuts only while it is the active window.
    QApplication::setActiveWindow(&window);
    int result = -1;
    QObject::connect(&window, &TransferWindow::transferEnded, [&](int r) { result = r; });

    QTest::keyClick(&window, Qt::Key_Escape);  // idle: nothing happens
    EXPECT_EQ(window.logList()->count(), 0);

    window.programPortable();
    // Esc is sent only after the controller is past its start, so it meets a running transfer.
    ASSERT_TRUE(runUntil([&] { return window.controller().beyondStart(); }));
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return result >= 0; }, 10000));
    EXPECT_EQ(result, kResultUserAborted);
    EXPECT_EQ(lastLine(window), resultMessage(kResultUserAborted));
    EXPECT_TRUE(menusEnabled(window));
}

// Close during a transfer asks first: No keeps the transfer, Yes aborts it as
// Esc does and the window closes once it has ended.
TEST_F(TransferWindowTest, CloseDuringATransferAsksAndYesAborts) {
    std::string path = write("app.hex", makeImageOf("VK61"));
    std::string device = startTerminal({"--model", "VK61", "--fault", "silent"});
    ScriptedDialogs dialogs;
    // The first close gets No and the second gets Yes.
    dialogs.yesNoAnswers = {false, true};
    TransferWindow window(settingsFor(device, path), dialogs, store());
    window.show();
    int result = -1, exitCode = -1;
    QObject::connect(&window, &TransferWindow::transferEnded, [&](int r) { result = r; });
    QObject::connect(&window, &TransferWindow::exitRequested, [&](int c) { exitCode = c; });
    window.programPortable();
    ASSERT_TRUE(runUntil([&] { return window.controller().beyondStart(); }));

    window.close();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0], "TarvoXfer|A transfer is running. Abort it?");
    // This short wait is meant to run out; it only gives a wrongly aborted transfer time to report
    // an end.
    runUntil([&] { return result >= 0; }, 300);
    EXPECT_EQ(result, -1) << "No: the transfer goes on";
    EXPECT_TRUE(window.isVisible());

    window.close();
    // Waiting for exitRequested, not transferEnded, checks that the window closes only after the
    // aborted transfer has ended.
    ASSERT_TRUE(runUntil([&] { return exitCode >= 0; }, 10000));
    EXPECT_EQ(result, kResultUserAborted);
    EXPECT_EQ(lastLine(window), resultMessage(kResultUserAborted));
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(window.isVisible());
}

// The first transfer after installing: no port saved and none named. The
// window asks, though the default device may exist (most machines have a
// ttyS0 that answers nothing), and remembers the port chosen.
TEST_F(TransferWindowTest, TheFirstTransferAsksForThePort) {
    std::string path = write("app.hex", makeImageOf("VK61"));
    ScriptedDialogs dialogs;
    // A freshly created folder has no tarvoxfer.ini, so load() finds nothing.
    ASSERT_FALSE(store().load()) << "a fresh installation";
    ProgramSettings settings =
        settingsFromCommandLine(parseCommandLine(path + " -A1"), store().load(), dir_.string());
    ASSERT_FALSE(settings.portChosen);
    TransferWindow window(settings, dialogs, store());
    int result = -1;
    QObject::connect(&window, &TransferWindow::transferEnded, [&](int r) { result = r; });
    // portAnswer is still empty, so the port question is cancelled and no transfer may start.
    window.programPortable();
    EXPECT_EQ(dialogs.portQuestions, 1);
    EXPECT_EQ(result, -1) << "cancelled: nothing is probed";
    EXPECT_EQ(window.logList()->count(), 0);

    PortChoice virtualPort;
    virtualPort.device = kVirtualPortName;
    dialogs.portAnswer = virtualPort;
    window.programPortable();
    EXPECT_EQ(dialogs.portQuestions, 2);
    ASSERT_TRUE(runUntil([&] { return result >= 0; }, 20000));
    EXPECT_EQ(result, kResultSuccess);
    // A third run must not ask again, because the answered port now counts as chosen.
    window.programPortable();
    EXPECT_EQ(dialogs.portQuestions, 2) << "asked once: the port is chosen now";
    // Waits for this third transfer to finish so that close() does not meet a running one.
    ASSERT_TRUE(runUntil([&] { return !window.controller().active(); }, 20000));
    window.close();
    ASSERT_TRUE(store().load());
    EXPECT_EQ(store().load()->device, kVirtualPortName);
    EXPECT_EQ(window.windowIcon().pixmap(32, 32).toImage(), transferIcon().pixmap(32, 32).toImage())
        << "the program's own icon";
}

TEST_F(TransferWindowTest, AnUnopenablePortEndsTheTransferAndRestoresTheMenus) {
    std::string path = write("app.hex", makeImageOf("VK61"));
    ScriptedDialogs dialogs;
    // The folder exists but is no terminal: opening it fails.
    TransferWindow window(settingsFor(dir_.string(), path), dialogs, store());
    int result = -1;
    QObject::connect(&window, &TransferWindow::transferEnded, [&](int r) { result = r; });
    window.programPortable();
    ASSERT_TRUE(runUntil([&] { return result >= 0; }, 10000));
    EXPECT_EQ(result, kResultOpenComError);
    EXPECT_TRUE(menusEnabled(window));
    EXPECT_FALSE(abortOffered(window));
}

TEST_F(TransferWindowTest, OpenAndDropsChooseTheImageAndStartAtOnce) {
    std::string path = write("app.hex", makeImageOf("VK61"));
    ScriptedDialogs dialogs;
    // A port that exists but cannot be opened: every transfer ends at once.
    TransferWindow window(settingsFor(dir_.string(), ""), dialogs, store());
    int ended = 0;
    QObject::connect(&window, &TransferWindow::transferEnded, [&](int) { ++ended; });

    // Program without an image asks for one; cancelling leaves everything idle.
    window.programPortable();
    EXPECT_EQ(dialogs.imageQuestions, 1);
    EXPECT_FALSE(window.controller().active());

    dialogs.imageAnswers = {path};
    // openImage takes the next scripted answer and starts at once; the transfer ends quickly at
    // the port that cannot be opened.
    window.openImage();
    ASSERT_TRUE(runUntil([&] { return ended == 1; }, 10000));
    EXPECT_EQ(window.controller().settings().image.full(), path);

    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        // As a drag does: the enter event first, then the drop.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        // A file manager that proposes a move gets a copy: the image stays where it is.
        // (Shift proposes the move.)
        QDropEvent event(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                         Qt::ShiftModifier, QEvent::Drop);
        QApplication::sendEvent(&window, &event);
        // A refused drop is not checked, since only an accepted drop has a meaningful action.
        if (event.isAccepted()) {
            EXPECT_EQ(event.dropAction(), Qt::CopyAction);
        }
    };
    std::string other = write("other.hex", makeImageOf("VK61"));
    drop({QUrl::fromLocalFile(QString::fromStdString(path)),
          QUrl::fromLocalFile(QString::fromStdString(other))});
    // A condition that never holds makes runUntil just process events for the whole wait, giving a
    // wrongly started transfer time to end.
    runUntil([] { return false; }, 100);
    EXPECT_EQ(ended, 1) << "a drop of two files is ignored";
    drop({QUrl::fromLocalFile(QString::fromStdString(other))});
    ASSERT_TRUE(runUntil([&] { return ended == 2; }, 10000)) << lastLine(window);
    EXPECT_EQ(window.controller().settings().image.name, "other.hex");
}

TEST_F(TransferWindowTest, TheListKeepsTheLastHundredLines) {
    ScriptedDialogs dialogs;
    TransferWindow window(settingsFor("", ""), dialogs, store());
    for (int i = 1; i <= 101; ++i) window.logLines().add("line " + std::to_string(i));
    ASSERT_EQ(window.logList()->count(), 100);
    EXPECT_EQ(window.logList()->item(0)->text(), "line 2");
    EXPECT_EQ(lastLine(window), "line 101");
}

// The log is read, never edited: a click or a Tab leaves no line looking
// selected (no highlight, no focus frame), and the keys stay with the window.
TEST_F(TransferWindowTest, NoLogLineLooksSelected) {
    ScriptedDialogs dialogs;
    TransferWindow window(settingsFor("", ""), dialogs, store());
    window.show();
    for (int i = 1; i <= 3; ++i) window.logLines().add("line " + std::to_string(i));
    QListWidget* list = window.logList();
    // Clicks inside the middle line's own rectangle, where a selectable list would select it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    // Tab goes to the window; a list that accepted focus would take it here.
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_FALSE(list->hasFocus());
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST_F(TransferWindowTest, CompactModeClosesAfterSuccessAndStaysOpenAfterAFailure) {
    std::string path = write("app.hex", makeImageOf("VK61"));
    std::string device = startTerminal({"--model", "VK61", "--version", "1.20"});
    ScriptedDialogs dialogs;
    // runTransferWindowIn runs the whole program in compact mode and returns its exit code, 0
    // after this success.
    EXPECT_EQ(runTransferWindowIn(parseCommandLine(path + " -A1 -P" + device), dialogs, store()),
              0);
    vterm_.stop(5000);
    EXPECT_FALSE(read("got.hex").empty());
    EXPECT_NE(read("tarvoxfer.ini").find("SerialPort=" + device), std::string::npos)
        << "a port that worked is remembered";

    // The terminal refuses the image: the window stays on its log, which names
    // the port, until the user closes it.
    device = startTerminal({"--model", "VK81", "--version", "1.20"});
    ProgramSettings settings = settingsFor(device, path);
    settings.loadSlot = 0;
    settings.showSlotDialog = false;
    // With the slot fixed and its dialog off, nothing is asked, so only the close-after-transfer
    // behaviour is under test.
    settings.exitAfterTransfer = true;
    TransferWindow window(settings, dialogs, store());
    int result = -1, exitCode = -1;
    QObject::connect(&window, &TransferWindow::transferEnded, [&](int r) { result = r; });
    QObject::connect(&window, &TransferWindow::exitRequested, [&](int c) { exitCode = c; });
    window.show();
    window.startFromCommandLine();
    ASSERT_TRUE(runUntil([&] { return result >= 0; }, 20000));
    EXPECT_EQ(result, kResultWrongModelVK81);
    // This short wait is meant to run out: after a failure no exit may be requested.
    runUntil([&] { return exitCode >= 0; }, 500);
    EXPECT_EQ(exitCode, -1) << "still open after the failure";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(lastLine(window), resultMessage(kResultWrongModelVK81));
    EXPECT_FALSE(window.logList()
                     ->findItems(QString::fromStdString("Port " + device), Qt::MatchExactly)
                     .isEmpty());
    window.close();
    // Only the user's close ends the window, and it does so with exit code 0.
    EXPECT_EQ(exitCode, 0);
}

// Help opens in a browser; when none starts, in the program's own viewer,
// every time it is asked for.
TEST_F(TransferWindowTest, HelpFallsBackToItsOwnViewer) {
    ScriptedDialogs dialogs;
    TransferWindow window(settingsFor(dir_.string(), ""), dialogs, store());
    window.help();
    EXPECT_EQ(dialogs.browserPages.size(), 1u);
    EXPECT_TRUE(dialogs.viewerPages.empty());
    // From here on the browser fails to start, so each help request goes to the viewer.
    dialogs.browserStarts = false;
    window.help();
    window.help();
    ASSERT_EQ(dialogs.viewerPages.size(), 2u);
    EXPECT_EQ(fs::path(dialogs.viewerPages[0]).filename(), "tarvoxfer.html");
}

// The first download after installing: the default port is not there. The
// window asks for a port instead of probing nothing.
TEST_F(TransferWindowTest, AMissingPortIsAskedFor) {
    std::string path = write("app.hex", makeImageOf("VK61"));
    ScriptedDialogs dialogs;
    // A path inside the temporary folder that is never created, so the port is missing.
    const std::string missing = (dir_ / "ttyS99").string();
    ProgramSettings settings = settingsFor(missing, path);
    settings.loadSlot = 0;
    settings.showSlotDialog = false;
    TransferWindow window(settings, dialogs, store());
    int result = -1;
    QObject::connect(&window, &TransferWindow::transferEnded, [&](int r) { result = r; });
    window.programPortable();
    EXPECT_EQ(dialogs.portQuestions, 1);
    EXPECT_EQ(result, -1) << "cancelled: nothing starts";
    // The log still says why the window asked, even though the question was cancelled.
    EXPECT_EQ(lastLine(window), "Port " + missing + " does not exist");

    PortChoice virtualPort;
    virtualPort.device = kVirtualPortName;
    dialogs.portAnswer = virtualPort;
    window.programPortable();
    ASSERT_TRUE(runUntil([&] { return result >= 0; }, 20000));
    EXPECT_EQ(result, kResultSuccess);
    window.close();
    EXPECT_NE(read("tarvoxfer.ini").find("SerialPort=virtual"), std::string::npos);
}

TEST_F(TransferWindowTest, StartupRefusalsAreShownAsBoxes) {
    std::string path = write("app.hex", makeImageOf("VK61"));
    const std::string usage = usageText();
    struct Case {
        std::string commandLine;
        int exitCode;
        std::string message;
    };
    // Each case gives a command line, the exit code expected from runTransferWindowIn and the
    // single "caption|text" box it must show.
    const Case cases[] = {
        {path + " -Z", kResultInvalidParameter,
         "TarvoXfer Error|Invalid parameter specified.\n\n" + usage},
        {path + " -?", 0, "TarvoXfer|" + usage},
        {(dir_ / "missing.hex").string() + " -A1", 1,
         "TarvoXfer Error|The file specified could not be found.\n\n" + usage},
        {"-A1", 1, "TarvoXfer Error|The file specified could not be found.\n\n" + usage},
        {path + " -L5", 1,
         "TarvoXfer Error|The application number specified to launch is invalid.\n\n" + usage},
        {path + " -L0", 1,
         "TarvoXfer Error|The application number specified to launch is invalid.\n\n" + usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // A new ScriptedDialogs for each case keeps each message list to that case's own box.
        ScriptedDialogs dialogs;
        EXPECT_EQ(runTransferWindowIn(parseCommandLine(c.commandLine), dialogs, store()),
                  c.exitCode);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], c.message);
    }
}

}  // namespace
}  // namespace tarvo::xfer
