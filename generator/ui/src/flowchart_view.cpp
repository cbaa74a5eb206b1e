// The flowchart view of one function.
#include "flowchart_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>

#include "canvas_widget.h"
#include "tarvo/editor/display_settings.h"
#include "type_icons.h"

namespace tarvo::ui {

// The primary screen's virtual size covers the whole desktop across all its screens; when there is
// no primary screen at all, the world falls back to 1920 by 1080.
QSize FlowchartView::worldSize() {
    QScreen* screen = QApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize(1920, 1080);
}

// Each editor part needs the one made before it: the surface draws with metrics_ (declared
// earlier, so built earlier), the library draws on the surface and reports to this view as its
// EditorHost, the canvas works on the library, and the commands act on the canvas.
FlowchartView::FlowchartView(ViewHost& window, CContainerNode& function)
    : window_(window), function_(&function), surface_(metrics_) {
    lib_ = std::make_unique<editor::CShapeLib>(*window_.application(), window_.modelEdits(),
                                               surface_, shell::displaySettings(window_.config()),
                                               window_.diagnostics(), *this);
    QSize world = worldSize();
    // The library must know the world size before it shows the function below.
    lib_->init(world.width(), world.height());
    canvas_ = std::make_unique<editor::CanvasView>(*lib_, *this);
    commands_ = std::make_unique<editor::EditingCommands>(*canvas_, window_.diagnostics(), *this);
    // The clipboard belongs to the window, not the view, so Paste's state is asked of the window
    // each time.
    commands_->clipboardHasNodes = [this] { return window_.clipboardHasNodes(); };
    // The canvas asks the commands at the moment it needs to know, so enabling follows the current
    // selection without being copied.
    canvas_->commandEnabled = [this](int id) { return commands_->isEnabled(id); };

    widget_ = new CanvasWidget(*canvas_);
    horizontal_ = new QScrollBar(Qt::Horizontal);
    vertical_ = new QScrollBar(Qt::Vertical);
    horizontal_->setSingleStep(editor::kScrollLine);
    vertical_->setSingleStep(editor::kScrollLine);
    // The canvas sits at (0,0), the vertical bar to its right and the horizontal bar below it; the
    // corner cell stays empty.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(widget_, 0, 0);
    layout->addWidget(vertical_, 0, 1);
    layout->addWidget(horizontal_, 1, 0);
    connect(widget_, &CanvasWidget::viewChanged, this, &FlowchartView::syncScrollBars);
    // actionTriggered rather than valueChanged: the canvas decides where it scrolls to, and the
    // bar is set from it afterwards.
    connect(horizontal_, &QScrollBar::actionTriggered, this,
            [this](int action) { scrolled(Qt::Horizontal, action); });
    connect(vertical_, &QScrollBar::actionTriggered, this,
            [this](int action) { scrolled(Qt::Vertical, action); });
    setFocusProxy(widget_);

    // The bars are synced after the first drawing so they start at the canvas's extent and
    // position.
    lib_->showFunction(function);
    syncScrollBars();
}

// The commands refer to the canvas and the canvas to the library, so they go first; the library is
// cleared while the surface and metrics it uses still exist, since members outlive the destructor
// body.
FlowchartView::~FlowchartView() {
    commands_.reset();
    canvas_.reset();
    if (lib_) lib_->clear();
}

QScrollBar* FlowchartView::scrollBar(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? horizontal_ : vertical_;
}

// The function's full name followed by its type's name in brackets, built in UTF-16 and converted
// to a QString once.
QString FlowchartView::titleOf(const CContainerNode& function) {
    std::u16string type(typeName(function.type()));
    return QString::fromStdU16String(fullName(function) + u" [" + type + u"]");
}

// The icon is the appearance of the function's type in the config, indexed by the type's value;
// once the view sits in a sub-window, that frame gets the title and icon too, and the window finds
// existing views by the frame's title.
void FlowchartView::updateTitle() {
    QString title = titleOf(*function_);
    QIcon icon = nodeTypeIcon(window_.config().appearances[static_cast<int>(function_->type())]);
    setWindowTitle(title);
    setWindowIcon(icon);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowTitle(title);
        sub->setWindowIcon(icon);
    }
}

void FlowchartView::rebuild() {
    // Unlike followChanges, a rebuild always repaints and resyncs.
    lib_->rebuild();
    widget_->update();
    syncScrollBars();
}

