// The transfer window. The engine runs in passes: one when the port has bytes,
// one when the reply timer fires, one queued behind the window's events while
// it has work of its own, and a slow heartbeat for the probe time limit.
#include "transfer_window.h"
#include "ui_text.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QShortcut>
#include <QSocketNotifier>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "about_dialog.h"
#include "tarvo/xfer/image/image_path.h"
#include "override_settings_dialog.h"
#include "port_dialog.h"
#include "tarvo/xfer/serial/port_list.h"
#include "tarvo/common/paths.h"

namespace tarvo::xfer {

namespace {
// Every 250 ms a transfer gets a pass even when neither the port nor the reply timer wakes it.
constexpr int kHeartbeatMs = 250;
// Cap on the bar's height in compact mode: a scroll bar extent of 16 gives a 10-pixel bar, one of
// 8 stays 8.
constexpr int kCompactProgressHeight = 10;
// Looked up through findDataFile when Help is asked for.
constexpr const char* kHelpFile = "tarvoxfer.html";
}  // namespace

TransferWindow::TransferWindow(ProgramSettings settings, TransferDialogs& dialogs,
                               PortSettings store, QWidget* parent)
    : QMainWindow(parent), initial_(settings), dialogs_(dialogs), store_(std::move(store)) {
    setWindowTitle(uiText(msg::kTitleProgrammer));
    setWindowIcon(transferIcon());
    compact_ = settings.batch || settings.exitAfterTransfer;

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    list_ = new QListWidget;
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);  // keys go to the window: Esc aborts, F1 helps
    progress_ = new QProgressBar;
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    int barHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (compact_ && barHeight > kCompactProgressHeight) barHeight = kCompactProgressHeight;
    progress_->setFixedHeight(barHeight);
    progress_->hide();
    layout->addWidget(list_);
    layout->addWidget(progress_);
    setCentralWidget(central);
    resize(560, 320);

    log_.setTraceLevel(settings.traceLevel);
    log_.onLine = [this](const std::string& line) { addLogLine(line); };
    // The private bases are converted here, inside the class, so the controller can call back into
    // the window as session host and reply timer.
    SessionHost& host = *this;
    ReplyTimer& timer = *this;
    controller_ =
        std::make_unique<TransferController>(host, timer, clock_, log_, std::move(settings));

    buildMenus();
    setAcceptDrops(true);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TransferWindow::abortTransfer);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TransferWindow::help);

    // The reply timer fires once per start(); passTimer_ with interval 0 queues one pass behind
    // pending events; the heartbeat repeats until endTransfer stops it.
    replyTimer_.setSingleShot(true);
    connect(&replyTimer_, &QTimer::timeout, this, &TransferWindow::replyTimedOut);
    passTimer_.setSingleShot(true);
    passTimer_.setInterval(0);
    connect(&passTimer_, &QTimer::timeout, this, &TransferWindow::runPass);
    heartbeat_.setInterval(kHeartbeatMs);
    connect(&heartbeat_, &QTimer::timeout, this, &TransferWindow::runPass);
}

TransferWindow::~TransferWindow() {
    // The notifier goes first so no port activity can start a pass during teardown, and the log
    // callback is dropped before the controller it serves.
    notifier_.reset();
    log_.onLine = nullptr;
    controller_.reset();
}

void TransferWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(uiText(msg::kMenuFile));
    file->addAction(uiText(msg::kMenuOpen), this, &TransferWindow::openImage);
    file->addAction(uiText(msg::kMenuProgram), this, &TransferWindow::programPortable);
    file->addAction(uiText(msg::kMenuExit), this, [this] { exitProgram(0); });
    QMenu* options = menuBar()->addMenu(uiText(msg::kMenuOptions));
    options->addAction(uiText(msg::kMenuSettings), this, &TransferWindow::selectPort);
    QMenu* helpMenu = menuBar()->addMenu(uiText(msg::kMenuHelp));
    helpMenu->addAction(uiText(msg::kMenuHelpContents), this, &TransferWindow::help);
    helpMenu->addAction(uiText(msg::kMenuAbout), this, &TransferWindow::about);
    menus_ = {file, options, helpMenu};
    // Abort is not put in any menu here; setMenusEnabled adds it to the bar while a transfer runs.
    abort_ = new QAction(uiText(msg::kMenuAbort), this);
    connect(abort_, &QAction::triggered, this, &TransferWindow::abortTransfer);
}

void TransferWindow::setMenusEnabled(bool enabled) {
    for (QMenu* menu : menus_) menu->menuAction()->setEnabled(enabled);
    // The contains check keeps Abort from appearing twice when menus are disabled both by
    // programPortable and by transferStarted.
    if (enabled)
        menuBar()->removeAction(abort_);
    else if (!menuBar()->actions().contains(abort_))
        menuBar()->addAction(abort_);
}

void TransferWindow::addLogLine(const std::string& line) {
    // Oldest lines are taken from the top, so the list keeps at most kLogLines entries.
    list_->addItem(QString::fromLocal8Bit(line.c_str()));
    while (list_->count() > int(kLogLines)) delete list_->takeItem(0);
    list_->scrollToBottom();
}

