// MainWindowManager: the generator's process frame. It owns the settings,
// makes the main windows (at most kMaxMainWindows, each holding one
// application), hands a new or opened application to a new window when the
// asking one holds an application already, and saves the settings when the
// last window has closed.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tarvo/shell/config_store.h"
#include "tarvo/shell/generator_config.h"
#include "user_guide.h"
#include "window_context.h"

namespace tarvo::ui {

class MainWindowManager : public WindowContext {
  public:
    /// `store` loads the settings now and saves them after the last window
    /// has closed; none keeps them in memory only (tests).
    explicit MainWindowManager(std::unique_ptr<shell::ConfigStore> store = nullptr);
    ~MainWindowManager() override;

    shell::GeneratorConfig& config() override { return config_; }

    /// A new main window without an application, shown; none when
    /// kMaxMainWindows exist (the refusal is shown through `asking`'s
    /// dialogs, or printed when no window asks).
    MainWindow* createWindow(MainWindow* asking = nullptr);
    /// New from `asking`, which holds an application: a new window with a
    /// new application.
    MainWindow* newInNewWindow(MainWindow* asking) override;
    /// Open from `asking`, which holds an application: a new window that
    /// loads `path`. When the load fails the new window goes again (none is
    /// answered), unless it is the only window.
    MainWindow* openInNewWindow(MainWindow* asking, const QString& path) override;

    const std::vector<MainWindow*>& windows() const override { return windows_; }

    /// Questions and messages of every window go here instead of Qt
    /// dialogs (tests). Not owned.
    void setDialogs(UserDialogs* dialogs) { dialogs_ = dialogs; }
    UserDialogs* dialogsOverride() const override { return dialogs_; }

    /// When set, modal dialogs of the windows are not run: this fills in
    /// and closes them instead (tests).
    std::function<void(QDialog&)> dialogDriver;
    /// Runs `dialog` modally (or through the dialog driver); answers its result.
    int execDialog(QDialog& dialog) override;

    /// The compiler the Download command starts. Empty: `tarvocomp` beside
    /// the program, then on PATH.
    void setCompilerPath(const QString& path) { compilerPath_ = path; }
    QString compilerPath() const override;

    /// Where the windows look for the language component; empty: beside
    /// the program, then ../lib (tests name other files).
    void setLanguageLibraryPaths(std::vector<std::string> paths) {
        languageLibraryPaths_ = std::move(paths);
    }
    const std::vector<std::string>& languageLibraryPaths() const override {
        return languageLibraryPaths_;
    }

    /// Adds `path` at the top of the recent-file list; every window's File
    /// menu follows.
    void addRecentFile(const QString& path) override;

    /// Tells every window that the display settings changed from `before`.
    void displaySettingsChanged(const shell::GeneratorConfig& before) override;

    void windowClosed(MainWindow* window) override;

  private:
    /// F1 in a dialog opens the dialog's page of the guide.
    guide::DialogHelpKey dialogHelpKey_;
    shell::GeneratorConfig config_;
    std::unique_ptr<shell::ConfigStore> store_;
    std::vector<MainWindow*> windows_;
    /// Windows that closed and wait for their deferred deletion: they tell
    /// this manager when they go, so it deletes those still there when it
    /// goes first.
    std::vector<QPointer<MainWindow>> closing_;
    UserDialogs* dialogs_ = nullptr;
    QString compilerPath_;
    std::vector<std::string> languageLibraryPaths_;
};

}  // namespace tarvo::ui
