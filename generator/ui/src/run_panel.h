// RunPanel: the running terminal docked beside the flowchart — its screen,
// keypad, scanner, serial line and logs, the registers and files, and the
// buttons that drive the run. The run itself is a run::RunSession; the panel
// only shows it and passes the user's presses on.
#pragma once

#include <QDockWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "tarvo/run/run_session.h"

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tarvo::ui {

class TerminalScreen;

class RunPanel : public QDockWidget {
    Q_OBJECT
  public:
    explicit RunPanel(QWidget* parent = nullptr);
    ~RunPanel() override;

    /// Starts a run over a copy of `application` as it stands, the clock
    /// as the clock field says; false with `error` when it cannot start.
    bool start(const CDocContext& application, std::string& error);
    /// Ends the run; the panel shows what it last showed, greyed.
    void stop();
    /// The run, none when stopped.
    run::RunSession* session() const { return session_.get(); }
    bool running() const { return session_ != nullptr; }

    // ---- what the buttons do -------------------------------------------------
    void continueRun();
    void step();
    void restart();
    void deliver(const run::RunEvent& event);

    // ---- the parts, for the window and for tests -----------------------------
    TerminalScreen* screen() const { return screen_; }
    QPushButton* functionKey(int key) const { return keys_[static_cast<std::size_t>(key - 1)]; }
    QLineEdit* keysField() const { return keysField_; }
    QPushButton* enterButton() const { return enter_; }
    QPushButton* clearButton() const { return clear_; }
    QLineEdit* scanField() const { return scanField_; }
    QPushButton* scanButton() const { return scan_; }
    QLineEdit* serialField() const { return serialField_; }
    QPushButton* sendButton() const { return send_; }
    QSpinBox* waitSeconds() const { return waitSeconds_; }
    QPushButton* waitButton() const { return wait_; }
    QPushButton* continueButton() const { return continue_; }
    QPushButton* stepButton() const { return step_; }
    QPushButton* restartButton() const { return restart_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* recordButton() const { return record_; }
    QPushButton* transcriptButton() const { return transcript_; }
    QDateTimeEdit* clock() const { return clock_; }
    QLabel* status() const { return status_; }
    QTableWidget* registers() const { return registers_; }
    QTableWidget* files() const { return files_; }
    QListWidget* callStack() const { return callStack_; }
    QPlainTextEdit* deviceLog(run::Device device) const {
        return logs_[static_cast<std::size_t>(device)];
    }

    /// Asks for the file Record and Save Transcript write; none when
    /// cancelled. A save dialog unless set (tests).
    std::function<std::optional<QString>(const QString& caption, const QString& suggested)>
        chooseFile;

  signals:
    /// The run stopped somewhere new: the window shows where.
    void stopped();
    /// The user asked to see a node of the call stack.
    void showRequested(const run::NodeLocation& location);

  private:
    QWidget* makeTerminal();
    QWidget* makeData();
    /// Shows the run as it stands after an action.
    void refresh();
    void fillRegisters();
    void fillFiles();
    void saveText(const QString& caption, const QString& suggested, const std::string& text);
    /// A new run over the run's copy with the clock field's time.
    void restartWithClock();
    run::Terminal initialTerminal() const;

    std::unique_ptr<run::RunSession> session_;

    TerminalScreen* screen_ = nullptr;
    std::array<QPushButton*, 8> keys_{};
    QLineEdit* keysField_ = nullptr;
    QPushButton* enter_ = nullptr;
    QPushButton* clear_ = nullptr;
    QLineEdit* scanField_ = nullptr;
    QPushButton* scan_ = nullptr;
    QLineEdit* serialField_ = nullptr;
    QPushButton* send_ = nullptr;
    QSpinBox* waitSeconds_ = nullptr;
    QPushButton* wait_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* step_ = nullptr;
    QPushButton* restart_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* record_ = nullptr;
    QPushButton* transcript_ = nullptr;
    QDateTimeEdit* clock_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* registers_ = nullptr;
    QTableWidget* files_ = nullptr;
    QListWidget* callStack_ = nullptr;
    std::array<QPlainTextEdit*, run::kLoggedDeviceCount> logs_{};
};

}  // namespace tarvo::ui
