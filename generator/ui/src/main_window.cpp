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
#include "declaration_creation.h"
#include "customize_application_dialog.h"
#include "display_options_dialog.h"
#include "explorer_pane.h"
#include "flowchart_view.h"
#include "properties.h"
#include "qt_text.h"
#include "run_panel.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/common/safe_file.h"
#include "tarvo/editor/commands.h"
#include "tarvo/editor/display_settings.h"
#include "tarvo/editor/font_metrics.h"
#include "tarvo/editor/svg_export.h"
#include "tarvo/model/build_check.h"
#include "tarvo/model/container_of.h"
#include "tarvo/model/model_texts.h"
#include "tarvo/model/node_key.h"
#include "tarvo/common/diagnostic.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_saver.h"
#include "tarvo/script/script_writer.h"
#include "tarvo/shell/compiler_check.h"
#include "tarvo/shell/customize_application.h"
#include "tarvo/shell/display_options.h"
#include "tarvo/shell/download_command.h"
#include "type_icons.h"
#include "user_guide.h"
#include "view_export.h"
#include "view_placement.h"

#ifdef TARVO_WITH_VERNEL
#include "tarvo/langinfo/loader/vernel_loader.h"
#include "vernel_prompt_font.h"
#endif

namespace tarvo::ui {

namespace {

// The commands the active view carries out.
constexpr int kEditorCommands[] = {command::kCut,
                                   command::kCopy,
                                   command::kPaste,
                                   command::kDelete,
                                   command::kProperties,
                                   command::kShowNodes,
                                   command::kShowCallingFunction,
                                   command::kCreateFrame,
                                   command::kCreateFrame + 1,
                                   command::kCreateFrame + 2,
                                   command::kCreateFrame + 3,
                                   command::kCreateFrame + 4,
                                   command::kCreateFrame + 5,
                                   command::kCreateFrame + 6,
                                   command::kCreateFrame + 7,
                                   command::kCreateFrame + 8,
                                   command::kCreateFrame + 9,
                                   command::kCreateVerify,
                                   command::kCreateLink,
                                   command::kCreateFile,
                                   command::kCreateField,
                                   command::kCreateTemplate,
                                   command::kCreateRegister};

constexpr int kWindowOffset = 24;  // how far each further window is moved
// Views cascade this far apart, starting again at the corner after this many.

std::string toLocal(const QString& path) {
    // The path in the local file-name encoding Qt uses, so names outside ASCII reach the file
    // system as it spells them.
    return QFile::encodeName(path).toStdString();
}
QString fromLocal(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

// The local script files among dropped or dragged data.
QStringList scriptPathsOf(const QMimeData* data) {
    // Only local files whose last suffix is "scr", in any case, are kept: "a.SCR" passes and
    // "a.scr.bak" does not; no data gives no paths.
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

// The document's questions and what follows a save go to the window.
struct MainWindow::DocumentAnswers : shell::DocumentHost {
    // The document controller reaches the window only through these answers, so questions, saves
    // and checks follow the window's current dialogs and state.
    explicit DocumentAnswers(MainWindow& window) : window(window) {}
    // dialogs() is asked on each question, so an override from the manager takes effect at once.
    script::Prompter& prompter() override { return window.dialogs(); }
    void saved(const std::string& path) override { window.documentSaved(path); }
    // Called with no script, the check reads the saved file at state_.path.
    bool checkApplication() override { return window.checkBeforeDownload(); }
    bool startProcess(const std::string& program, const std::string& argument) override {
        // The program runs on its own, detached from this process; both paths go through the local
        // file-name encoding.
        return QProcess::startDetached(fromLocal(program), {fromLocal(argument)});
    }
    MainWindow& window;
};

#ifdef TARVO_WITH_VERNEL
// The loader and where its failure goes: the window's dialogs.
struct MainWindow::LanguageComponent : langinfo::MessageReporter {
    // The loader is built with this component as its reporter, so its messages come back to
    // showMessage.
    LanguageComponent(MainWindow& window, std::vector<std::string> paths)
        : window(window), loader(*this, std::move(paths)) {}
    void showMessage(const std::string& text, const std::string& caption,
                     langinfo::MessageIcon icon) override {
        // Error and Warning keep their weight; any other icon becomes an information message.
        const Severity severity = icon == langinfo::MessageIcon::Error     ? Severity::Error
                                  : icon == langinfo::MessageIcon::Warning ? Severity::Warning
                                                                           : Severity::Information;
        window.dialogs().report(plainDiagnostic(caption, text, severity));
    }
    MainWindow& window;
    langinfo::VernelLoader loader;
};

#else
// Built without the language component: the dialogs keep their own font.
struct MainWindow::LanguageComponent {};

#endif

// The order matters: the MDI area exists before its placement helper, the explorer before
// connectExplorer and createToolBars bind to it, the actions before the menus and toolbars look
// them up, and createMenus makes the recent-files menu that updateRecentFilesMenu fills.
// diagnostics_ resolves dialogs() on every message.
MainWindow::MainWindow(WindowContext& manager, int index)
    : manager_(manager),
      qtDialogs_(this),
      diagnostics_([this]() -> DiagnosticSink& { return dialogs(); }),
      documentAnswers_(std::make_unique<DocumentAnswers>(*this)) {
    // Qt deletes the window once a close is accepted, which ends with the destructor below.
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    setWindowIcon(programIcon());
    mdi_ = new QMdiArea;
    mdi_->setViewMode(QMdiArea::SubWindowView);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    viewPlacement_ = new ViewPlacement(*mdi_);
    explorer_ = new ExplorerPane(manager_.config());
    addDockWidget(Qt::LeftDockWidgetArea, explorer_);
    connectExplorer();
    createActions();
    createMenus();
    createToolBars();
    statusBar()->showMessage("Ready");

    // The View toggles drive their panes, so setting a toggle shows or hides
    // the pane with it.
    const auto& config = manager_.config();
    // The toggles were bound to their panes in createToolBars, so checking them here shows or
    // hides the panes as the config says.
    action(command::kViewToolbar)->setChecked(config.showToolbar);
    action(command::kViewNodesToolbar)->setChecked(config.showNodesToolbar);
    action(command::kViewExplorer)->setChecked(config.showTree);
    action(command::kViewStatusBar)->setChecked(config.showStatus);
    // index moves each further window by kWindowOffset in both directions.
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
    // Whatever the area still lists is deleted at once, so no view outlives the application.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
    explorer_->setApplication(nullptr);
    manager_.windowClosed(this);
}

UserDialogs& MainWindow::dialogs() {
    // The manager's override, when it has one, replaces the Qt dialogs for every question and
    // message.
    if (UserDialogs* scripted = manager_.dialogsOverride()) return *scripted;
    return qtDialogs_;
}

// ---- commands -----------------------------------------------------------------

QIcon MainWindow::commandIcon(const editor::CommandInfo& info) const {
    // Style icons stand in where no theme icon exists; node commands take the figure of their node
    // type, declaration commands the icon of the type they create.
    QStyle* s = style();
    NodeType created = NodeType::None;
    switch (info.icon) {
        case editor::CommandIcon::None:
            return {};
        case editor::CommandIcon::New:
            return s->standardIcon(QStyle::SP_FileIcon);
        case editor::CommandIcon::Open:
            return s->standardIcon(QStyle::SP_DialogOpenButton);
        case editor::CommandIcon::Save:
            return s->standardIcon(QStyle::SP_DialogSaveButton);
        case editor::CommandIcon::Print:
            return QIcon::fromTheme("document-print",
                                    s->standardIcon(QStyle::SP_FileDialogDetailedView));
        case editor::CommandIcon::Download:
            return s->standardIcon(QStyle::SP_ArrowDown);
        case editor::CommandIcon::Run:
            return s->standardIcon(QStyle::SP_MediaPlay);
        case editor::CommandIcon::Undo:
            return QIcon::fromTheme("edit-undo", s->standardIcon(QStyle::SP_ArrowBack));
        case editor::CommandIcon::Redo:
            return QIcon::fromTheme("edit-redo", s->standardIcon(QStyle::SP_ArrowForward));
        case editor::CommandIcon::NodeType:
            // The creation ids follow kCreateFrame in the order of the appearances: kCreateFrame +
            // 3 takes appearances[3].
            return nodeTypeIcon(manager_.config().appearances[info.id - command::kCreateFrame]);
        case editor::CommandIcon::Link:
            return linkIcon();
        case editor::CommandIcon::Declaration:
            // createdType writes the declaration type the command makes into created, which starts
            // as None.
            editor::EditingCommands::createdType(info.id, created);
            return declarationIcon(created);
    }
    return {};
}

QAction* MainWindow::addCommand(int id) {
    // The id must be in the command table, since the entry found is dereferenced without a check.
    const editor::CommandInfo& info = *editor::findCommand(id);
    auto* a = new QAction(commandIcon(info), fromView(info.menuText), this);
    // The table's shortcut text is parsed in portable form; several shortcuts may come from one
    // entry.
    const QList<QKeySequence> keys =
        QKeySequence::listFromString(fromView(info.shortcuts), QKeySequence::PortableText);
    if (!keys.isEmpty()) {
        a->setShortcuts(keys);
        // Window scope lets a shortcut work wherever focus is in this window, the docks included.
        a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setCheckable(info.checkable);
    a->setData(id);
    // The map is what action() and updateCommandStates work from; adding an id a second time
    // replaces its entry.
    actions_[id] = a;
    return a;
}

QAction* MainWindow::action(int id) const {
    auto it = actions_.find(id);
    // An id never added gives no action.
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::createActions() {
    // slot may be a member function or a lambda; either runs when the action is triggered.
    auto run = [this](int id, auto slot) {
        connect(addCommand(id), &QAction::triggered, this, slot);
    };
    run(command::kNew, &MainWindow::fileNew);
    run(command::kOpen, &MainWindow::fileOpen);
    run(command::kClose, [this] { fileClose(); });
    run(command::kSave, [this] { fileSave(); });
    run(command::kSaveAs, [this] { fileSaveAs(); });
    run(command::kExport, &MainWindow::fileExport);
    run(command::kPrint, &MainWindow::filePrint);
    run(command::kPageSetup, &MainWindow::pageSetup);
    run(command::kDownload, &MainWindow::download);
    run(command::kExit, [this] {
        // Every window asks about its own changes; a Cancel stops the exit.
        for (MainWindow* window : std::vector<MainWindow*>(manager_.windows()))
            if (!window->close()) return;
    });
    run(command::kUndo, &MainWindow::undo);
    run(command::kRedo, &MainWindow::redo);
    // The editing and creation commands act on whichever view is active when they run.
    for (int id : kEditorCommands) run(id, [this, id] { runEditorCommand(id); });

    // View: zoom, with world coordinates unchanged.
    auto zoom = [this, run](int id, void (CanvasWidget::*apply)()) {
        run(id, [this, apply] {
            if (FlowchartView* view = activeView()) (view->canvasWidget()->*apply)();
        });
    };
    zoom(command::kZoomIn, &CanvasWidget::zoomIn);
    zoom(command::kZoomOut, &CanvasWidget::zoomOut);
    zoom(command::kZoomFit, &CanvasWidget::zoomToFit);
    run(command::kZoomActual, [this] {
        if (FlowchartView* view = activeView()) view->canvasWidget()->setZoom(1.0);
    });
    run(command::kCustomizeApplication, &MainWindow::customizeApplication);
    run(command::kCustomizeDisplay, &MainWindow::customizeDisplay);
    run(command::kRun, &MainWindow::runApplication);

    // View: the panes, bound to them when the toolbars are made.
    for (int id : {command::kViewToolbar, command::kViewNodesToolbar, command::kViewStatusBar,
                   command::kViewExplorer})
        addCommand(id);

    // Cascade and Tile go straight to the MDI area.
    connect(addCommand(command::kCascade), &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
    connect(addCommand(command::kTile), &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);
    for (int id : {command::kHelpContents, command::kHelpGettingStarted, command::kHelpShortcuts})
        run(id, [this, id] { guide::show(this, guide::pageForCommand(id)); });
    run(command::kAbout, [this] {
        QMessageBox box(QMessageBox::NoIcon, "About Tarvo",
                        "Tarvo\nThe application generator for VK terminals.\nVersion 0.1",
                        QMessageBox::Ok, this);
        // The program icon, at 64 by 64 pixels, takes the place of a message icon.
        box.setIconPixmap(programIcon().pixmap(64, 64));
        box.exec();
    });
}

void MainWindow::createMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    for (int id :
         {command::kNew, command::kOpen, command::kClose, command::kSave, command::kSaveAs})
        file->addAction(action(id));
    file->addSeparator();
    file->addAction(action(command::kExport));
    file->addSeparator();
    file->addAction(action(command::kPrint));
    file->addAction(action(command::kPageSetup));
    file->addSeparator();
    file->addAction(action(command::kDownload));
    file->addSeparator();
    // The submenu is filled, and refilled, by updateRecentFilesMenu.
    recentMenu_ = file->addMenu("Recent &File");
    file->addSeparator();
    file->addAction(action(command::kExit));

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->addAction(action(command::kUndo));
    edit->addAction(action(command::kRedo));
    edit->addSeparator();
    for (int id : {command::kCut, command::kCopy, command::kPaste, command::kDelete})
        edit->addAction(action(id));
    edit->addSeparator();
    for (int id : {command::kProperties, command::kShowNodes, command::kShowCallingFunction})
        edit->addAction(action(id));

    QMenu* view = menuBar()->addMenu("&View");
    for (int id : {command::kViewToolbar, command::kViewNodesToolbar, command::kViewStatusBar,
                   command::kViewExplorer})
        view->addAction(action(id));
    view->addSeparator();
    for (int id : {command::kZoomIn, command::kZoomOut, command::kZoomFit, command::kZoomActual})
        view->addAction(action(id));

    QMenu* create = menuBar()->addMenu("&Create");
    // The node commands are taken as consecutive ids from kCreateFrame to kCreateVerify, in the
    // same order as kEditorCommands.
    for (int id = command::kCreateFrame; id <= command::kCreateVerify; ++id)
        create->addAction(action(id));
    create->addSeparator();
    create->addAction(action(command::kCreateLink));
    create->addSeparator();
    QMenu* data = create->addMenu("D&ata");
    for (int id : {command::kCreateFile, command::kCreateField, command::kCreateTemplate,
                   command::kCreateRegister})
        data->addAction(action(id));

    QMenu* tools = menuBar()->addMenu("&Tools");
    tools->addAction(action(command::kCustomizeApplication));
    tools->addAction(action(command::kCustomizeDisplay));
    tools->addSeparator();
    tools->addAction(action(command::kRun));

    QMenu* window = menuBar()->addMenu("&Window");
    window->addAction(action(command::kCascade));
    window->addAction(action(command::kTile));

    QMenu* help = menuBar()->addMenu("&Help");
    for (int id : {command::kHelpContents, command::kHelpGettingStarted, command::kHelpShortcuts})
        help->addAction(action(id));
    help->addSeparator();
    help->addAction(action(command::kAbout));
}

void MainWindow::createToolBars() {
    fileToolBar_ = addToolBar("File");
    fileToolBar_->setObjectName("FileToolBar");
    for (int id : {command::kNew, command::kOpen, command::kSave})
        fileToolBar_->addAction(action(id));
    fileToolBar_->addAction(action(command::kPrint));
    fileToolBar_->addSeparator();
    fileToolBar_->addAction(action(command::kDownload));
    fileToolBar_->addAction(action(command::kRun));
    fileToolBar_->addSeparator();
    fileToolBar_->addAction(action(command::kUndo));
    fileToolBar_->addAction(action(command::kRedo));
    nodesToolBar_ = addToolBar("Create Nodes");
    nodesToolBar_->setObjectName("CreateNodesToolBar");
    for (int id = command::kCreateFrame; id <= command::kCreateVerify; ++id) {
        QAction* a = action(id);
        // The toolbar says what it makes.
        a->setToolTip(fromView(editor::findCommand(id)->plainText));
        nodesToolBar_->addAction(a);
    }
    nodesToolBar_->addSeparator();
    nodesToolBar_->addAction(action(command::kCreateLink));

    // The View toggles follow what the user does with the bars themselves.
    auto bind = [this](int id, QWidget* pane) {
        QAction* a = action(id);
        // Checking a toggle shows its pane, and clearing it hides the pane.
        connect(a, &QAction::toggled, pane, &QWidget::setVisible);
        // Not yet on screen, the pane is visible unless it was hidden.
        a->setChecked(!pane->isHidden());
    };
    bind(command::kViewToolbar, fileToolBar_);
    bind(command::kViewNodesToolbar, nodesToolBar_);
    bind(command::kViewStatusBar, statusBar());
    // A bar closed through its own menu clears its toggle; checking the toggle again sets the
    // bar's visibility to what it already is.
    connect(fileToolBar_, &QToolBar::visibilityChanged, action(command::kViewToolbar),
            &QAction::setChecked);
    connect(nodesToolBar_, &QToolBar::visibilityChanged, action(command::kViewNodesToolbar),
            &QAction::setChecked);
    connect(action(command::kViewExplorer), &QAction::toggled, explorer_, &QWidget::setVisible);
    action(command::kViewExplorer)->setChecked(!explorer_->isHidden());
    connect(explorer_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // A dock hidden behind another tab is still open: follow only closing.
        if (!visible && !explorer_->isHidden()) return;
        action(command::kViewExplorer)->setChecked(visible);
    });
}

void MainWindow::updateRecentFilesMenu() {
    // The menu is rebuilt from the config each time, so its labels follow the current list order.
    recentMenu_->clear();
    const auto& recent = manager_.config().recentFiles;
    for (size_t i = 0; i < recent.entries().size(); ++i) {
        QString path = fromLocal(recent.entries()[i]);
        QAction* a = recentMenu_->addAction(QString::fromStdString(recent.menuLabel(i)));
        // Each path is captured by value, so the action opens that file even after the list
        // changes.
        connect(a, &QAction::triggered, this, [this, path] { openPath(path); });
    }
    // An empty list leaves the submenu disabled rather than empty.
    recentMenu_->setEnabled(!recent.entries().empty());
}

void MainWindow::updateCommandStates() {
    editor::CommandState state;
    state.hasApplication = doc_ != nullptr;
    // Without an application no view counts, so view commands stay disabled.
    FlowchartView* view = state.hasApplication ? activeView() : nullptr;
    state.hasView = view != nullptr;
    if (view) state.viewEnables = [view](int id) { return view->commands().isEnabled(id); };
    state.canUndo = edits_ && edits_->editor().canUndo();
    state.canRedo = edits_ && edits_->editor().canRedo();
    // Checkable actions, the view toggles among them, keep whatever enabled state they have;
    // Create Link is the one checkable command that is enabled by state and checked from the
    // view's commands.
    for (auto& [id, a] : actions_)
        if (!a->isCheckable() || id == command::kCreateLink)
            a->setEnabled(editor::isCommandEnabled(id, state));
    action(command::kCreateLink)
        ->setChecked(view && view->commands().isChecked(command::kCreateLink));
}

// ---- the application ------------------------------------------------------------

void MainWindow::adoptApplication(std::unique_ptr<CDocContext> doc) {
    // The old application's views, run and observer leave before the new document takes its place.
    dropApplication();
    doc_ = std::move(doc);
    // Each part is built on the one before: the edits on the document, the explorer commands and
    // the controller on the edits' editor; the controller also holds state_, which the callers
    // fill in after this returns.
    edits_ = std::make_unique<editor::ModelEdits>(*doc_);
    explorerCommands_ = std::make_unique<editor::ExplorerCommands>(*edits_, diagnostics_);
    document_ = std::make_unique<shell::DocumentController>(*doc_, edits_->editor(), state_,
                                                            *documentAnswers_);
    // As an observer the window gets applicationChanged for every edit to this application.
    edits_->editor().addObserver(this);
}

void MainWindow::newApplication() {
    adoptApplication(CDocContext::createNew(shell::newApplicationSettings(manager_.config())));
    state_ = shell::DocumentState{};
    state_.holdsApplication = true;
    // A new application has never been saved, which is what lets a later New or Open use this
    // window.
    state_.neverSaved = true;
    explorer_->setApplication(doc_.get());
    showFunction(doc_->rootFrame());
    updateTitles();
    updateCommandStates();
}

bool MainWindow::loadApplication(const QString& path) {
    QString absolute = QFileInfo(path).absoluteFilePath();
    // The reader reports through the current dialogs; new applications take their settings from
    // the config.
    auto loaded = script::ScriptReader(dialogs(), shell::newApplicationSettings(manager_.config()))
                      .load(toLocal(absolute));
    // On a failed load the current application, its views and its state stay as they were.
    if (!loaded) return false;
    adoptApplication(std::move(loaded));
    state_ = shell::DocumentState{};
    state_.holdsApplication = true;
    state_.path = pathOf(*doc_);
    // A model the table lacks is the older VK7100: it must be saved before download.
    state_.convertedModel = doc_->settings.model >= shell::kModelCount;
    // Only a file that loads joins the recent files, under its absolute path.
    manager_.addRecentFile(absolute);
    explorer_->setApplication(doc_.get());
    showFunction(doc_->rootFrame());
    updateTitles();
    updateCommandStates();
    return true;
}

void MainWindow::dropApplication() {
    // A run works on the application, so it stops before anything goes.
    if (runPanel_) runPanel_->stop();
    for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
    explorer_->setApplication(nullptr);
    // The observer is removed before the edits that notify it are destroyed; the parts are then
    // released in the reverse of the order adoptApplication made them.
    if (edits_) edits_->editor().removeObserver(this);
    explorerCommands_.reset();
    document_.reset();
    edits_.reset();
    doc_.reset();
    state_ = shell::DocumentState{};
    // Pending settings changes belong to the old application and are dropped with it.
    settingsChanged_ = false;
}

void MainWindow::updateTitles() {
    if (!doc_) {
        setWindowTitle("Tarvo");
        setWindowModified(false);
        return;
    }
    // The modified mark is read from the editor, so undoing back to the saved state clears it.
    state_.modified = edits_->editor().isModified();
    // Qt shows "[*]" as "*" only while the window is modified, so the mark follows
    // setWindowModified.
    setWindowTitle(QString::fromStdString(shell::documentTitle(state_.path)) + "[*] - Tarvo");
    setWindowModified(state_.modified);
    for (FlowchartView* view : views()) view->updateTitle();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Whenever the window's modified flag changes, it is set back to the editor's answer if the
    // two disagree.
    if (event->type() != QEvent::ModifiedChange || !edits_) return;
    const bool modified = edits_->editor().isModified();
    if (isWindowModified() != modified) setWindowModified(modified);
}

// ---- File commands -------------------------------------------------------------------

void MainWindow::fileNew() {
    // The shell decides from the state whether this window can take a new application or another
    // window must.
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
    // Open uses the same rule as New: this window when the shell says it can take the file,
    // otherwise the manager opens another window.
    if (shell::receiverForOpen(state_) == shell::Receiver::ThisWindow)
        loadApplication(path);
    else
        manager_.openInNewWindow(this, path);
}

void MainWindow::documentSaved(const std::string& path) {
    manager_.addRecentFile(fromLocal(path));
    // Save As renames the root frame after the file: its figures and titles follow.
    for (FlowchartView* view : views()) view->rebuild();
    explorer_->refresh();
    updateTitles();
}

bool MainWindow::fileSave() {
    // With no application there is nothing to save, and the answer is false.
    return document_ && document_->save();
}
bool MainWindow::fileSaveAs() {
    return document_ && document_->saveAs();
}

bool MainWindow::confirmDiscard() {
    // With no application there is nothing to lose, so closing goes ahead.
    return !document_ || document_->confirmClose();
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
    // The window's place is written to the config before it goes, so the next window opens there.
    takeBackPlacement();
    event->accept();
    // The window is deleted later; it leaves the count of windows now.
    manager_.windowClosed(this);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Without a script file among the data the drag is ignored, and no drop follows.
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
    // The stored right and bottom lie one past the window: the width is right minus left. A rect
    // under 200 by 150 takes the default size at its stored corner.
    const auto& p = manager_.config().placement;
    QRect rect(p.left, p.top, p.right - p.left, p.bottom - p.top);
    if (rect.width() < 200 || rect.height() < 150) rect.setSize(QSize(862, 612));
    // The third window (index 2) moves 48 pixels right and down.
    rect.translate(index * kWindowOffset, index * kWindowOffset);
    // A placement from a larger or missing screen is pulled onto this one.
    if (QScreen* screen = QApplication::primaryScreen()) {
        QRect available = screen->availableGeometry();
        if (!available.intersects(rect)) rect.moveTopLeft(available.topLeft());
        // The size is bounded first, then each edge is pulled in. On an available area of 0,0 to
        // 1919,1039, a rect at left 1800 and width 862 ends at 2661 and moves to end at 1919, so
        // its left becomes 1058.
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
    // A maximized or minimized window stores its normal geometry, so the next window opens at the
    // restored size.
    QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    // An invalid geometry leaves the stored placement as it was.
    if (!normal.isValid()) return;
    auto& p = manager_.config().placement;
    p.left = normal.left();
    p.top = normal.top();
    // Qt's right() is the last pixel inside; one more makes it match applyPlacement: left 10 and
    // width 100 give right() 109 and a stored 110.
    p.right = normal.right() + 1;
    p.bottom = normal.bottom() + 1;
}

// ---- Download -------------------------------------------------------------------------------

void MainWindow::download() {
    if (!document_) return;
    // The controller gets the compiler's path in the local encoding; the titles are renewed once
    // it returns.
    document_->download(toLocal(manager_.compilerPath()));
    updateTitles();
}

bool MainWindow::checkBeforeDownload(const std::string* script) {
    // The model's own checks come first; the compiler is asked only when they find nothing.
    std::vector<BuildProblem> problems = checkBuild(*doc_);
    if (problems.empty()) {
        // The file the compiler will read, judged by the compiler's own core:
        // its syntax as it stands, and the size of its image.
        std::string text;
        // Run passes the script it has just written; Download reads the saved file instead.
        if (script)
            text = *script;
        else if (!readWholeFile(state_.path, text).ok)
            return true;  // the compiler says why
        // The compiler judges the text in memory, and its refusal is reported with the path.
        const shell::CompilerVerdict verdict = shell::compileInMemory(std::move(text));
        if (verdict.accepted()) return true;
        dialogs().report(plainDiagnostic(
            std::string(generatorTitleText(title::kError)),
            formatGeneratorMessage(msg::kCheckCompilerRefuses, {state_.path, verdict.refusal}),
            Severity::Error));
        return false;
    }
    const BuildProblem& first = problems.front();
    // The container of the first problem opens with its node selected.
    if (CContainerNode* container = heldContainer(first.container)) {
        if (FlowchartView* view = showFunction(*container); view && first.node) {
            // Start and Return figures go by their container's name.
            NodeType type = first.node->type();
            bool embedded = type == NodeType::Entry || type == NodeType::Return;
            editor::CShapeBase* figure =
                view->lib().figureByKey(type, embedded ? container->name() : first.node->name());
            // The figure is added to the selection; nothing is deselected first.
            if (figure) view->lib().selectNode(figure->group, true);
            view->canvasWidget()->update();
        }
    }
    // The first problem is told; the others wait in the details.
    Diagnostic box = plainDiagnostic(std::string(generatorTitleText(title::kError)),
                                     toUtf8(problemText(first)), Severity::Error);
    // Every problem after the first becomes one line of the details, each ending in a newline;
    // with one problem the details are not touched.
    for (size_t i = 1; i < problems.size(); ++i)
        box.details.append(toUtf8(problemText(problems[i]))).append("\n");
    dialogs().report(box);
    return false;
}

// ---- Run ------------------------------------------------------------------------------------

void MainWindow::runApplication() {
    if (!doc_) return;
    // F5 while a run stands between waits goes on to the next wait.
    if (runPanel_ && runPanel_->running() &&
        runPanel_->session()->engine().state() == run::RunState::Ready) {
        runPanel_->continueRun();
        return;
    }
    // An application never saved is written under "untitled.scr".
    std::string path = state_.path.empty() ? std::string("untitled.scr") : state_.path;
    // The check and the run see the same text, written from the model as it stands, not the saved
    // file.
    const std::string script = script::ScriptWriter::write(*doc_, path);
    if (!checkBeforeDownload(&script)) return;
    // The panel is made once and docked at the bottom; later runs reuse it.
    if (!runPanel_) {
        runPanel_ = new RunPanel(this);
        addDockWidget(Qt::BottomDockWidgetArea, runPanel_);
        // When a run stops, its current location, if it has one, is shown.
        connect(runPanel_, &RunPanel::stopped, this, [this] {
            if (auto here =
                    runPanel_->session() ? runPanel_->session()->currentLocation() : std::nullopt)
                showRunLocation(*here);
        });
        connect(runPanel_, &RunPanel::showRequested, this, &MainWindow::showRunLocation);
    }
    runPanel_->show();
    runPanel_->raise();
    std::string error;
    // A failed start is reported with the panel's error text.
    if (!runPanel_->start(*doc_, error))
        dialogs().report(plainDiagnostic(std::string(generatorTitleText(title::kError)), error,
                                         Severity::Error));
}

void MainWindow::showRunLocation(const run::NodeLocation& location) {
    if (!doc_) return;
    // The location names its container; the run's lookup finds it, and heldContainer turns it into
    // the document's own node, or nothing if that is gone.
    const CContainerNode* held = run::findContainer(*doc_, location.container);
    CContainerNode* container = held ? heldContainer(held) : nullptr;
    if (!container) return;
    FlowchartView* view = showFunction(*container);
    if (!view) return;
    // Start and Return figures go by their container's name.
    const bool embedded = location.type == NodeType::Entry || location.type == NodeType::Return;
    editor::CShapeBase* figure =
        view->lib().figureByKey(location.type, embedded ? container->name() : location.name);
    // Unlike the build check, the old selection is cleared, so only the run's node stands
    // selected.
    view->lib().deselectAll();
    if (figure) view->lib().selectNode(figure->group, true);
    view->canvasWidget()->update();
}

// ---- printing and export
// -------------------------------------------------------------------------

QPrinter& MainWindow::printer() {
    // One printer is made on first use and kept, so the page setup chosen carries over to Print.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void MainWindow::fileExport() {
    FlowchartView* view = activeView();
    if (!view) return;
    // The suggested file is the function's full name with ".png", in the script's folder once the
    // application has been saved.
    QString suggested = QString::fromStdU16String(fullName(*view->function())) + ".png";
    if (!state_.path.empty())
        suggested = QFileInfo(fromLocal(state_.path)).absoluteDir().filePath(suggested);
    auto chosen = dialogs().chooseExportFile(suggested);
    if (!chosen) return;
    QString path = *chosen;
    // The suffix is lowered, so "Flow.PDF" writes a PDF.
    QString suffix = QFileInfo(path).suffix().toLower();
    bool written = false;
    if (suffix == "pdf") {
        written = exportPdf(view->lib(), path, viewTitle(*view->function()));
    } else if (suffix == "png") {
        written = exportPng(view->lib(), path);
    } else if (suffix == "svg") {
        // The same drawing, in world units, as `tarvo --export` writes it.
        const editor::ApproximateFontMetrics metrics;
        editor::SvgExport svg = editor::exportSvg(
            *doc_, *view->function(), shell::displaySettings(manager_.config()), metrics);
        written = writeFileSafely(toLocal(path), svg.svg).ok;
    } else {
        // Any other suffix writes nothing and only warns.
        dialogs().report(plainDiagnostic(
            "Export", "Choose a file name ending in .png, .pdf or .svg.", Severity::Warning));
        return;
    }
    if (!written)
        dialogs().report(plainDiagnostic(
            "Export", "The file could not be written: " + path.toStdString(), Severity::Error));
}

void MainWindow::filePrint() {
    FlowchartView* view = activeView();
    if (!view) return;
    QPrintDialog dialog(&printer(), this);
    // The manager runs the dialog; anything but Accepted prints nothing.
    if (manager_.execDialog(dialog) != QDialog::Accepted) return;
    // The drawing is printed under the document's name.
    QString title = QString::fromStdString(shell::documentTitle(state_.path));
    // A failed print is reported to the user.
    if (!printDrawing(view->lib(), printer(), title))
        dialogs().report(
            plainDiagnostic("Print", "The drawing could not be printed.", Severity::Error));
}

void MainWindow::pageSetup() {
    QPageSetupDialog dialog(&printer(), this);
    // The view is repainted whatever the dialog's result.
    manager_.execDialog(dialog);
    if (FlowchartView* view = activeView()) view->canvasWidget()->update();
}

// ---- Edit: the history --------------------------------------------------------------------------

void MainWindow::undo() {
    if (!edits_) return;
    edits_->editor().undo();
    // No gesture is running, so the views follow at once instead of waiting for idle.
    followNow();
}

void MainWindow::redo() {
    if (!edits_) return;
    edits_->editor().redo();
    followNow();
}

void MainWindow::showEditMessages(const EditResult& result) {
    // Each message the edit produced is reported in turn.
    for (const Diagnostic& box : result.diagnostics()) dialogs().report(box);
}

void MainWindow::applicationChanged(const ChangeNotice& notice) {
    // A settings change stays noted across notices until followNow takes it.
    settingsChanged_ = settingsChanged_ || notice.settings;
    // Each view notes what the notice names and follows it when idle.
    for (FlowchartView* view : views()) view->lib().applicationChanged(notice);
    updateTitles();
    followWhenIdle();
    updateCommandStates();
}

void MainWindow::followWhenIdle() {
    // Notices during one gesture lead to a single follow, since a pending follow is not queued
    // again.
    if (followPending_) return;
    followPending_ = true;
    // Following now would pull figures from under the gesture that is still
    // running: the views and the explorer follow when it has returned.
    QTimer::singleShot(0, this, [this] {
        // A follow that already ran, after an undo or paste say, cleared the flag, so the timer
        // then does nothing.
        if (followPending_) followNow();
    });
}

void MainWindow::followNow() {
    followPending_ = false;
    // The flag is read and cleared together, before the check for an application, so it never
    // carries over to another application.
    const bool settings = std::exchange(settingsChanged_, false);
    if (!doc_) return;
    // A change can take a frame or subroutine away: its views close. The
    // others follow what their function's notices named.
    closeViewsOfDeletedFunctions();
    // Views of deleted functions are already gone here, so each remaining view follows a function
    // that still exists.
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
    // With an application the dialog starts from its settings; without one it starts from the
    // defaults in the config.
    shell::CustomizeValues values =
        doc_ ? shell::customizeValuesOf(doc_->settings) : shell::customizeValuesOf(config);
    CustomizeApplicationDialog dialog(values, doc_ != nullptr, dialogs(), this);
    connect(&dialog, &CustomizeApplicationDialog::helpRequested, &dialog,
            [&dialog] { guide::show(&dialog, guide::pageForDialog(&dialog)); });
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
    // When asked, the values also become the defaults for new applications, with or without an
    // open application.
    if (dialog.applyToNewApplications()) shell::storeCustomizeValues(values, config);
}

void MainWindow::customizeDisplay() {
    auto& config = manager_.config();
    DisplayOptionsDialog dialog(shell::displayValuesOf(config), dialogs(), this);
    if (manager_.execDialog(dialog) != QDialog::Accepted) return;
    // The copy lets the manager compare the old settings with the new.
    shell::GeneratorConfig before = config;
    shell::storeDisplayValues(dialog.values(), config);
    manager_.displaySettingsChanged(before);
}

// ---- views -------------------------------------------------------------------------------------

QString MainWindow::viewTitle(const CContainerNode& function) {
    return FlowchartView::titleOf(function);
}

std::vector<FlowchartView*> MainWindow::views() const {
    std::vector<FlowchartView*> out;
    // Only sub-windows holding a FlowchartView count.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* view = qobject_cast<FlowchartView*>(sub->widget())) out.push_back(view);
    return out;
}

FlowchartView* MainWindow::activeView() const {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    // No sub-window is active while this window itself is not active, as when a dialog is in
    // front; the current sub-window then stands in.
    if (!sub && !mdi_->subWindowList().isEmpty()) sub = mdi_->currentSubWindow();
    return sub ? qobject_cast<FlowchartView*>(sub->widget()) : nullptr;
}

CContainerNode* MainWindow::heldContainer(const CContainerNode* container) const {
    if (!container) return nullptr;
    // The root frame is matched by identity. Subroutines are found by name, frames by name under
    // the root, and the node found counts only if it is the very pointer given, so a node the
    // document no longer holds gives nothing.
    if (container == &doc_->rootFrame()) return &doc_->rootFrame();
    CContainerNode* held = container->type() == NodeType::Subroutine
                               ? doc_->findSubroutine(container->name())
                               : static_cast<CContainerNode*>(doc_->findNode(
                                     doc_->rootFrame(), container->name(), NodeType::Frame));
    return held == container ? held : nullptr;
}

FlowchartView* MainWindow::showFunction(CContainerNode& function) {
    if (!doc_) return nullptr;
    // A view is found by its title, the function's full name and type.
    QString title = viewTitle(function);
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        auto* view = qobject_cast<FlowchartView*>(sub->widget());
        // A view counts as open when it shows the same node or its frame has the same title, which
        // is the full name and type.
        if (view && (view->function() == &function || sub->windowTitle() == title)) {
            mdi_->setActiveSubWindow(sub);
            return view;
        }
    }
    auto* view = new FlowchartView(*this, function);
    // The count before adding is the new view's place in the cascade.
    const qsizetype open = mdi_->subWindowList().size();
    QMdiSubWindow* sub = mdi_->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    view->updateTitle();
    viewPlacement_->place(*sub, open);
    mdi_->setActiveSubWindow(sub);
    return view;
}

void MainWindow::showObject(CNodeBase* object) {
    if (!object) return;
    // Frames and subroutines open in a view; every other object opens its property dialog.
    if (object->type() == NodeType::Frame || object->type() == NodeType::Subroutine)
        showFunction(*static_cast<CContainerNode*>(object));
    else
        openProperties(object);
}

void MainWindow::openProperties(CNodeBase* object) {
    if (!doc_ || !object) return;
    DialogEnvironment env{*doc_, edits_->editor(), dialogs(), promptFont()};
    // The views, the explorer and the title follow the change's notice; OK
    // with nothing changed leaves all as it was.
    if (isDeclarationType(object->type())) {
        showDeclarationProperties(env, *object, this);
    } else {
        // The root frame and subroutines are edited in their own place.
        CContainerNode* container = containerOf(*object);
        if (!container && isContainerType(object->type()))
            container = static_cast<CContainerNode*>(object);
        if (container) showNodeProperties(env, *container, *object, this);
    }
}

#ifdef TARVO_WITH_VERNEL
PromptFontLookup MainWindow::promptFont() {
    // The language component is made on first use and kept for the window; with no paths from the
    // manager, the loader's default paths are used.
    if (!language_) {
        std::vector<std::string> paths = manager_.languageLibraryPaths();
        if (paths.empty()) paths = langinfo::VernelLoader::defaultLibraryPaths();
        language_ = std::make_unique<LanguageComponent>(*this, std::move(paths));
    }
    return vernelPromptFont(language_->loader);
}
#else
PromptFontLookup MainWindow::promptFont() {
    // Built without it, the lookup is empty and the dialogs keep their own font.
    return {};
}
#endif

void MainWindow::createDeclaration(NodeType type) {
    if (!doc_) return;
    DialogEnvironment env{*doc_, edits_->editor(), dialogs(), promptFont()};
    std::u16string name = ui::createDeclaration(env, type, this);
    // An empty name means no declaration was made, so the tree is left as it is.
    if (name.empty()) return;
    explorer_->refresh();
    // The tree is refreshed before the new declaration is selected, so its item exists.
    explorer_->selectObject(doc_->findDeclaration(type, name));
}

void MainWindow::connectExplorer() {
    // The explorer's Paste asks the window, which owns the clipboard through the edits.
    explorer_->clipboardHasNodes = [this] { return clipboardHasNodes(); };
    connect(explorer_, &ExplorerPane::functionRequested, this,
            [this](CContainerNode* function) { showFunction(*function); });
    connect(explorer_, &ExplorerPane::objectRequested, this, &MainWindow::showObject);
    connect(explorer_, &ExplorerPane::propertiesRequested, this,
            [this](CNodeBase* object) { actOn(object, editor::ActMode::Open); });
    connect(explorer_, &ExplorerPane::copyRequested, this, &MainWindow::copyToClipboard);
    connect(explorer_, &ExplorerPane::pasteRequested, this, &MainWindow::pasteInto);
    connect(explorer_, &ExplorerPane::deleteRequested, this, &MainWindow::deleteObject);
}

void MainWindow::copyToClipboard(CNodeBase* object) {
    // A copy that succeeds can enable Paste, so the states are renewed.
    if (explorerCommands_ && object && explorerCommands_->copy(*object)) updateCommandStates();
}

void MainWindow::pasteInto(CNodeBase* object) {
    // Only frames and subroutines take pasted nodes.
    if (!explorerCommands_ || !object || !isContainerType(object->type())) return;
    const EditResult result = explorerCommands_->pasteInto(*object);
    // The views and tree follow before the messages are shown, so they stand behind the messages.
    followNow();
    showEditMessages(result);
    if (object->type() == NodeType::Subroutine)
        if (QTreeWidgetItem* item = explorer_->itemOf(object)) item->setExpanded(true);
}

void MainWindow::deleteObject(CNodeBase* object) {
    if (!explorerCommands_ || !object) return;
    const EditResult result = explorerCommands_->deleteObject(*object);
    // Deleting can take away a function; followNow closes its views.
    followNow();
    showEditMessages(result);
}

bool MainWindow::clipboardHasNodes() const {
    return edits_ && edits_->clipboardHasNodes();
}

void MainWindow::applyDisplaySettings(const shell::GeneratorConfig& before) {
    // Only a change that needs a rebuild touches the views and the tree.
    if (!shell::displayChangeNeedsRebuild(before, manager_.config())) return;
    for (FlowchartView* view : views()) view->applyDisplaySettings();
    explorer_->refresh();
}

void MainWindow::actOn(CNodeBase* object, editor::ActMode mode) {
    if (!object) return;
    // Open means the property dialog; any other mode shows the object, as showObject decides.
    if (mode == editor::ActMode::Open)
        openProperties(object);
    else
        showObject(object);
}

void MainWindow::explorerShow(CNodeBase* object) {
    explorer_->selectObject(object);
}

QAction* MainWindow::chooseFromMenu(QMenu& menu, const QPoint& at) {
    // When contextMenuChooser is set it picks the action, and the menu is not shown.
    return contextMenuChooser ? contextMenuChooser(menu) : menu.exec(at);
}

void MainWindow::closeViewsOf(CContainerNode& function) {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        auto* view = qobject_cast<FlowchartView*>(sub->widget());
        // Deleting the sub-window removes the view at once; the loop runs over a copy of the list.
        if (view && view->function() == &function) delete sub;
    }
}

void MainWindow::closeViewsOfDeletedFunctions() {
    std::set<const CContainerNode*> live;
    // Every container the document still has is noted by address; a view whose function is not
    // among them is deleted before it could follow a node that is gone.
    doc_->forEachContainer([&](CContainerNode& c) { live.insert(&c); });
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        auto* view = qobject_cast<FlowchartView*>(sub->widget());
        if (view && !live.count(view->function())) delete sub;
    }
}

void MainWindow::runCommand(int id, FlowchartView* from) {
    // "Create Link" of the node menu starts at the right-clicked node of its view.
    if (id == command::kCreateLinkHere) {
        if (from) from->commands().execute(id);
        updateCommandStates();
        return;
    }
    // Other ids run only through an enabled action, so a menu entry chosen while disabled does
    // nothing.
    if (QAction* a = action(id); a && a->isEnabled()) a->trigger();
}

void MainWindow::runEditorCommand(int id) {
    FlowchartView* view = activeView();
    if (!view) {
        // Without a view only the node commands tell the user why; the others do nothing.
        if (id >= command::kCreateFrame && id <= command::kCreateVerify)
            dialogs().report(plainDiagnostic("Tarvo", std::string(editor::kTextNoFramesOpen),
                                             Severity::Information));
        return;
    }
    view->commands().execute(id);
    // A command can change the drawing and the extent, so the canvas repaints and the bars resync.
    view->canvasWidget()->update();
    view->syncScrollBars();
}

bool MainWindow::commandEnabled(int id) const {
    // An unknown id counts as disabled.
    QAction* a = action(id);
    return a && a->isEnabled();
}

}  // namespace tarvo::ui