// --- commands -------------------------------------------------------------

void TransferWindow::startFromCommandLine() {
    if (compact_) {
        move(120, 70);
        resize(500, 150);
    }
    programPortable();
}

void TransferWindow::scheduleProgram() {
    // Deferred with a zero-time shot so the dialog or drop that led here finishes before
    // programming starts.
    QTimer::singleShot(0, this, &TransferWindow::programPortable);
}

void TransferWindow::programPortable() {
    // A second request while a transfer runs is ignored.
    if (controller_->active()) return;
    if (controller_->settings().image.empty()) {
        // With no image yet, the Open dialog comes first; a chosen file schedules programming
        // again from there.
        openImage();
        return;
    }
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // The first transfer on this machine, or a port that is not there: the
    // user chooses one, the virtual terminal among them. Probing a port nobody
    // chose would wait on some other device.
    if (controller_->needsPortChoice()) {
        // The missing-port line is logged only when a port had been chosen before; a first run
        // just shows the dialog.
        if (controller_->settings().portChosen)
            log_.add(transferMessage(msg::kPortMissing, {controller_->portName()}));
        auto port = dialogs_.choosePort(listPorts(), controller_->settings().port);
        // Cancelling the port dialog starts no transfer.
        if (!port) return;
        controller_->choosePort(*port);
    }
    switch (controller_->startTransfer()) {
        case StartOutcome::Started:
            // The first pass is queued at once; the heartbeat keeps passes coming while the port
            // is quiet.
            setMenusEnabled(false);
            heartbeat_.start();
            passTimer_.start();
            break;
        case StartOutcome::NeedImage:
            QTimer::singleShot(0, this, &TransferWindow::openImage);
            break;
        case StartOutcome::Failed:
            // A start that fails still goes through endTransfer, so its result is signalled and
            // the menus are enabled.
            endTransfer();
            break;
        case StartOutcome::AlreadyActive:
            break;
    }
}

void TransferWindow::openImage() {
    if (controller_->active()) return;
    const ImagePath& image = controller_->settings().image;
    std::string startDir = image.empty() ? currentDir() : image.dir;
    std::optional<std::string> chosen = dialogs_.chooseImageFile(startDir);
    if (!chosen) return;
    if (!controller_->chooseImage(*chosen, currentDir())) {
        dialogs_.showMessage(transferMessage(msg::kTitleError), transferMessage(msg::kFileNotFound),
                             true);
        return;
    }
    // The session may have retitled the window during an earlier transfer.
    setWindowTitle(uiText(msg::kTitleProgrammer));
    scheduleProgram();
}

void TransferWindow::selectPort() {
    if (controller_->active()) return;
    if (auto port = dialogs_.choosePort(listPorts(), controller_->settings().port))
        controller_->choosePort(*port);
}

void TransferWindow::overrideSettings() {
    if (controller_->active()) return;
    ProgramSettings& s = controller_->settings();
    OverrideState state{s.overrideFlags, s.fileMode, s.traceLevel, controller_->maxBaud()};
    // Flags, file mode and trace level are taken back whatever the dialog returned; only the
    // maximum baud rate waits for `ok`.
    bool ok = editOverrideSettings(state, this);
    s.overrideFlags = state.overrideFlags;
    s.fileMode = state.fileMode;
    s.traceLevel = state.traceLevel;
    log_.setTraceLevel(state.traceLevel);
    if (ok) controller_->setMaxBaud(state.maxBaud);
}

void TransferWindow::about() {
    AboutDialog dialog(this);
    // The About box can open the override dialog while it is itself still open.
    connect(&dialog, &AboutDialog::overrideSettingsRequested, this,
            &TransferWindow::overrideSettings);
    dialog.exec();
}

void TransferWindow::help() {
    std::string page = findDataFile(kHelpFile);
    if (!QFileInfo::exists(QString::fromStdString(page))) {
        log_.add(transferMessage(msg::kHelpNotAvailable));
        return;
    }
    // Without a browser that starts, the page opens in the program's own viewer.
    if (!dialogs_.openInBrowser(page)) dialogs_.showHelpPage(page);
}

void TransferWindow::abortTransfer() {
    controller_->abort();
}

void TransferWindow::exitProgram(int code) {
    if (controller_->active()) return;
    exitCode_ = code;
    // close() goes through closeEvent, which saves the port and emits exitRequested with this
    // code.
    close();
}

void TransferWindow::closeEvent(QCloseEvent* event) {
    // A running transfer is aborted first, as Esc does, when the user confirms;
    // the window closes once it has ended.
    if (controller_->active()) {
        // Ignored so the window stays while the transfer winds down; endTransfer closes it later.
        event->ignore();
        if (!dialogs_.askYesNo(transferMessage(msg::kTitleUsage),
                               transferMessage(msg::kAbortQuestion)))
            return;
        closeAfterTransfer_ = true;
        // An abort that is refused is retried after each pass until it takes.
        if (!controller_->abort()) abortWhenStarted_ = true;
        // Inside a pass, a dialog's event loop got us here, and that pass's own tail queues the
        // next one.
        if (!inPass_) passTimer_.start();
        return;
    }
    // The port is saved only on a close that is accepted.
    controller_->savePort(store_);
    event->accept();
    emit exitRequested(exitCode_);
}

void TransferWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    // Anything but a single local file while idle is not accepted, so no drop is offered.
    if (!controller_->active() && data->hasUrls() && data->urls().size() == 1 &&
        data->urls()[0].isLocalFile()) {
        // The image is read, never taken away: a file manager that offers a
        // move must not delete the user's file.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void TransferWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Several files at once are ignored, as is a drop during a transfer.
    if (controller_->active() || urls.size() != 1 || !urls[0].isLocalFile()) return;
    // Unlike openImage, a file that cannot be used is dropped without a message box.
    if (!controller_->chooseImage(urls[0].toLocalFile().toStdString(), currentDir())) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    scheduleProgram();
}

// --- the engine loop ------------------------------------------------------

void TransferWindow::runPass() {
    // Notifier, heartbeat, pass timer and reply timer can all fire while a dialog of the pass is
    // open; inPass_ keeps passes from nesting.
    if (inPass_ || !controller_->active()) return;
    inPass_ = true;
    // A dialog opened by the pass runs its own event loop: the port must not
    // call back in while it is open.
    if (notifier_) notifier_->setEnabled(false);
    controller_->pass();
    inPass_ = false;
    // Here the abort wished for in closeEvent is retried now that a pass has run.
    if (abortWhenStarted_ && controller_->abort()) abortWhenStarted_ = false;
    if (timeoutPending_) {
        timeoutPending_ = false;
        controller_->onTimeout();
    }
    // A finished transfer skips watchPort, since endTransfer drops the notifier.
    if (controller_->resultDue()) {
        endTransfer();
        return;
    }
    watchPort();
    if (controller_->wantsPass()) passTimer_.start();
}

void TransferWindow::replyTimedOut() {
    if (inPass_) {
        timeoutPending_ = true;  // handled when the pass (and its dialog) is over
        return;
    }
    controller_->onTimeout();
    runPass();
}

// A descriptor that changes gets a new notifier: 7 to 7 only re-enables the old one, 7 to -1
// leaves none.
void TransferWindow::watchPort() {
    int fd = controller_->pollFd();
    if (fd != watchedFd_) {
        notifier_.reset();
        watchedFd_ = fd;
        if (fd >= 0) {
            notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            connect(notifier_.get(), &QSocketNotifier::activated, this, &TransferWindow::runPass);
        }
    }
    if (notifier_) notifier_->setEnabled(true);
}

void TransferWindow::endTransfer() {
    // All wake-up sources stop before the controller ends the transfer, so no pass can run on a
    // finished one.
    notifier_.reset();
    watchedFd_ = -1;
    heartbeat_.stop();
    passTimer_.stop();
    replyTimer_.stop();
    timeoutPending_ = false;
    TransferEnding ending = controller_->endTransfer();
    progress_->hide();
    setMenusEnabled(true);
    emit transferEnded(ending.result);
    if (ending.exitProgram || closeAfterTransfer_) {
        closeAfterTransfer_ = abortWhenStarted_ = false;
        // A close the user confirmed exits with 0; otherwise the controller's exit code is used.
        int code = ending.exitProgram ? ending.exitCode : 0;
        // Deferred so exitProgram sees the controller inactive and close() is accepted this time.
        QTimer::singleShot(0, this, [this, code] { exitProgram(code); });
    }
}

// --- what the session asks of the window -----------------------------------

int TransferWindow::chooseLoadSlot(const StoredNames& storedNames) {
    return dialogs_.chooseLoadSlot(storedNames);
}

int TransferWindow::chooseDownloadOptions() {
    return dialogs_.chooseDownloadOptions();
}

void TransferWindow::warning(const std::string& text) {
    dialogs_.showMessage(transferMessage(msg::kTitleError), text, true);
}

void TransferWindow::setTitle(const std::string& title) {
    setWindowTitle(QString::fromLocal8Bit(title.c_str()));
}

void TransferWindow::progress(int percent) {
    // A negative percent hides the bar; values are otherwise shown against its 0..100 range.
    if (percent < 0) {
        progress_->hide();
        return;
    }
    progress_->setValue(percent);
    progress_->show();
}

void TransferWindow::transferStarted() {
    setMenusEnabled(false);
}

bool TransferWindow::start(int milliseconds) {
    // A timeout noted for an earlier start is dropped so it cannot be handled against the new
    // wait.
    timeoutPending_ = false;
    // A negative wait is clamped to 0 and fires at the next turn of the event loop.
    replyTimer_.start(milliseconds < 0 ? 0 : milliseconds);
    return true;
}

void TransferWindow::stop() {
    // Clearing the pending flag too keeps a timeout that fired during a pass from reaching the
    // controller after it stopped the timer.
    replyTimer_.stop();
    timeoutPending_ = false;
}

}  // namespace tarvo::xfer
