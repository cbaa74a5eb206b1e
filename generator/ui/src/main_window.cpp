// The generator's main window: document handling, menus, toolbars, views.
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "command_ids.h"
#include "explorer_pane.h"
#include "flowchart_view.h"
#include "main_window_manager.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/model/node_key.h"
#include "tarvo/script/script_messages.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_saver.h"
#include "tarvo/shell/customize_application.h"
#include "tarvo/shell/display_options.h"
#include "tarvo/shell/download_command.h"
#include "type_icons.h"

namespace tarvo::ui {

namespace {

constexpr int kWindowOffset = 24;  // how far each further window is moved

std::string toLocal(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
QString fromLocal(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

// The application's path as the file system names it.
std::string pathOf(const CDocContext& doc) {
    return narrowLatin1(doc.path());
}

}  // namespace

MainWindow::MainWindow(MainWindowManager& manager, int index)
    : manager_(manager), qtDialogs_(this) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(programIcon());
    mdi_ = new QMdiArea;
    mdi_->setViewMode(QMdiArea::SubWindowView);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    explorer_ = new ExplorerPane(*this);
    addDockWidget(Qt::LeftDockWidgetArea, explorer_);
    createActions();
    createMenus();
    createToolBars();
    statusBar()->showMessage("Ready");

    const auto& config = manager_.config();
    fileToolBar_->setVisible(config.showToolbar);
    nodesToolBar_->setVisible(config.showNodesToolbar);
    explorer_->setVisible(config.showTree);
    statusBar()->setVisible(config.showStatus);
    applyPlacement(index);

    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { updateCommandStates(); });
    updateRecentFilesMenu();
    updateTitles();
    updateCommandStates();
}

MainWindow::~MainWindow() {
    // Views refer to the application: they go first.
    mdi_->closeAllSubWindows();
    for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
    explorer_->setApplication(nullptr);
    manager_.windowClosed(this);
}

UserDialogs& MainWindow::dialogs() {
    if (UserDialogs* scripted = manager_.dialogsOverride()) return *scripted;
    return qtDialogs_;
}

// ---- commands -----------------------------------------------------------------

QAction* MainWindow::addCommand(int id, const QString& text, const QList<QKeySequence>& keys,
                                const QIcon& icon) {
    auto* a = new QAction(icon, text, this);
    if (!keys.isEmpty()) {
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setData(id);
    actions_[id] = a;
    return a;
}

QAction* MainWindow::action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::createActions() {
    QStyle* s = style();
    connect(
        addCommand(cmd::kNew, "&New", {QKeySequence::New}, s->standardIcon(QStyle::SP_FileIcon)),
        &QAction::triggered, this, &MainWindow::fileNew);
    connect(addCommand(cmd::kOpen, "&Open...", {QKeySequence::Open},
                       s->standardIcon(QStyle::SP_DialogOpenButton)),
            &QAction::triggered, this, &MainWindow::fileOpen);
    connect(addCommand(cmd::kClose, "&Close"), &QAction::triggered, this, [this] { fileClose(); });
    connect(addCommand(cmd::kSave, "&Save", {QKeySequence::Save},
                       s->standardIcon(QStyle::SP_DialogSaveButton)),
            &QAction::triggered, this, [this] { fileSave(); });
    connect(addCommand(cmd::kSaveAs, "Save &As..."), &QAction::triggered, this,
            [this] { fileSaveAs(); });
    connect(addCommand(cmd::kDownload, "&Download", {QKeySequence(Qt::CTRL | Qt::Key_D)},
                       s->standardIcon(QStyle::SP_ArrowDown)),
            &QAction::triggered, this, &MainWindow::download);
    connect(addCommand(cmd::kExit, "E&xit", {QKeySequence::Quit}), &QAction::triggered, this,
            [this] {
                // Every window asks about its own changes; a Cancel stops the exit.
                for (MainWindow* window : std::vector<MainWindow*>(manager_.windows()))
                    if (!window->close()) return;
            });

    // View: the panes, as the window shows them now.
    auto toggle = [this](int id, const QString& text) {
        QAction* a = addCommand(id, text);
        a->setCheckable(true);
        return a;
    };
    toggle(cmd::kViewToolbar, "&Toolbar");
    toggle(cmd::kViewNodesToolbar, "&Create Nodes Toolbar");
    toggle(cmd::kViewStatusBar, "&Status Bar");
    toggle(cmd::kViewExplorer, "Tarvo &Explorer");

    // Window.
    connect(addCommand(cmd::kCascade, "&Cascade"), &QAction::triggered, mdi_,
            &QMdiArea::cascadeSubWindows);
    connect(addCommand(cmd::kTile, "&Tile"), &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);

    // Help.
    connect(addCommand(cmd::kAbout, "&About Tarvo..."), &QAction::triggered, this, [this] {
        QMessageBox box(QMessageBox::NoIcon, "About Tarvo",
                        "Tarvo\nThe application generator for VK terminals.\nVersion 0.1",
                        QMessageBox::Ok, this);
        box.setIconPixmap(programIcon().pixmap(64, 64));
        box.exec();
    });
}

void MainWindow::createMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    for (int id : {cmd::kNew, cmd::kOpen, cmd::kClose, cmd::kSave, cmd::kSaveAs})
        file->addAction(action(id));
    file->addSeparator();
    file->addAction(action(cmd::kDownload));
    file->addSeparator();
    recentMenu_ = file->addMenu("Recent &File");
    file->addSeparator();
    file->addAction(action(cmd::kExit));

    QMenu* view = menuBar()->addMenu("&View");
    for (int id :
         {cmd::kViewToolbar, cmd::kViewNodesToolbar, cmd::kViewStatusBar, cmd::kViewExplorer})
        view->addAction(action(id));

    QMenu* window = menuBar()->addMenu("&Window");
    window->addAction(action(cmd::kCascade));
    window->addAction(action(cmd::kTile));

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction(action(cmd::kAbout));
}

void MainWindow::createToolBars() {
    fileToolBar_ = addToolBar("File");
    fileToolBar_->setObjectName("FileToolBar");
    for (int id : {cmd::kNew, cmd::kOpen, cmd::kSave}) fileToolBar_->addAction(action(id));
    fileToolBar_->addSeparator();
    fileToolBar_->addAction(action(cmd::kDownload));
    nodesToolBar_ = addToolBar("Create Nodes");
    nodesToolBar_->setObjectName("CreateNodesToolBar");

    // The View toggles follow what the user does with the bars themselves.
    auto bind = [this](int id, QWidget* pane) {
        QAction* a = action(id);
        connect(a, &QAction::toggled, pane, &QWidget::setVisible);
        a->setChecked(pane->isVisible());
    };
    bind(cmd::kViewToolbar, fileToolBar_);
    bind(cmd::kViewNodesToolbar, nodesToolBar_);
    bind(cmd::kViewStatusBar, statusBar());
    connect(fileToolBar_, &QToolBar::visibilityChanged, action(cmd::kViewToolbar),
            &QAction::setChecked);
    connect(nodesToolBar_, &QToolBar::visibilityChanged, action(cmd::kViewNodesToolbar),
            &QAction::setChecked);
    connect(action(cmd::kViewExplorer), &QAction::toggled, explorer_, &QWidget::setVisible);
    connect(explorer_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // A dock hidden behind another tab is still open: follow only closing.
        if (!visible && !explorer_->isHidden()) return;
        action(cmd::kViewExplorer)->setChecked(visible);
    });
}

