// The generator's main window: document handling, menus, toolbars, views.
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <functional>
#include <set>
#include <utility>

#include "canvas_widget.h"
#include "command_ids.h"
#include "customize_application_dialog.h"
#include "display_options_dialog.h"
#include "explorer_pane.h"
#include "flowchart_view.h"
#include "main_window_manager.h"
#include "properties.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/common/safe_file.h"
#include "tarvo/editor/display_settings.h"
#include "tarvo/editor/font_metrics.h"
#include "tarvo/editor/svg_export.h"
#include "tarvo/model/build_check.h"
#include "tarvo/model/model_texts.h"
#include "tarvo/model/node_key.h"
#include "tarvo/script/script_messages.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_saver.h"
#include "tarvo/shell/customize_application.h"
#include "tarvo/shell/display_options.h"
#include "tarvo/shell/download_command.h"
#include "type_icons.h"
#include "view_export.h"

#ifdef TARVO_WITH_VERNEL
#include "tarvo/langinfo/loader/vernel_loader.h"
#include "vernel_prompt_font.h"
#endif

namespace tarvo::ui {

namespace {

// The commands the active view carries out.
constexpr int kEditorCommands[] = {cmd::kCut,
                                   cmd::kCopy,
                                   cmd::kPaste,
                                   cmd::kDelete,
                                   cmd::kProperties,
                                   cmd::kShowNodes,
                                   cmd::kShowCallingFunction,
                                   cmd::kCreateFrame,
                                   cmd::kCreateFrame + 1,
                                   cmd::kCreateFrame + 2,
                                   cmd::kCreateFrame + 3,
                                   cmd::kCreateFrame + 4,
                                   cmd::kCreateFrame + 5,
                                   cmd::kCreateFrame + 6,
                                   cmd::kCreateFrame + 7,
                                   cmd::kCreateFrame + 8,
                                   cmd::kCreateFrame + 9,
                                   cmd::kCreateVerify,
                                   cmd::kCreateLink,
                                   cmd::kCreateFile,
                                   cmd::kCreateField,
                                   cmd::kCreateTemplate,
                                   cmd::kCreateRegister};

// The container a property dialog needs beside its node: a child frame's
// parent, the root frame and subroutines themselves, every other node (the
// embedded Start and Return nodes too) its owner.
CContainerNode* containerOf(CNodeBase& node) {
    if (node.type() == NodeType::Frame) {
        auto& frame = static_cast<CFrameNode&>(node);
        return frame.parentFrame ? static_cast<CContainerNode*>(frame.parentFrame) : &frame;
    }
    if (node.type() == NodeType::Subroutine) return static_cast<CContainerNode*>(&node);
    return node.owner();
}

// Messages of the property dialogs go to the window's dialogs.
class WindowMessages : public MessageShower {
  public:
    explicit WindowMessages(UserDialogs& dialogs) : dialogs_(dialogs) {}
    void showMessage(int titleId, int messageId, const QString& text) override {
        if (text.isEmpty())
            dialogs_.showMessage(messageId, titleId, {});
        else
            dialogs_.showText(titleText(titleId), text, BoxIcon::Warning);
    }

  private:
    UserDialogs& dialogs_;
};

constexpr int kWindowOffset = 24;  // how far each further window is moved
// Views cascade this far apart, starting again at the corner after this many.
constexpr int kViewCascadeOffset = 28;
constexpr qsizetype kViewCascadeSteps = 6;

std::string toLocal(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
QString fromLocal(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

// The local script files among dropped or dragged data.
QStringList scriptPathsOf(const QMimeData* data) {
    QStringList paths;
    if (!data) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() &&
            QFileInfo(url.toLocalFile()).suffix().compare("scr", Qt::CaseInsensitive) == 0)
            paths << url.toLocalFile();
    return paths;
}

// The application's path as the file system names it.
std::string pathOf(const CDocContext& doc) {
    return narrowLatin1(doc.path());
}

}  // namespace

#ifdef TARVO_WITH_VERNEL
// The loader and where its failure goes: the window's dialogs.
struct MainWindow::LanguageComponent : langinfo::MessageReporter {
    LanguageComponent(MainWindow& window, std::vector<std::string> paths)
        : window(window), loader(*this, std::move(paths)) {}
    void showMessage(const std::string& text, const std::string& caption,
                     langinfo::MessageIcon icon) override {
        BoxIcon box = icon == langinfo::MessageIcon::Error     ? BoxIcon::Error
                      : icon == langinfo::MessageIcon::Warning ? BoxIcon::Warning
                                                               : BoxIcon::Information;
        window.dialogs().showText(QString::fromStdString(caption), QString::fromStdString(text),
                                  box);
    }
    MainWindow& window;
    langinfo::VernelLoader loader;
};

#else
// Built without the language component: the dialogs keep their own font.
struct MainWindow::LanguageComponent {};

#endif

MainWindow::MainWindow(MainWindowManager& manager, int index)
    : manager_(manager), qtDialogs_(this) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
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

