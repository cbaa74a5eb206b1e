// MainWindow: one top-level window of the generator, holding at most one
// application. Its flowchart views show that application's frames and
// subroutines in a multi-document area; the explorer lists its containers
// and declarations.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "dialog_environment.h"
#include "forwarding_sink.h"
#include "qt_user_dialogs.h"
#include "tarvo/editor/commands.h"
#include "tarvo/editor/editor_host.h"
#include "tarvo/editor/explorer_commands.h"
#include "tarvo/editor/model_edits.h"
#include "tarvo/model/app_editor.h"
#include "tarvo/model/clipboard.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/run/run_session.h"
#include "tarvo/shell/document_controller.h"
#include "tarvo/shell/document_rules.h"
#include "tarvo/shell/generator_config.h"
#include "view_host.h"
#include "window_context.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;

namespace tarvo::ui {

class ExplorerPane;
class RunPanel;
class FlowchartView;
class ViewPlacement;

class MainWindow : public QMainWindow, public ViewHost, private EditObserver {
    Q_OBJECT
  public:
    /// `index` places windows after the first a little down and right.
    MainWindow(WindowContext& manager, int index);
    ~MainWindow() override;

    WindowContext& manager() { return manager_; }
    /// The dialogs of this window (a test's script when one is set).
    UserDialogs& dialogs();

    // ---- the application ----------------------------------------------------
    CDocContext* application() const override { return doc_.get(); }
    const shell::DocumentState& documentState() const { return state_; }
    /// Creates a new application in this window, replacing what it holds.
    void newApplication();
    /// Loads the script at `path` into this window; answers false (the
    /// reason shown) when it cannot be loaded, and the window keeps what it held.
    bool loadApplication(const QString& path);

    // ---- File commands --------------------------------------------------------
    /// New: here when this window holds no application, else in a new window.
    void fileNew();
    /// Open: asks for a file, then openPath.
    void fileOpen();
    /// Opens `path` here or in a new window, as the routing rule says.
    void openPath(const QString& path);
    bool fileSave();
    bool fileSaveAs();
    /// Close: asks to save changes (always through the Save dialog), then
    /// closes the views and drops the application. False when cancelled.
    bool fileClose();
    void download();
    /// Run: starts a run of the application as it stands in the run panel,
    /// after the check Download makes; continues a run stopped between waits.
    void runApplication();
    /// The run panel; none before the first run.
    RunPanel* runPanel() const { return runPanel_; }

    /// Export: the active view as PNG, PDF or SVG, by the chosen file's extension.
    void fileExport();
    /// Print: the active view on the window's printer, after the print dialog.
    void filePrint();
    void pageSetup();
    /// The printer of this window (kept between Page Setup and Print).
    QPrinter& printer();

    // ---- Edit commands ----------------------------------------------------------------
    /// Takes back the last change of the application (or makes it again) and
    /// shows the application as it is then in every view and the explorer.
    void undo();
    void redo();

    // ---- Tools commands ----------------------------------------------------------
    /// "Customize Application": the open application's settings, or the
    /// defaults for new applications when none is open.
    void customizeApplication();
    /// "Display Options": grid, panes at start, node appearance.
    void customizeDisplay();

    // ---- views ----------------------------------------------------------------
    /// Activates the view of `function`, opening one when none shows it.
    FlowchartView* showFunction(CContainerNode& function);
    /// The application's own container behind one a check result names, or
    /// none when the application no longer holds it.
    CContainerNode* heldContainer(const CContainerNode* container) const;
    FlowchartView* activeView() const;
    std::vector<FlowchartView*> views() const;
    QMdiArea* mdiArea() const { return mdi_; }
    ExplorerPane* explorer() const { return explorer_; }
    /// The view title of a frame or subroutine: "FULLNAME [Type]".
    static QString viewTitle(const CContainerNode& function);

    // ---- requests of the explorer and the canvas ---------------------------------
    /// Show mode: a frame or subroutine in its view, anything else in its
    /// property dialog.
    void showObject(CNodeBase* object);
    /// Open mode: the object's property dialog.
    void openProperties(CNodeBase* object);
    /// The prompt font of a language code, as the language component names
    /// it. The component is loaded on the first lookup; when it cannot be
    /// had, "DLL Error" is shown and the lookup answers nothing.
    PromptFontLookup promptFont();
    /// The "Create ..." dialog of a new declaration of `type`.
    void createDeclaration(NodeType type) override;
    /// Copies a frame or subroutine into the clipboard.
    void copyToClipboard(CNodeBase* object);
    /// Pastes the clipboard into `object`'s function.
    void pasteInto(CNodeBase* object);
    /// Deletes a frame, subroutine or declaration after its confirmation.
    void deleteObject(CNodeBase* object);
    bool clipboardHasNodes() const override;