void MainWindow::updateRecentFilesMenu() {
    recentMenu_->clear();
    const auto& recent = manager_.config().recentFiles;
    for (size_t i = 0; i < recent.entries().size(); ++i) {
        QString path = fromLocal(recent.entries()[i]);
        QAction* a = recentMenu_->addAction(QString::fromStdString(recent.menuLabel(i)));
        connect(a, &QAction::triggered, this, [this, path] { openPath(path); });
    }
    recentMenu_->setEnabled(!recent.entries().empty());
}

void MainWindow::updateCommandStates() {
    bool hasApp = doc_ != nullptr;
    for (int id : {cmd::kClose, cmd::kSave, cmd::kSaveAs, cmd::kDownload})
        action(id)->setEnabled(hasApp);
}

// ---- the application ------------------------------------------------------------

void MainWindow::newApplication() {
    dropApplication();
    doc_ = CDocContext::createNew(shell::newApplicationSettings(manager_.config()));
    state_ = shell::DocumentState{};
    state_.holdsApplication = true;
    state_.neverSaved = true;
    explorer_->setApplication(doc_.get());
    showFunction(doc_->rootFrame());
    updateTitles();
    updateCommandStates();
}

bool MainWindow::loadApplication(const QString& path) {
    QString absolute = QFileInfo(path).absoluteFilePath();
    auto loaded = script::ScriptReader(dialogs()).load(toLocal(absolute));
    if (!loaded) return false;
    dropApplication();
    doc_ = std::move(loaded);
    state_ = shell::DocumentState{};
    state_.holdsApplication = true;
    state_.path = pathOf(*doc_);
    // A model the table lacks is the older VK7100: it must be saved before download.
    state_.convertedModel = doc_->settings.model >= shell::kModelCount;
    manager_.addRecentFile(absolute);
    explorer_->setApplication(doc_.get());
    showFunction(doc_->rootFrame());
    updateTitles();
    updateCommandStates();
    return true;
}

