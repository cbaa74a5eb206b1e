// The process frame of the generator's windows.
#include "main_window_manager.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "main_window.h"
#include "tarvo/common/paths.h"
#include "tarvo/shell/document_rules.h"
#include "tarvo/shell/download_command.h"

namespace tarvo::ui {

// With a store the settings are read from it once, here; without one `config_` keeps its default
// values and nothing is ever saved. The help-key filter is installed on the application only when
// a QApplication already exists, so a manager built without one gets no F1 handling.
MainWindowManager::MainWindowManager(std::unique_ptr<shell::ConfigStore> store)
    : store_(std::move(store)) {
    if (store_) config_ = store_->load();
    if (qApp) qApp->installEventFilter(&dialogHelpKey_);
}

// Iterates over a copy so the loop stays valid even if a window's teardown reaches back into
// `windows_`.
MainWindowManager::~MainWindowManager() {
    // Windows still open when the manager goes (a test's end) are closed
    // without questions.
    for (MainWindow* window : std::vector<MainWindow*>(windows_)) delete window;
    // Entries of `closing_` whose window has already gone through its deferred deletion read as
    // null here, and deleting a null pointer does nothing.
    for (const QPointer<MainWindow>& window : std::vector<QPointer<MainWindow>>(closing_))
        delete window.data();
}

MainWindow* MainWindowManager::createWindow(MainWindow* asking) {
    // The limit counts only open windows; windows waiting in `closing_` don't count toward it.
    if (static_cast<int>(windows_.size()) >= shell::kMaxMainWindows) {
        const std::string text(shell::kTooManyWindowsText);
        if (asking)
            asking->dialogs().report(plainDiagnostic("Tarvo", text, Severity::Error));
        else
            std::fprintf(stderr, "tarvo: %s\n",
                         QString::fromStdString(text).toLocal8Bit().constData());
        return nullptr;
    }
    // The index is the count before this window is added, so the first window gets 0 and each
    // later one is offset further.
    auto* window = new MainWindow(*this, static_cast<int>(windows_.size()));
    windows_.push_back(window);
    window->show();
    return window;
}

MainWindow* MainWindowManager::newInNewWindow(MainWindow* asking) {
    MainWindow* window = createWindow(asking);
    if (window) window->newApplication();
    return window;
}

MainWindow* MainWindowManager::openInNewWindow(MainWindow* asking, const QString& path) {
    MainWindow* window = createWindow(asking);
    // This returns at once both when no window could be made (null) and when the load succeeded.
    if (!window || window->loadApplication(path)) return window;
    // The reader has said why the file cannot be opened. The window made for
    // it goes again unless it is the only one (the program keeps a window).
    if (windows_.size() > 1) {
        // The window is taken out of `windows_` before its deferred deletion, so no broadcast such
        // as addRecentFile reaches it, and it is hidden so it disappears at once.
        windows_.erase(std::find(windows_.begin(), windows_.end(), window));
        window->hide();
        window->deleteLater();
        return nullptr;
    }
    // The sole window stays open without an application instead of the program being left with no
    // window.
    return window;
}

int MainWindowManager::execDialog(QDialog& dialog) {
    // The driver is expected to end the dialog with accept, reject or done; `result()` then gives
    // whatever code that left.
    if (!dialogDriver) return dialog.exec();
    dialogDriver(dialog);
    return dialog.result();
}

QString MainWindowManager::compilerPath() const {
    // An explicitly set path always wins. Otherwise the program is searched beside the executable
    // and then on PATH, and an unset PATH is treated as empty.
    if (!compilerPath_.isEmpty()) return compilerPath_;
    const char* searchPath = std::getenv("PATH");
    return QFile::decodeName(
        shell::findProgram(shell::kCompilerProgram, programDir(), searchPath ? searchPath : "")
            .c_str());
}

void MainWindowManager::addRecentFile(const QString& path) {
    // The path is stored in the platform's file-name encoding, the same form the script dialogs
    // answer.
    config_.recentFiles.add(QFile::encodeName(path).toStdString());
    for (MainWindow* window : windows_) window->updateRecentFilesMenu();
}

void MainWindowManager::displaySettingsChanged(const shell::GeneratorConfig& before) {
    for (MainWindow* window : windows_) window->applyDisplaySettings(before);
}

void MainWindowManager::windowClosed(MainWindow* window) {
    auto it = std::find(windows_.begin(), windows_.end(), window);
    // A window may report its closing more than once; every call after the first returns here.
    if (it == windows_.end()) return;  // told already when it closed
    windows_.erase(it);
    // Drops entries whose window has already been deleted, so `closing_` does not grow with every
    // closed window.
    closing_.erase(std::remove(closing_.begin(), closing_.end(), nullptr), closing_.end());
    closing_.emplace_back(window);
    // Settings are written only after the last window has closed, and only when there is a store.
    if (windows_.empty() && store_) store_->save(config_);
}

}  // namespace tarvo::ui
