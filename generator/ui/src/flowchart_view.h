// FlowchartView: the view of one frame or subroutine in the main window's
// multi-document area. It owns the editor's surface, shape library and
// canvas state for that function, shows them in a canvas widget with scroll
// bars, and passes the editor's requests on to the window (its ViewHost).
#pragma once

#include <QWidget>
#include <memory>

#include "surface_painter.h"
#include "tarvo/editor/canvas_view.h"
#include "tarvo/editor/drawing_surface.h"
#include "tarvo/editor/editing_commands.h"
#include "tarvo/editor/editor_host.h"
#include "tarvo/editor/shape_lib.h"
#include "tarvo/model/container_node.h"
#include "view_host.h"

class QScrollBar;

namespace tarvo::ui {

class CanvasWidget;

class FlowchartView : public QWidget, public editor::EditorHost {
    Q_OBJECT
  public:
    FlowchartView(ViewHost& window, CContainerNode& function);
    ~FlowchartView() override;

    CContainerNode* function() const { return function_; }
    editor::CShapeLib& lib() { return *lib_; }
    editor::CanvasView& canvas() { return *canvas_; }
    editor::EditingCommands& commands() { return *commands_; }
    CanvasWidget* canvasWidget() const { return widget_; }
    QScrollBar* scrollBar(Qt::Orientation orientation) const;

    /// The title of a view of `function`: "FULLNAME [Type]".
    static QString titleOf(const CContainerNode& function);
    /// Renews the title ("FULLNAME [Type]") and the type's icon.
    void updateTitle();
    /// Clears the drawing and shows the function again from the model.
    void rebuild();
    /// Brings the drawing in line with the change notices since it last
    /// followed them, in place where it can.
    void followChanges();
    /// Takes the display settings; redraws when they change what it draws.
    void applyDisplaySettings();
    /// Sets the scroll bars from the canvas.
    void syncScrollBars();

    // ---- editor::EditorHost ---------------------------------------------------------
    void actOn(CNodeBase* object, editor::ActMode mode) override;
    void showContextMenu(const editor::ContextMenu& menu) override;
    void explorerShow(CNodeBase* object) override;
    void closeViewsOf(CContainerNode& function) override;
    void setCursor(editor::CursorKind cursor) override;
    void createDeclaration(NodeType type) override;

    /// The world size set-up gives the surface: the desktop's size.
    static QSize worldSize();

  private:
    void scrolled(Qt::Orientation orientation, int action);

    ViewHost& window_;
    CContainerNode* function_;
    QtFontMetrics metrics_;
    editor::DrawingSurface surface_;
    std::unique_ptr<editor::CShapeLib> lib_;
    std::unique_ptr<editor::CanvasView> canvas_;
    std::unique_ptr<editor::EditingCommands> commands_;
    CanvasWidget* widget_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
};

}  // namespace tarvo::ui