void FlowchartView::followChanges() {
    // The library answers whether anything changed; when nothing did, the view neither repaints
    // nor resyncs.
    if (!lib_->followChanges()) return;
    widget_->update();
    syncScrollBars();
}

void FlowchartView::applyDisplaySettings() {
    // The drawing is redone only when the new settings change it; the title is renewed in every
    // case, since its icon comes from the config's appearances.
    if (lib_->applyDisplaySettings(shell::displaySettings(window_.config()))) {
        widget_->update();
        syncScrollBars();
    }
    updateTitle();
}

// ---- scrolling -----------------------------------------------------------------------

void FlowchartView::syncScrollBars() {
    for (auto [bar, axis] : {std::pair{horizontal_, editor::Axis::Horizontal},
                             std::pair{vertical_, editor::Axis::Vertical}}) {
        editor::ScrollInfo info = canvas_->scrollInfo(axis);
        // Blocks the bar's own signals while its range, page and value are set from the canvas.
        QSignalBlocker block(bar);
        // Qt's range leaves out the page. With minimum 0, maximum 1000 and page 300 the bar runs
        // from 0 to 700; with a maximum of 200 the difference is -100, so std::max keeps the range
        // at 0 to 0.
        bar->setRange(info.minimum, std::max(info.minimum, info.maximum - info.page));
        // A page of zero becomes 1, so paging still moves the bar.
        bar->setPageStep(std::max(1, info.page));
        bar->setValue(info.position);
        bar->setEnabled(info.enabled);
    }
    // Selection and state decide which commands are enabled.
    window_.updateCommandStates();
}

// Each slider action becomes one canvas scroll. For a drag the bar's slider position is passed on,
// since that already holds where the user moved it; other actions, such as jumping to the minimum
// or maximum, return without scrolling or repainting.
void FlowchartView::scrolled(Qt::Orientation orientation, int action) {
    editor::Axis axis =
        orientation == Qt::Horizontal ? editor::Axis::Horizontal : editor::Axis::Vertical;
    QScrollBar* bar = scrollBar(orientation);
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            canvas_->scroll(axis, editor::ScrollAction::LineForward);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            canvas_->scroll(axis, editor::ScrollAction::LineBack);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            canvas_->scroll(axis, editor::ScrollAction::PageForward);
            break;
        case QAbstractSlider::SliderPageStepSub:
            canvas_->scroll(axis, editor::ScrollAction::PageBack);
            break;
        case QAbstractSlider::SliderMove:
            canvas_->scroll(axis, editor::ScrollAction::Track, bar->sliderPosition());
            break;
        default:
            return;
    }
    widget_->update();
    // The bar shows the canvas's position, not the one it would have moved to.
    QMetaObject::invokeMethod(this, &FlowchartView::syncScrollBars, Qt::QueuedConnection);
}

// ---- editor::EditorHost ---------------------------------------------------------------

void FlowchartView::actOn(CNodeBase* object, editor::ActMode mode) {
    window_.actOn(object, mode);
}

// The menu items carry their command ids as action data. The chosen id goes back through the
// window, passing this view, so a node menu's Create Link starts in this view.
void FlowchartView::showContextMenu(const editor::ContextMenu& menu) {
    QMenu popup(this);
    for (const editor::MenuItem& item : menu.items) {
        // The node menu starts with "Create Link"; a line parts it from the rest.
        if (item.command == command::kCut && !popup.actions().isEmpty()) popup.addSeparator();
        QAction* a = popup.addAction(QString::fromStdString(item.text));
        a->setEnabled(item.enabled);
        a->setData(item.command);
    }
    // menu.at is in canvas coordinates: it is mapped to a widget point, then to the screen.
    QPoint at = widget_->mapToGlobal(widget_->widgetPointOf(menu.at).toPoint());
    // The window decides how the choice is made, so a set chooser can pick without showing the
    // menu.
    QAction* chosen = window_.chooseFromMenu(popup, at);
    if (chosen) window_.runCommand(chosen->data().toInt(), this);
}

void FlowchartView::explorerShow(CNodeBase* object) {
    window_.explorerShow(object);
}
void FlowchartView::closeViewsOf(CContainerNode& function) {
    window_.closeViewsOf(function);
}
void FlowchartView::createDeclaration(NodeType type) {
    window_.createDeclaration(type);
}

// Only the link cursor is told apart; every other kind turns the link cursor off.
void FlowchartView::setCursor(editor::CursorKind cursor) {
    widget_->setLinkCursor(cursor == editor::CursorKind::Link);
}

}  // namespace tarvo::ui
