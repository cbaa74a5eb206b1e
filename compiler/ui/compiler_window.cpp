// Compiler window: Open, drops, the wait cursor, the title after a compile, starting tarvoxfer.
#include "compiler_window.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>

#include "about_dialog.h"

namespace tarvo::compiler {

void WindowMessages::log(const std::string& line) {
    if (list_->count() >= CompilerWindow::kLogLines) delete list_->takeItem(0);
    list_->addItem(QString::fromLocal8Bit(line.c_str()));
    list_->scrollToBottom();
}

CompilerWindow::CompilerWindow() : log_(new QListWidget), messages_(log_), driver_(messages_) {
    setWindowTitle("Qor Portable Compiler");
    setWindowIcon(compilerIcon());
    move(100, 50);
    resize(350, 150);
    // The log is read, never chosen from: no selection, and no focus frame on a line.
    log_->setSelectionMode(QAbstractItemView::NoSelection);
    log_->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(log_);
    setAcceptDrops(true);

    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Open...", this, &CompilerWindow::openScript);
    file->addAction("&Compile", this, &CompilerWindow::compileAgain);
    file->addSeparator();
    file->addAction("E&xit", this, &QWidget::close);
    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction("&About Portable Compiler...", this, &CompilerWindow::showAbout);
}

bool CompilerWindow::compile(const QString& path) {
    if (isMinimized()) showNormal();
    activateWindow();
    scriptPath_ = path;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool written = driver_.compile(path.toLocal8Bit().toStdString());
    QApplication::restoreOverrideCursor();
    std::string title = lowerCase(driver_.baseName());
    setWindowTitle(QString("Tarvo Compiler [%1]").arg(QString::fromLocal8Bit(title.c_str())));
    bool started = written && (!transferEnabled_ || startTransfer());
    exitStatus_ = !written ? kExitNoImage : started ? kExitImageWritten : kExitTransferNotStarted;
    // The window stays open on a failure, so its last line is read.
    if (started && startedFromCommandLine_) QTimer::singleShot(0, this, &QWidget::close);
    return written;
}

bool CompilerWindow::startTransfer() {
    const std::string image = driver_.imagePath();
    bool started =
        transferStarter_ ? transferStarter_(image) : startTransferUtility(image, transferProgram_);
    if (!started) messages_.report(Msg::TransferNotStarted);
    return started;
}

void CompilerWindow::compileAgain() {
    if (scriptPath_.isEmpty()) return;
    startedFromCommandLine_ = false;
    compile(scriptPath_);
}

void CompilerWindow::openScript() {
    QString start = scriptPath_.isEmpty() ? QDir::currentPath() : QFileInfo(scriptPath_).path();
    QFileDialog dialog(this, "Compile File", start, "Tarvo Source Files (*.scr)");
    dialog.setDefaultSuffix("scr");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    startedFromCommandLine_ = false;
    // The chosen file is compiled as it is named: file names here are case-sensitive,
    // and a file chosen with another extension is what the user wants compiled.
    compile(dialog.selectedFiles().front());
}

void CompilerWindow::showAbout() {
    AboutDialog about(driver_.listing(), this);
    about.exec();
    driver_.setListing(about.listing());
}

void CompilerWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    // The script stays where it is: a drop is answered as a copy, never a move.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CompilerWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return;  // several files are ignored
    event->setDropAction(Qt::CopyAction);
    event->accept();
    startedFromCommandLine_ = false;
    compile(urls.front().toLocalFile());
}

}  // namespace tarvo::compiler
