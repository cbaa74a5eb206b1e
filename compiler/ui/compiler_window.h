// Main window of tarvocomp: the eight-line compile log, menus, dropped files.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "tarvo/compiler/compile_driver.h"

class QListWidget;

namespace tarvo::compiler {

// Log lines go to the window's list (last eight kept), other messages to standard output.
class WindowMessages : public CompileMessages {
  public:
    explicit WindowMessages(QListWidget* list) : list_(list), console_(stdout) {}
    void log(const std::string& line) override;
    void console(const std::string& text) override { console_.console(text); }

  private:
    QListWidget* list_;
    StreamMessages console_;
};

class CompilerWindow : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr int kLogLines = 8;

    CompilerWindow();

    void setStartedFromCommandLine(bool on) { startedFromCommandLine_ = on; }
    void setListing(bool on) { driver_.setListing(on); }
    bool listing() const { return driver_.listing(); }
    // Whether a successful compile starts the transfer utility, and which program
    // that is (empty: the tarvoxfer beside the compiler, else on PATH).
    void setTransferEnabled(bool on) { transferEnabled_ = on; }
    void setTransferProgram(std::string program) { transferProgram_ = std::move(program); }
    // How the transfer utility is started (tests answer without starting anything):
    // gets the image path, answers whether the program started.
    using TransferStarter = std::function<bool(const std::string& imagePath)>;
    void setTransferStarter(TransferStarter starter) { transferStarter_ = std::move(starter); }
    QListWidget* logList() const { return log_; }
    const QString& scriptPath() const { return scriptPath_; }
    // The program's exit status after the last compile: kExitNoImage when it wrote
    // no image, kExitTransferNotStarted when tarvoxfer could not be started, else 0.
    int exitStatus() const { return exitStatus_; }

  public slots:
    // Compiles `path` and makes it the current script; returns whether an image was written.
    bool compile(const QString& path);
    // Starts the transfer utility with the image just written; false (and logged) when it
    // cannot be started.
    bool startTransfer();
    // Compiles the current script again (File > Compile); nothing before the first compile.
    void compileAgain();
    void openScript();
    void showAbout();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QListWidget* log_;
    WindowMessages messages_;
    CompileDriver driver_;
    QString scriptPath_;
    std::string transferProgram_;
    bool transferEnabled_ = true;
    bool startedFromCommandLine_ = false;
    TransferStarter transferStarter_;
    int exitStatus_ = kExitImageWritten;
};

}  // namespace tarvo::compiler