void MainWindow::setModified(bool modified) {
    if (!doc_) return;
    state_.modified = modified;
    updateTitles();
}

void MainWindow::dropApplication() {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
    explorer_->setApplication(nullptr);
    doc_.reset();
    state_ = shell::DocumentState{};
}

void MainWindow::updateTitles() {
    if (!doc_) {
        setWindowTitle("Tarvo");
        setWindowModified(false);
        return;
    }
    setWindowTitle(QString::fromStdString(shell::documentTitle(state_.path)) + "[*] - Tarvo");
    setWindowModified(state_.modified);
    for (FlowchartView* view : views()) view->updateTitle();
}

// ---- File commands -------------------------------------------------------------------

void MainWindow::fileNew() {
    if (shell::receiverForNew(state_) == shell::Receiver::ThisWindow)
        newApplication();
    else
        manager_.newInNewWindow(this);
}

void MainWindow::fileOpen() {
    auto chosen = dialogs().chooseScriptFile(false, state_.path);
    if (!chosen) return;
    openPath(fromLocal(*chosen));
}

void MainWindow::openPath(const QString& path) {
    if (shell::receiverForOpen(state_) == shell::Receiver::ThisWindow)
        loadApplication(path);
    else
        manager_.openInNewWindow(this, path);
}

bool MainWindow::save(bool saveAs) {
    if (!doc_) return false;
    script::ScriptSaver saver(dialogs());
    std::u16string previousPath = doc_->path();
    if (saveAs) {
        std::string chosen = saver.chooseFileForSaving(script::scriptBaseName(
            state_.path.empty() ? narrowLatin1(doc_->rootFrame().name()) : state_.path));
        if (chosen.empty()) return false;
        if (!doc_->setPath(widenLatin1(chosen))) {
            dialogs().showMessage(script::kMsgWriteFailed, title::kFileWrite,
                                  "the path is too long");
            return false;
        }
    }
    if (saver.save(*doc_, saveAs) != script::SaveResult::Saved) {
        doc_->setPath(previousPath);
        return false;
    }
    state_.path = pathOf(*doc_);
    state_.modified = state_.neverSaved = state_.convertedModel = false;
    manager_.addRecentFile(fromLocal(state_.path));
    // Save As renames the root frame after the file.
    explorer_->refresh();
    updateTitles();
    return true;
}

// A never-saved application is saved as Save As does: it chooses the file
// and the root frame takes the file's name.
bool MainWindow::fileSave() {
    return save(state_.neverSaved || state_.path.empty());
}
bool MainWindow::fileSaveAs() {
    return save(true);
}

bool MainWindow::confirmDiscard() {
    if (!doc_ || !state_.modified) return true;
    Choice answer = dialogs().askYesNoCancel(shell::kMsgSaveChanges, title::kFileWrite);
    if (answer == Choice::Cancel) return false;
    if (answer == Choice::No) return true;
    // Always through the Save dialog, even when the application has a path.
    // A cancelled or failed save keeps the application: nothing is lost unasked.
    return save(true);
}

bool MainWindow::fileClose() {
    if (!confirmDiscard()) return false;
    dropApplication();
    updateTitles();
    updateCommandStates();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!confirmDiscard()) {
        event->ignore();
        return;
    }
    takeBackPlacement();
    event->accept();
    // The window is deleted later; it leaves the count of windows now.
    manager_.windowClosed(this);
}

// ---- placement ---------------------------------------------------------------------------

