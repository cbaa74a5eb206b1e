// ViewHost: what a flowchart view needs of the window it lives in — the
// application and its editing API, the settings, the dialogs, the command
// states — and the requests it passes on. The main window implements it, so
// a view never needs the window's own header.
#pragma once

#include "tarvo/editor/editor_host.h"
#include "tarvo/editor/model_edits.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/shell/generator_config.h"

class QAction;
class QMenu;
class QPoint;

namespace tarvo::ui {

class FlowchartView;

class ViewHost {
  public:
    virtual ~ViewHost() = default;

    virtual CDocContext* application() const = 0;
    /// Every change of the application goes through these edits.
    virtual editor::ModelEdits& modelEdits() = 0;
    virtual const shell::GeneratorConfig& config() const = 0;
    /// Where the editor's messages and questions go.
    virtual DiagnosticSink& diagnostics() = 0;
    virtual bool clipboardHasNodes() const = 0;
    /// Enables and checks the commands for the current state.
    virtual void updateCommandStates() = 0;
    /// Shows a context menu at `at`; answers the chosen action, or none.
    virtual QAction* chooseFromMenu(QMenu& menu, const QPoint& at) = 0;
    /// Carries out command `id` for view `from` (a context menu's choice).
    virtual void runCommand(int id, FlowchartView* from) = 0;

    // The editor's requests, passed on.
    virtual void actOn(CNodeBase* object, editor::ActMode mode) = 0;
    virtual void explorerShow(CNodeBase* object) = 0;
    virtual void closeViewsOf(CContainerNode& function) = 0;
    virtual void createDeclaration(NodeType type) = 0;
};

}  // namespace tarvo::ui
