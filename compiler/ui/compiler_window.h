// Main window of tarvocomp: the eight-line compile log, menus, dropped files.
#pragma once

#include <QMainWindow>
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
    QListWidget* logList() const { return log_; }
    const QString& scriptPath() const { return scriptPath_; }
    // The program's exit status: 1 when the last compile wrote no image, else 0.
    int exitStatus() const { return lastCompileFailed_ ? 1 : 0; }

  public slots:
    // Compiles `path` and makes it the current script; returns whether an image was written.
    bool compile(const QString& path);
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
    bool lastCompileFailed_ = false;
};

}  // namespace tarvo::compiler