    // Activating or closing a view renews the titles, the modified mark with them.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] {
        updateTitles();
        updateCommandStates();
    });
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
    connect(addCommand(cmd::kExport, "E&xport..."), &QAction::triggered, this,
            &MainWindow::fileExport);
    connect(addCommand(cmd::kPrint, "&Print...", {QKeySequence::Print},
                       QIcon::fromTheme("document-print",
                                        s->standardIcon(QStyle::SP_FileDialogDetailedView))),
            &QAction::triggered, this, &MainWindow::filePrint);
    connect(addCommand(cmd::kPageSetup, "P&age Setup..."), &QAction::triggered, this,
            &MainWindow::pageSetup);
    connect(addCommand(cmd::kDownload, "&Download", {QKeySequence(Qt::CTRL | Qt::Key_D)},
                       s->standardIcon(QStyle::SP_ArrowDown)),
            &QAction::triggered, this, &MainWindow::download);
    connect(addCommand(cmd::kExit, "E&xit", {QKeySequence::Quit}), &QAction::triggered, this,
            [this] {
                // Every window asks about its own changes; a Cancel stops the exit.
                for (MainWindow* window : std::vector<MainWindow*>(manager_.windows()))
                    if (!window->close()) return;
            });

    // Edit. Undo and Redo leave Ctrl+Z and Ctrl+Y to the two Customize commands.
    connect(addCommand(cmd::kUndo, "&Undo", {QKeySequence(Qt::ALT | Qt::Key_Backspace)},
                       QIcon::fromTheme("edit-undo", s->standardIcon(QStyle::SP_ArrowBack))),
            &QAction::triggered, this, &MainWindow::undo);
    connect(addCommand(cmd::kRedo, "&Redo", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                       QIcon::fromTheme("edit-redo", s->standardIcon(QStyle::SP_ArrowForward))),
            &QAction::triggered, this, &MainWindow::redo);
    auto editorCommand = [this](int id, const QString& text, const QList<QKeySequence>& keys = {},
                                const QIcon& icon = {}) {
        connect(addCommand(id, text, keys, icon), &QAction::triggered, this,
                [this, id] { runEditorCommand(id); });
    };
    editorCommand(cmd::kCut, "Cu&t",
                  {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    editorCommand(cmd::kCopy, "&Copy",
                  {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    editorCommand(cmd::kPaste, "&Paste",
                  {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    editorCommand(cmd::kDelete, "&Delete", {QKeySequence(Qt::Key_Delete)});
    editorCommand(cmd::kProperties, "Pr&operties",
                  {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
    editorCommand(cmd::kShowNodes, "Show &Frame/Subroutine Nodes");
    editorCommand(cmd::kShowCallingFunction, "Show &Calling Function");

    // Create: one command per node type, with the type's figure as its icon.
    struct Creation {
        int id;
        const char* text;
        Qt::Key key;
    };
    const Creation creations[] = {
        {cmd::kCreateFrame + 0, "&Frame", Qt::Key_F},
        {cmd::kCreateFrame + 1, "&Subroutine", Qt::Key_S},
        {cmd::kCreateFrame + 2, "Cal&l", Qt::Key_L},
        {cmd::kCreateFrame + 3, "&Copy", Qt::Key_C},
        {cmd::kCreateFrame + 4, "&Display", Qt::Key_D},
        {cmd::kCreateFrame + 5, "&Input", Qt::Key_I},
        {cmd::kCreateFrame + 6, "&Math", Qt::Key_M},
        {cmd::kCreateFrame + 7, "Men&u", Qt::Key_U},
        {cmd::kCreateFrame + 8, "Modif&y", Qt::Key_Y},
        {cmd::kCreateFrame + 9, "&Output", Qt::Key_O},
        {cmd::kCreateFrame + 10, "&Verify", Qt::Key_V},
    };
    const auto& appearances = manager_.config().appearances;
    for (const Creation& c : creations)
        editorCommand(c.id, c.text, {QKeySequence(Qt::CTRL | Qt::ALT | c.key)},
                      nodeTypeIcon(appearances[c.id - cmd::kCreateFrame]));
    editorCommand(cmd::kCreateLink, "&Link", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N)},
                  linkIcon());
    action(cmd::kCreateLink)->setCheckable(true);
    editorCommand(cmd::kCreateFile, "&File", {}, declarationIcon(NodeType::File));
    editorCommand(cmd::kCreateField, "F&ield", {}, declarationIcon(NodeType::Field));
    editorCommand(cmd::kCreateTemplate, "&Template", {}, declarationIcon(NodeType::Template));
    editorCommand(cmd::kCreateRegister, "&Register", {}, declarationIcon(NodeType::Register));

    // View: zoom, with world coordinates unchanged.
    auto zoom = [this](int id, const QString& text, const QList<QKeySequence>& keys,
                       void (CanvasWidget::*apply)()) {
        connect(addCommand(id, text, keys), &QAction::triggered, this, [this, apply] {
            if (FlowchartView* view = activeView()) (view->canvasWidget()->*apply)();
        });
    };
    zoom(cmd::kZoomIn, "Zoom &In", {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         &CanvasWidget::zoomIn);
    zoom(cmd::kZoomOut, "Zoom &Out", {QKeySequence::ZoomOut}, &CanvasWidget::zoomOut);
    zoom(cmd::kZoomFit, "&Fit to Window", {QKeySequence(Qt::CTRL | Qt::Key_0)},
         &CanvasWidget::zoomToFit);
    connect(addCommand(cmd::kZoomActual, "&Actual Size"), &QAction::triggered, this, [this] {
        if (FlowchartView* view = activeView()) view->canvasWidget()->setZoom(1.0);
    });

    // Tools. Ctrl+Z and Ctrl+Y stay with these two, as users of the generator know them.
    connect(addCommand(cmd::kCustomizeApplication, "Customi&ze Application...",
                       {QKeySequence(Qt::CTRL | Qt::Key_Z)}),
            &QAction::triggered, this, &MainWindow::customizeApplication);
    connect(addCommand(cmd::kCustomizeDisplay, "Customize Displa&y...",
                       {QKeySequence(Qt::CTRL | Qt::Key_Y)}),
            &QAction::triggered, this, &MainWindow::customizeDisplay);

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
    file->addAction(action(cmd::kExport));
    file->addSeparator();
    file->addAction(action(cmd::kPrint));
    file->addAction(action(cmd::kPageSetup));
    file->addSeparator();
    file->addAction(action(cmd::kDownload));
    file->addSeparator();
    recentMenu_ = file->addMenu("Recent &File");
    file->addSeparator();
    file->addAction(action(cmd::kExit));

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->addAction(action(cmd::kUndo));
    edit->addAction(action(cmd::kRedo));
    edit->addSeparator();
    for (int id : {cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kDelete}) edit->addAction(action(id));
    edit->addSeparator();
    for (int id : {cmd::kProperties, cmd::kShowNodes, cmd::kShowCallingFunction})
        edit->addAction(action(id));

    QMenu* view = menuBar()->addMenu("&View");
    for (int id :
         {cmd::kViewToolbar, cmd::kViewNodesToolbar, cmd::kViewStatusBar, cmd::kViewExplorer})
        view->addAction(action(id));
    view->addSeparator();
    for (int id : {cmd::kZoomIn, cmd::kZoomOut, cmd::kZoomFit, cmd::kZoomActual})
        view->addAction(action(id));

    QMenu* create = menuBar()->addMenu("&Create");
    for (int id = cmd::kCreateFrame; id <= cmd::kCreateVerify; ++id) create->addAction(action(id));
    create->addSeparator();
    create->addAction(action(cmd::kCreateLink));
    create->addSeparator();
    QMenu* data = create->addMenu("D&ata");
    for (int id : {cmd::kCreateFile, cmd::kCreateField, cmd::kCreateTemplate, cmd::kCreateRegister})
        data->addAction(action(id));

    QMenu* tools = menuBar()->addMenu("&Tools");
    tools->addAction(action(cmd::kCustomizeApplication));
    tools->addAction(action(cmd::kCustomizeDisplay));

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
    fileToolBar_->addAction(action(cmd::kPrint));
    fileToolBar_->addSeparator();
    fileToolBar_->addAction(action(cmd::kDownload));
    fileToolBar_->addSeparator();
    fileToolBar_->addAction(action(cmd::kUndo));
    fileToolBar_->addAction(action(cmd::kRedo));
    nodesToolBar_ = addToolBar("Create Nodes");
    nodesToolBar_->setObjectName("CreateNodesToolBar");
    for (int id = cmd::kCreateFrame; id <= cmd::kCreateVerify; ++id) {
        QAction* a = action(id);
        // The toolbar says what it makes: the type's name without its mnemonic.
        a->setToolTip(QString("Create %1").arg(a->text().remove('&')));
        nodesToolBar_->addAction(a);
    }
    nodesToolBar_->addSeparator();
    nodesToolBar_->addAction(action(cmd::kCreateLink));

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
    FlowchartView* view = hasApp ? activeView() : nullptr;
    for (int id :
         {cmd::kExport, cmd::kPrint, cmd::kZoomIn, cmd::kZoomOut, cmd::kZoomFit, cmd::kZoomActual})
        action(id)->setEnabled(view != nullptr);
    for (int id : kEditorCommands) {
        // Creation stays enabled without a view, to say that none is open.
        bool creation = id >= cmd::kCreateFrame && id <= cmd::kCreateVerify;
        action(id)->setEnabled(view ? view->commands().isEnabled(id) : hasApp && creation);
    }
    action(cmd::kCreateLink)->setChecked(view && view->commands().isChecked(cmd::kCreateLink));
    // Undo and Redo follow the application's editing history.
    action(cmd::kUndo)->setEnabled(edits_ && edits_->editor().canUndo());
    action(cmd::kRedo)->setEnabled(edits_ && edits_->editor().canRedo());
}

// ---- the application ------------------------------------------------------------

void MainWindow::adoptApplication(std::unique_ptr<CDocContext> doc) {
    dropApplication();
    doc_ = std::move(doc);
    edits_ = std::make_unique<editor::ModelEdits>(*doc_);
    edits_->editor().addObserver(this);
}

void MainWindow::newApplication() {
    adoptApplication(CDocContext::createNew(shell::newApplicationSettings(manager_.config())));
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
    adoptApplication(std::move(loaded));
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

void MainWindow::dropApplication() {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
    explorer_->setApplication(nullptr);
    if (edits_) edits_->editor().removeObserver(this);
    edits_.reset();
    doc_.reset();
    state_ = shell::DocumentState{};
    settingsChanged_ = false;
}

void MainWindow::updateTitles() {
    if (!doc_) {
        setWindowTitle("Tarvo");
        setWindowModified(false);
        return;
    }
    state_.modified = edits_->editor().isModified();
    setWindowTitle(QString::fromStdString(shell::documentTitle(state_.path)) + "[*] - Tarvo");
    setWindowModified(state_.modified);
    for (FlowchartView* view : views()) view->updateTitle();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ModifiedChange || !edits_) return;
    const bool modified = edits_->editor().isModified();
    if (isWindowModified() != modified) setWindowModified(modified);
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
        std::string chosen = saver.chooseFileForSaving(
            state_.path.empty() ? script::scriptBaseName(narrowLatin1(doc_->rootFrame().name()))
                                : script::saveSuggestion(state_.path));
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
    state_.neverSaved = state_.convertedModel = false;
    edits_->editor().markSaved();
    manager_.addRecentFile(fromLocal(state_.path));
    // Save As renames the root frame after the file: its figures and titles follow.
    for (FlowchartView* view : views()) view->rebuild();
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

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!scriptPathsOf(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QStringList paths = scriptPathsOf(event->mimeData());
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    // Each goes where Open would put it: the first may fill this window,
    // the others open windows of their own.
    for (const QString& path : paths) openPath(path);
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
        // A window reaching past the screen's edge (a larger scale factor,
        // a further window's offset) moves back so all of it is seen.
        if (rect.right() > available.right()) rect.moveRight(available.right());
        if (rect.bottom() > available.bottom()) rect.moveBottom(available.bottom());
        if (rect.left() < available.left()) rect.moveLeft(available.left());
        if (rect.top() < available.top()) rect.moveTop(available.top());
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
    WindowDownloadHost(MainWindow& window, std::function<bool(bool)> save,
                       std::function<bool()> check)
        : window_(window), save_(std::move(save)), check_(std::move(check)) {}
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
    bool checkApplication() override { return check_(); }
    bool startProcess(const std::string& program, const std::string& argument) override {
        return QProcess::startDetached(fromLocal(program), {fromLocal(argument)});
    }

  private:
    MainWindow& window_;
    std::function<bool(bool)> save_;
    std::function<bool()> check_;
};

}  // namespace

void MainWindow::download() {
    if (!doc_) return;
    WindowDownloadHost host(
        *this, [this](bool chooseFile) { return save(chooseFile); },
        [this] { return checkBeforeDownload(); });
    shell::runDownload(state_, host, toLocal(manager_.compilerPath()));
    updateTitles();
}

bool MainWindow::checkBeforeDownload() {
    std::vector<BuildProblem> problems = checkBuild(*doc_);
    if (problems.empty()) return true;
    const BuildProblem& first = problems.front();
    // The container of the first problem opens with its node selected.
    if (first.container) {
        auto* container = const_cast<CContainerNode*>(first.container);
        if (FlowchartView* view = showFunction(*container); view && first.node) {
            // Start and Return figures go by their container's name.
            NodeType type = first.node->type();
            bool embedded = type == NodeType::Entry || type == NodeType::Return;
            editor::CShapeBase* figure =
                view->lib().figureByKey(type, embedded ? container->name() : first.node->name());
            if (figure) view->lib().selectNode(figure->group, true);
            view->canvasWidget()->update();
        }
    }
    QString details;
    for (size_t i = 1; i < problems.size(); ++i)
        details += QString::fromStdU16String(problemText(problems[i])) + "\n";
    QString caption = titleText(title::kError);
    QString text = QString::fromStdU16String(problemText(first));
    if (details.isEmpty())
        dialogs().showText(caption, text, BoxIcon::Error);
    else
        dialogs().showTextDetails(caption, text, details);
    return false;
}

// ---- printing and export
// -------------------------------------------------------------------------

QPrinter& MainWindow::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void MainWindow::fileExport() {
    FlowchartView* view = activeView();
    if (!view) return;
    QString suggested = QString::fromStdU16String(fullName(*view->function())) + ".png";
    if (!state_.path.empty())
        suggested = QFileInfo(fromLocal(state_.path)).absoluteDir().filePath(suggested);
    auto chosen = dialogs().chooseExportFile(suggested);
    if (!chosen) return;
    QString path = *chosen;
    QString suffix = QFileInfo(path).suffix().toLower();
    bool written = false;
    if (suffix == "pdf") {
        written = exportPdf(view->lib(), path, viewTitle(*view->function()));
    } else if (suffix == "png") {
        written = exportPng(view->lib(), path);
    } else if (suffix == "svg") {
        // The same drawing, in world units, as `tarvo --export` writes it.
        const editor::ApproximateFontMetrics metrics;
        editor::SvgExport svg =
            editor::exportSvg(*doc_, *view->function(),
                              editor::DisplaySettings::fromConfig(manager_.config()), metrics);
        written = writeFileSafely(toLocal(path), svg.svg).ok;
    } else {
        dialogs().showText("Export", "Choose a file name ending in .png, .pdf or .svg.",
                           BoxIcon::Warning);
        return;
    }
    if (!written)
        dialogs().showText("Export", "The file could not be written: " + path, BoxIcon::Error);
}

void MainWindow::filePrint() {
    FlowchartView* view = activeView();
    if (!view) return;
    QPrintDialog dialog(&printer(), this);
    if (manager_.execDialog(dialog) != QDialog::Accepted) return;
    // The drawing is printed under the document's name.
    QString title = QString::fromStdString(shell::documentTitle(state_.path));
    if (!printDrawing(view->lib(), printer(), title))
        dialogs().showText("Print", "The drawing could not be printed.", BoxIcon::Error);
}

void MainWindow::pageSetup() {
    QPageSetupDialog dialog(&printer(), this);
    manager_.execDialog(dialog);
    if (FlowchartView* view = activeView()) view->canvasWidget()->update();
}

// ---- Edit: the history --------------------------------------------------------------------------

void MainWindow::undo() {
    if (!edits_) return;
    edits_->editor().undo();
    followNow();
}

void MainWindow::redo() {
    if (!edits_) return;
    edits_->editor().redo();
    followNow();
}

void MainWindow::showEditMessages(const EditResult& result) {
    if (result.messageId == 0) return;
    dialogs().showMessage(result.messageId, result.titleId, {});
    for (int id : result.moreMessageIds) dialogs().showMessage(id, result.titleId, {});
}

void MainWindow::applicationChanged(const ChangeNotice& notice) {
    settingsChanged_ = settingsChanged_ || notice.settings;
    // Each view notes what the notice names and follows it when idle.
    for (FlowchartView* view : views()) view->lib().applicationChanged(notice);
    updateTitles();
    followWhenIdle();
    updateCommandStates();
}

void MainWindow::followWhenIdle() {
    if (followPending_) return;
    followPending_ = true;
    // Following now would pull figures from under the gesture that is still
    // running: the views and the explorer follow when it has returned.
    QTimer::singleShot(0, this, [this] {
        if (followPending_) followNow();
    });
}

void MainWindow::followNow() {
    followPending_ = false;
    const bool settings = std::exchange(settingsChanged_, false);
    if (!doc_) return;
    // A change can take a frame or subroutine away: its views close. The
    // others follow what their function's notices named.
    closeViewsOfDeletedFunctions();
    for (FlowchartView* view : views()) {
        if (settings) view->applyDisplaySettings();
        view->followChanges();
    }
    explorer_->refresh();
    updateTitles();
    updateCommandStates();
}

// ---- Tools --------------------------------------------------------------------------------------

void MainWindow::customizeApplication() {
    auto& config = manager_.config();
    shell::CustomizeValues values =
        doc_ ? shell::customizeValuesOf(doc_->settings) : shell::customizeValuesOf(config);
    CustomizeApplicationDialog dialog(values, doc_ != nullptr, dialogs(), this);
    if (manager_.execDialog(dialog) != QDialog::Accepted) return;
    values = dialog.values();
    if (doc_) {
        AppSettings next = doc_->settings;
        shell::storeCustomizeValues(values, next);
        // Through the editing API, so Undo takes the settings back; the views
        // take the new sizes and font when the change is shown.
        const EditResult result = edits_->editor().setSettings(next);
        followNow();
        showEditMessages(result);
    }
    if (dialog.applyToNewApplications()) shell::storeCustomizeValues(values, config);
}

void MainWindow::customizeDisplay() {
    auto& config = manager_.config();
    DisplayOptionsDialog dialog(shell::displayValuesOf(config), dialogs(), this);
    if (manager_.execDialog(dialog) != QDialog::Accepted) return;
    shell::GeneratorConfig before = config;
    shell::storeDisplayValues(dialog.values(), config);
    manager_.displaySettingsChanged(before);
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
    const qsizetype open = mdi_->subWindowList().size();
    QMdiSubWindow* sub = mdi_->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    view->updateTitle();
    // Each further view a step down and right of the last, inside the area,
    // so a new view never opens where the user has to scroll to find it.
    const QSize area = mdi_->viewport()->size();
    sub->resize(area * 0.8);
    const int steps = static_cast<int>(open % kViewCascadeSteps);
    sub->move(QPoint(steps, steps) * kViewCascadeOffset);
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

void MainWindow::openProperties(CNodeBase* object) {
    if (!doc_ || !object) return;
    WindowMessages messages(dialogs());
    DialogEnvironment env{*doc_, edits_->editor(), messages, promptFont()};
    // The views, the explorer and the title follow the change's notice; OK
    // with nothing changed leaves all as it was.
    if (isDeclarationType(object->type()))
        showDeclarationProperties(env, *object, this);
    else if (CContainerNode* container = containerOf(*object))
        showNodeProperties(env, *container, *object, this);
}

#ifdef TARVO_WITH_VERNEL
PromptFontLookup MainWindow::promptFont() {
    if (!language_) {
        std::vector<std::string> paths = manager_.languageLibraryPaths();
        if (paths.empty()) paths = langinfo::VernelLoader::defaultLibraryPaths();
        language_ = std::make_unique<LanguageComponent>(*this, std::move(paths));
    }
    return vernelPromptFont(language_->loader);
}
#else
PromptFontLookup MainWindow::promptFont() {
    return {};
}
#endif

void MainWindow::createDeclaration(NodeType type) {
    if (!doc_) return;
    WindowMessages messages(dialogs());
    DialogEnvironment env{*doc_, edits_->editor(), messages, promptFont()};
    std::u16string name = ui::createDeclaration(env, type, this);
    if (name.empty()) return;
    explorer_->refresh();
    explorer_->selectObject(doc_->findDeclaration(type, name));
}

void MainWindow::copyToClipboard(CNodeBase* object) {
    // The tree copies frames and subroutines; declarations are not copied.
    if (!edits_ || !object || !isContainerType(object->type())) return;
    edits_->copyToClipboard({object});
    updateCommandStates();
}

void MainWindow::pasteInto(CNodeBase* object) {
    if (!edits_ || !object || !isContainerType(object->type())) return;
    auto& function = static_cast<CContainerNode&>(*object);
    const EditResult result = edits_->editor().paste(edits_->clipboard(), function);
    followNow();
    showEditMessages(result);
    if (function.type() == NodeType::Subroutine)
        if (QTreeWidgetItem* item = explorer_->itemOf(&function)) item->setExpanded(true);
}

void MainWindow::deleteObject(CNodeBase* object) {
    if (!edits_ || !object) return;
    AppEditor& editor = edits_->editor();
    const bool container = isContainerType(object->type());
    if (!container && !isDeclarationType(object->type())) return;
    // Only a deletion that takes more along, or a declaration still in use, asks.
    std::u16string details =
        container ? editor.deletionWarning({object}) : referenceListing(*doc_, *object);
    if (!details.empty() &&
        dialogs().showDetails(title::kWarning, editor::kMsgDeleteNodes,
                              QString::fromStdU16String(details), DetailsButtons::YesNo,
                              DetailsIcon::Warning) != Choice::Yes)
        return;
    const EditResult result = container
                                  ? editor.deleteContainer(static_cast<CContainerNode&>(*object))
                                  : editor.deleteDeclaration(*object);
    followNow();
    showEditMessages(result);
}

bool MainWindow::clipboardHasNodes() const {
    return edits_ && edits_->clipboardHasNodes();
}

void MainWindow::applyDisplaySettings(const shell::GeneratorConfig& before) {
    if (!shell::displayChangeNeedsRebuild(before, manager_.config())) return;
    for (FlowchartView* view : views()) view->applyDisplaySettings();
    explorer_->refresh();
}

void MainWindow::actOn(CNodeBase* object, editor::ActMode mode) {
    if (!object) return;
    if (mode == editor::ActMode::Open)
        openProperties(object);
    else
        showObject(object);
}

void MainWindow::explorerShow(CNodeBase* object) {
    explorer_->selectObject(object);
}

void MainWindow::closeViewsOf(CContainerNode& function) {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        auto* view = qobject_cast<FlowchartView*>(sub->widget());
        if (view && view->function() == &function) delete sub;
    }
}

void MainWindow::closeViewsOfDeletedFunctions() {
    std::set<const CContainerNode*> live;
    doc_->forEachContainer([&](CContainerNode& c) { live.insert(&c); });
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        auto* view = qobject_cast<FlowchartView*>(sub->widget());
        if (view && !live.count(view->function())) delete sub;
    }
}

void MainWindow::runCommand(int id, FlowchartView* from) {
    // "Create Link" of the node menu starts at the right-clicked node of its view.
    if (id == cmd::kNodeMenuLink) {
        if (from) from->commands().execute(id);
        updateCommandStates();
        return;
    }
    if (QAction* a = action(id); a && a->isEnabled()) a->trigger();
}

void MainWindow::runEditorCommand(int id) {
    FlowchartView* view = activeView();
    if (!view) {
        if (id >= cmd::kCreateFrame && id <= cmd::kCreateVerify)
            dialogs().showText(
                "Tarvo",
                QString::fromUtf8(editor::kTextNoFramesOpen.data(),
                                  static_cast<qsizetype>(editor::kTextNoFramesOpen.size())),
                BoxIcon::Information);
        return;
    }
    view->commands().execute(id);
    view->canvasWidget()->update();
    view->syncScrollBars();
}

bool MainWindow::commandEnabled(int id) const {
    QAction* a = action(id);
    return a && a->isEnabled();
}

}  // namespace tarvo::ui
