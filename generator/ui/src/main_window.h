// MainWindow: one top-level window of the generator, holding at most one
// application. Its flowchart views show that application's frames and
// subroutines in a multi-document area; the explorer lists its containers
// and declarations.
#pragma once

#include <QMainWindow>
#include <map>
#include <memory>

#include "qt_user_dialogs.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/shell/document_rules.h"
#include "tarvo/shell/generator_config.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace tarvo::ui {

class ExplorerPane;
class FlowchartView;
class MainWindowManager;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    /// `index` places windows after the first a little down and right.
    MainWindow(MainWindowManager& manager, int index);
    ~MainWindow() override;

    MainWindowManager& manager() { return manager_; }
    /// The dialogs of this window (a test's script when one is set).
    UserDialogs& dialogs();

    // ---- the application ----------------------------------------------------
    CDocContext* application() const { return doc_.get(); }
    const shell::DocumentState& documentState() const { return state_; }
    /// Creates a new application in this window, replacing what it holds.
    void newApplication();
    /// Loads the script at `path` into this window; answers false (the
    /// reason shown) when it cannot be loaded, and the window keeps what it held.
    bool loadApplication(const QString& path);
    /// Marks the application changed (or not) and renews the titles.
    void setModified(bool modified);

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

    // ---- views ----------------------------------------------------------------
    /// Activates the view of `function`, opening one when none shows it.
    FlowchartView* showFunction(CContainerNode& function);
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
    /// Copies a frame or subroutine into the clipboard.
    void copyToClipboard(CNodeBase* object);
    /// Pastes the clipboard into `object`'s function.
    void pasteInto(CNodeBase* object);
    /// Deletes a frame, subroutine or declaration after its confirmation.
    void deleteObject(CNodeBase* object);
    bool clipboardHasNodes() const;

    /// The action of command `id` (command_ids.h); none when unknown.
    QAction* action(int id) const;
    QToolBar* fileToolBar() const { return fileToolBar_; }
    QToolBar* nodesToolBar() const { return nodesToolBar_; }
    QMenu* recentFilesMenu() const { return recentMenu_; }

    /// Renews the recent-file entries of the File menu.
    void updateRecentFilesMenu();
    /// Rebuilds the views whose drawing the display settings changed.
    void applyDisplaySettings(const shell::GeneratorConfig& before);
    /// Enables and checks the commands for the current state.
    void updateCommandStates();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createActions();
    void createMenus();
    void createToolBars();
    QAction* addCommand(int id, const QString& text, const QList<QKeySequence>& keys = {},
                        const QIcon& icon = {});
    /// Asks message 402 when there are changes and saves through the Save
    /// dialog on Yes. False when the application must stay.
    bool confirmDiscard();
    /// Closes every view and drops the application.
    void dropApplication();
    bool save(bool saveAs);
    void updateTitles();
    void applyPlacement(int index);
    void takeBackPlacement();

    MainWindowManager& manager_;
    QtUserDialogs qtDialogs_;
    std::unique_ptr<CDocContext> doc_;
    shell::DocumentState state_;

    QMdiArea* mdi_ = nullptr;
    ExplorerPane* explorer_ = nullptr;
    QToolBar* fileToolBar_ = nullptr;
    QToolBar* nodesToolBar_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    std::map<int, QAction*> actions_;
};

}  // namespace tarvo::ui
