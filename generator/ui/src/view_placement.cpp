// ViewPlacement: sizes of new views, views that follow their area.
#include "view_placement.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace tarvo::ui {

namespace {

/// A view that has not been sized by the user follows the area.
constexpr char kFollowsArea[] = "tarvoFollowsArea";

}  // namespace

ViewPlacement::ViewPlacement(QMdiArea& area) : QObject(&area), area_(area) {
    area_.viewport()->installEventFilter(this);
}

QSize ViewPlacement::filling(QPoint at) const {
    const QSize whole = area_.viewport()->size();
    return QSize(whole.width() - at.x(), whole.height() - at.y()).expandedTo(QSize(1, 1));
}

void ViewPlacement::fill(QMdiSubWindow& sub) {
    const bool wasPlacing = std::exchange(placing_, true);
    sub.resize(filling(sub.pos()).expandedTo(sub.minimumSizeHint()));
    placing_ = wasPlacing;
}

void ViewPlacement::place(QMdiSubWindow& sub, qsizetype open) {
    const bool wasPlacing = std::exchange(placing_, true);
    const int step = static_cast<int>(open % kCascadeSteps);
    sub.move(QPoint(step, step) * kCascadeOffset);
    sub.setProperty(kFollowsArea, !lastSize_.isValid());
    if (lastSize_.isValid())
        sub.resize(lastSize_);
    else
        fill(sub);
    sub.installEventFilter(this);
    sub.show();
    placing_ = wasPlacing;
}

bool ViewPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Resize || placing_) return QObject::eventFilter(watched, event);
    if (watched == area_.viewport()) {
        for (QMdiSubWindow* sub : area_.subWindowList())
            if (sub->property(kFollowsArea).toBool() && !sub->isMaximized() && !sub->isMinimized())
                fill(*sub);
    } else if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
        // Sized by the user (or by the window's Tile and Cascade): that size
        // is kept, and new views take it.
        if (sub->isVisible() && !sub->isMaximized() && !sub->isMinimized()) {
            sub->setProperty(kFollowsArea, false);
            lastSize_ = sub->size();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tarvo::ui