    // ---- requests of the views ---------------------------------------------------
    /// Every change of the application goes through these edits.
    editor::ModelEdits& modelEdits() override { return *edits_; }
    /// Properties or Show for `object`.
    void actOn(CNodeBase* object, editor::ActMode mode) override;
    /// The explorer selects `object`'s item (containers and declarations have one).
    void explorerShow(CNodeBase* object) override;
    void closeViewsOf(CContainerNode& function) override;
    /// Carries out command `id` for view `from` (a context menu's choice).
    void runCommand(int id, FlowchartView* from) override;
    /// Carries out an editing command on the active view.
    void runEditorCommand(int id);
    /// Whether command `id` is enabled now.
    bool commandEnabled(int id) const;

    /// When set, context menus are not shown: this answers the chosen
    /// action (or none) instead (tests).
    std::function<QAction*(QMenu&)> contextMenuChooser;
    QAction* chooseFromMenu(QMenu& menu, const QPoint& at) override;
    const shell::GeneratorConfig& config() const override { return manager_.config(); }
    DiagnosticSink& diagnostics() override { return diagnostics_; }

    /// The action of command `id` (tarvo/editor/commands.h); none when unknown.
    QAction* action(int id) const;
    QToolBar* fileToolBar() const { return fileToolBar_; }
    QToolBar* nodesToolBar() const { return nodesToolBar_; }
    QMenu* recentFilesMenu() const { return recentMenu_; }

    /// Renews the recent-file entries of the File menu.
    void updateRecentFilesMenu();
    /// Rebuilds the views whose drawing the display settings changed.
    void applyDisplaySettings(const shell::GeneratorConfig& before);
    /// Enables and checks the commands for the current state.
    void updateCommandStates() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    /// The modified mark is the editing history's: a view's sub-window that
    /// closes or loses its maximised state resets the window's mark, and it
    /// is set back here.
    void changeEvent(QEvent* event) override;
    /// Scripts (".scr" files) dropped on the window open as Open opens them.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    /// Every change of the application arrives here, whoever made it: the
    /// title's mark follows at once, the views and the explorer when idle.
    void applicationChanged(const ChangeNotice& notice) override;
    /// The views and the explorer follow what changed at the next idle
    /// moment, in one pass however many changes came before: a canvas
    /// gesture may still be running when its change is noticed.
    void followWhenIdle();
    /// The same now, for the window's own commands (undo, the explorer's
    /// paste and delete), which hold no figure.
    void followNow();
    /// The messages an editing operation answered (a paste's refusals).
    void showEditMessages(const EditResult& result);
    /// Takes `doc` as this window's application with a fresh editing history.
    void adoptApplication(std::unique_ptr<CDocContext> doc);

  private:
    void createActions();
    void createMenus();
    void createToolBars();
    /// Makes the action of command `id` as the command table describes it.
    QAction* addCommand(int id);
    QIcon commandIcon(const editor::CommandInfo& info) const;
    /// The explorer's requests become the window's commands.
    void connectExplorer();
    /// Asks message 402 when there are changes and saves through the Save
    /// dialog on Yes. False when the application must stay.
    bool confirmDiscard();
    /// Closes every view and drops the application.
    void dropApplication();
    /// Recent files, views, explorer and titles follow a save to `path`.
    void documentSaved(const std::string& path);
    /// The check before a download: the first problem is shown, its
    /// container opened and its node selected; the others go into the
    /// details. False when there is a problem. `script` is the text the
    /// compiler judges; the saved file when none.
    bool checkBeforeDownload(const std::string* script = nullptr);
    /// Views whose function left the application close.
    void closeViewsOfDeletedFunctions();
    /// The titles, with the modified mark the editing history gives.
    void updateTitles();
    void applyPlacement(int index);
    /// The view of the node the run is at comes forward with the node selected.
    void showRunLocation(const run::NodeLocation& location);
    void takeBackPlacement();

    WindowContext& manager_;
    QtUserDialogs qtDialogs_;
    std::unique_ptr<CDocContext> doc_;
    std::unique_ptr<editor::ModelEdits> edits_;
    /// The editor's and the explorer's questions go to this window's dialogs.
    ForwardingSink diagnostics_;
    std::unique_ptr<editor::ExplorerCommands> explorerCommands_;
    /// Save, Save As, the close question and Download of the application.
    struct DocumentAnswers;
    std::unique_ptr<DocumentAnswers> documentAnswers_;
    std::unique_ptr<shell::DocumentController> document_;
    /// Its `modified` is the editing history's, renewed by updateTitles().
    shell::DocumentState state_;
    /// The settings changed since the views last followed: sizes, grid and
    /// label font are taken again.
    bool settingsChanged_ = false;
    bool followPending_ = false;

    QMdiArea* mdi_ = nullptr;
    ViewPlacement* viewPlacement_ = nullptr;  // owned by mdi_
    ExplorerPane* explorer_ = nullptr;
    RunPanel* runPanel_ = nullptr;
    QToolBar* fileToolBar_ = nullptr;
    QToolBar* nodesToolBar_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    std::map<int, QAction*> actions_;
    std::unique_ptr<QPrinter> printer_;
    /// The language component, loaded on first use, kept until the window closes.
    struct LanguageComponent;
    std::unique_ptr<LanguageComponent> language_;
};

}  // namespace tarvo::ui