void MainWindow::applyPlacement(int index) {
    const auto& p = manager_.config().placement;
    QRect rect(p.left, p.top, p.right - p.left, p.bottom - p.top);
    if (rect.width() < 200 || rect.height() < 150) rect.setSize(QSize(862, 612));
    rect.translate(index * kWindowOffset, index * kWindowOffset);
    // A placement from a larger or missing screen is pulled onto this one.
    if (QScreen* screen = QApplication::primaryScreen()) {
        QRect available = screen->availableGeometry();
        if (!available.intersects(rect)) rect.moveTopLeft(available.topLeft());
        rect.setSize(rect.size().boundedTo(available.size()));
    }
    setGeometry(rect);
}

void MainWindow::takeBackPlacement() {
    QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    if (!normal.isValid()) return;
    auto& p = manager_.config().placement;
    p.left = normal.left();
    p.top = normal.top();
    p.right = normal.right() + 1;
    p.bottom = normal.bottom() + 1;
}

// ---- Download -------------------------------------------------------------------------------

namespace {

class WindowDownloadHost : public shell::DownloadHost {
  public:
    explicit WindowDownloadHost(MainWindow& window, std::function<bool(bool)> save)
        : window_(window), save_(std::move(save)) {}
    Choice askSaveChanges() override {
        return window_.dialogs().askYesNoCancel(shell::kMsgSaveChanges, title::kFileWrite);
    }
    void showMessage(int id) override {
        int titleId = id == shell::kMsgCannotStartCompiler ? title::kError
                      : id == shell::kMsgConvertedModel    ? title::kFileWrite
                                                           : title::kFileError;
        window_.dialogs().showMessage(id, titleId, {});
    }
    bool save(bool chooseFile) override { return save_(chooseFile); }
    bool checkApplication() override { return true; }
    bool startProcess(const std::string& program, const std::string& argument) override {
        return QProcess::startDetached(fromLocal(program), {fromLocal(argument)});
    }

  private:
    MainWindow& window_;
    std::function<bool(bool)> save_;
};

}  // namespace

void MainWindow::download() {
    if (!doc_) return;
    WindowDownloadHost host(*this, [this](bool chooseFile) { return save(chooseFile); });
    shell::runDownload(state_, host, toLocal(manager_.compilerPath()));
    updateTitles();
}

// ---- views -------------------------------------------------------------------------------------

QString MainWindow::viewTitle(const CContainerNode& function) {
    std::u16string type(typeName(function.type()));
    return QString::fromStdU16String(fullName(function) + u" [" + type + u"]");
}

std::vector<FlowchartView*> MainWindow::views() const {
    std::vector<FlowchartView*> out;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* view = qobject_cast<FlowchartView*>(sub->widget())) out.push_back(view);
    return out;
}

FlowchartView* MainWindow::activeView() const {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (!sub && !mdi_->subWindowList().isEmpty()) sub = mdi_->currentSubWindow();
    return sub ? qobject_cast<FlowchartView*>(sub->widget()) : nullptr;
}

FlowchartView* MainWindow::showFunction(CContainerNode& function) {
    if (!doc_) return nullptr;
    // A view is found by its title, the function's full name and type.
    QString title = viewTitle(function);
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        auto* view = qobject_cast<FlowchartView*>(sub->widget());
        if (view && (view->function() == &function || sub->windowTitle() == title)) {
            mdi_->setActiveSubWindow(sub);
            return view;
        }
    }
    auto* view = new FlowchartView(*this, function);
    QMdiSubWindow* sub = mdi_->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    view->updateTitle();
    sub->resize(mdi_->size() * 0.8);
    sub->show();
    mdi_->setActiveSubWindow(sub);
    return view;
}

void MainWindow::showObject(CNodeBase* object) {
    if (!object) return;
    if (object->type() == NodeType::Frame || object->type() == NodeType::Subroutine)
        showFunction(*static_cast<CContainerNode*>(object));
    else
        openProperties(object);
}

void MainWindow::openProperties(CNodeBase*) {}

void MainWindow::copyToClipboard(CNodeBase*) {}

void MainWindow::pasteInto(CNodeBase*) {}

void MainWindow::deleteObject(CNodeBase*) {}

bool MainWindow::clipboardHasNodes() const {
    return false;
}

void MainWindow::applyDisplaySettings(const shell::GeneratorConfig& before) {
    if (!shell::displayChangeNeedsRebuild(before, manager_.config())) return;
    for (FlowchartView* view : views()) view->rebuild();
    explorer_->refresh();
}

}  // namespace tarvo::ui
