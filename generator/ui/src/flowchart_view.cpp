// The flowchart view of one function.
#include "flowchart_view.h"

#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "main_window.h"
#include "main_window_manager.h"
#include "type_icons.h"

namespace tarvo::ui {

FlowchartView::FlowchartView(MainWindow& window, CContainerNode& function)
    : window_(window), function_(&function) {
    setMinimumSize(120, 80);
}

FlowchartView::~FlowchartView() = default;

void FlowchartView::updateTitle() {
    QString title = MainWindow::viewTitle(*function_);
    QIcon icon =
        nodeTypeIcon(window_.manager().config().appearances[static_cast<int>(function_->type())]);
    setWindowTitle(title);
    setWindowIcon(icon);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowTitle(title);
        sub->setWindowIcon(icon);
    }
}

void FlowchartView::rebuild() {
    update();
}

}  // namespace tarvo::ui
