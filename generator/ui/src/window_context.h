// WindowContext: what a main window needs of the process it lives in — the
// settings, the dialogs (a test's script when one is set), the recent files,
// other windows for New and Open — without knowing who keeps them.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "tarvo/shell/generator_config.h"

class QDialog;

namespace tarvo::ui {

class MainWindow;
class UserDialogs;

class WindowContext {
  public:
    virtual ~WindowContext() = default;

    virtual shell::GeneratorConfig& config() = 0;
    /// The dialogs every window uses instead of Qt's (tests); none for Qt's.
    virtual UserDialogs* dialogsOverride() const = 0;
    /// Runs `dialog` modally (or as a test drives it); answers its result.
    virtual int execDialog(QDialog& dialog) = 0;
    /// The compiler the Download command starts.
    virtual QString compilerPath() const = 0;
    /// Where the language component is looked for.
    virtual const std::vector<std::string>& languageLibraryPaths() const = 0;
    /// Adds `path` at the top of the recent-file list of every window.
    virtual void addRecentFile(const QString& path) = 0;
    /// Tells every window that the display settings changed from `before`.
    virtual void displaySettingsChanged(const shell::GeneratorConfig& before) = 0;

    /// New and Open from a window that holds an application go to a new window.
    virtual MainWindow* newInNewWindow(MainWindow* asking) = 0;
    virtual MainWindow* openInNewWindow(MainWindow* asking, const QString& path) = 0;
    virtual const std::vector<MainWindow*>& windows() const = 0;
    /// `window` has closed: it leaves the count of windows now.
    virtual void windowClosed(MainWindow* window) = 0;
};

}  // namespace tarvo::ui
