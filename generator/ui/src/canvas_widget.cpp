// The canvas widget: painting and input forwarding.
#include "canvas_widget.h"

#include <QBitmap>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "surface_painter.h"
#include "type_icons.h"

namespace tarvo::ui {

namespace {

// Right maps to Secondary and Middle to Middle; left and any other button become Primary.
editor::MouseButton buttonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton:
            return editor::MouseButton::Secondary;
        case Qt::MiddleButton:
            return editor::MouseButton::Middle;
        default:
            return editor::MouseButton::Primary;
    }
}

// The cursor while the canvas waits for a link's start node: an arrow with
// the link sign beside it.
QCursor linkCursor() {
    // A 32 by 32 transparent image holds a black arrow with a white outline and the 16-pixel link
    // icon at (14, 14). The hot spot (1, 1) is the arrow's tip.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({{1, 1}, {1, 17}, {5, 13}, {8, 20}, {11, 19}, {8, 12}, {13, 12}}));
    p.drawPixmap(14, 14, linkIcon().pixmap(16, 16));
    return QCursor(pixmap, 1, 1);
}

}  // namespace

// Only Shift and Control are passed on; other modifiers are dropped.
editor::KeyState keyStateOf(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier)};
}

// Greedy word wrap: each '\n' paragraph is split on single spaces. A word is added to the line
// until the line would exceed width, and then the line is emitted.
QString wrapText(const QString& text, const QFont& font, int width) {
    QFontMetrics metrics(font);
    QStringList out;
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        for (const QString& word : paragraph.split(' ')) {
            QString candidate = line.isEmpty() ? word : line + ' ' + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                out << line;
                line = word;
            } else {
                line = candidate;
            }
            // A single word wider than the tip is cut into pieces that fit.
            while (metrics.horizontalAdvance(line) > width && line.size() > 1) {
                // Cutting starts one character short and shrinks down to one character, so every
                // pass emits at least one character and the loop ends even if one character is
                // wider than width.
                int keep = line.size() - 1;
                while (keep > 1 && metrics.horizontalAdvance(line.left(keep)) > width) --keep;
                out << line.left(keep);
                line = line.mid(keep);
            }
        }
        // Each paragraph's last line is always emitted, so an empty paragraph stays as an empty
        // line.
        out << line;
    }
    return out.join('\n');
}

// Mouse tracking sends moves without a button to the canvas for tooltips, strong focus lets key
// releases arrive, and the paint is opaque because paintEvent fills the whole rectangle.
CanvasWidget::CanvasWidget(editor::CanvasView& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(60, 40);
}

// The zoom is undone first, then the canvas maps the point to world coordinates.
editor::PointD CanvasWidget::worldAt(QPointF widgetPoint) const {
    return canvas_.worldPoint({widgetPoint.x() / zoom_, widgetPoint.y() / zoom_});
}

// The inverse mapping done here: subtract the origin, then scale by the zoom.
QPointF CanvasWidget::widgetPointOf(editor::PointD world) const {
    const editor::PointD& origin = canvas_.lib().origin;
    return QPointF((world.x - origin.x) * zoom_, (world.y - origin.y) * zoom_);
}

// For example, an 800 by 600 widget at zoom 2 sees a 400 by 300 world rectangle starting at the
// origin.
QRectF CanvasWidget::visibleWorld() const {
    const editor::PointD& origin = canvas_.lib().origin;
    return QRectF(origin.x, origin.y, width() / zoom_, height() / zoom_);
}

// The zoom is clamped, and an unchanged zoom does nothing; the anchor defaults to the widget
// centre.
void CanvasWidget::setZoom(double zoom, std::optional<QPointF> anchor) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_) return;
    QPointF at = anchor.value_or(QPointF(width() / 2.0, height() / 2.0));
    editor::PointD fixed = worldAt(at);
    zoom_ = zoom;
    // Keep the world point under the anchor; the origin is never negative.
    editor::PointD& origin = canvas_.lib().origin;
    // If anchor (100, 50) names world point (100, 50), going from zoom 1 to 2 sets the origin to
    // (50, 25), which keeps that point under the anchor.
    origin.x = std::max(0.0, fixed.x - at.x() / zoom_);
    origin.y = std::max(0.0, fixed.y - at.y() / zoom_);
    // The canvas is told the view size in world units, not pixels.
    canvas_.setViewSize(static_cast<int>(width() / zoom_), static_cast<int>(height() / zoom_));
    update();
    emit viewChanged();
}

// The fit starts at world (0, 0) and never zooms past 1. An empty drawing gives w = h = 1, so
// there is no division by zero, and the zoom becomes 1.
void CanvasWidget::zoomToFit() {
    // The margin keeps the borders of the outermost figures in the picture.
    editor::Box extent = canvas_.lib().drawingExtent();
    double w = std::max(1.0, extent.empty() ? 0.0 : extent.maxX + editor::kExtentMargin);
    double h = std::max(1.0, extent.empty() ? 0.0 : extent.maxY + editor::kExtentMargin);
    double fit = std::min(width() / w, height() / h);
    canvas_.lib().origin = {0.0, 0.0};
    zoom_ = std::clamp(std::min(fit, 1.0), kMinZoom, kMaxZoom);
    canvas_.setViewSize(static_cast<int>(width() / zoom_), static_cast<int>(height() / zoom_));
    update();
    emit viewChanged();
}

void CanvasWidget::setLinkCursor(bool link) {
    if (link)
        setCursor(linkCursor());
    else
        unsetCursor();
}

// ---- painting -------------------------------------------------------------------

void CanvasWidget::paintEvent(QPaintEvent*) {
    // White is filled in widget coordinates before the transform. Scaling and then translating
    // puts the origin at the top-left, and only the visible world rectangle is painted.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const editor::PointD& origin = canvas_.lib().origin;
    painter.scale(zoom_, zoom_);
    painter.translate(-origin.x, -origin.y);
    paintSurface(painter, canvas_.lib().surface(), visibleWorld());
}

// ---- input ----------------------------------------------------------------------

void CanvasWidget::afterInput() {
    update();
    emit viewChanged();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    // Taking focus on press lets later key releases reach the canvas.
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) QToolTip::hideText();
    canvas_.press(buttonOf(event->button()), keyStateOf(event->modifiers()),
                  worldAt(event->position()));
    afterInput();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    canvas_.mouseMove(keyStateOf(event->modifiers()), worldAt(event->position()));
    updateToolTip(event->globalPosition().toPoint());
    afterInput();
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    canvas_.mouseUp(buttonOf(event->button()), keyStateOf(event->modifiers()),
                    worldAt(event->position()));
    afterInput();
}

// The second press of a double click arrives as this event alone.
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // A left double click goes to doubleClick. Any other button is handled as a plain press so
    // that second press is not lost.
    if (event->button() == Qt::LeftButton)
        canvas_.doubleClick();
    else
        canvas_.press(buttonOf(event->button()), keyStateOf(event->modifiers()),
                      worldAt(event->position()));
    afterInput();
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* event) {
    // Keys act on release, and auto-repeat releases are skipped, so a held key acts once.
    if (event->isAutoRepeat()) return;
    editor::Key key = event->key() == Qt::Key_Escape   ? editor::Key::Escape
                      : event->key() == Qt::Key_Delete ? editor::Key::Delete
                                                       : editor::Key::Other;
    canvas_.keyReleased(key);
    afterInput();
    QWidget::keyReleaseEvent(event);
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    // A notch is 120, and integer division turns smaller deltas into 0 steps. For example, 240
    // with Control multiplies the zoom by kZoomStep squared; without Control it scrolls 6 lines
    // back.
    int steps = event->angleDelta().y() / 120;
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // Zero steps with Control still accepts the event, so it is not passed on as a scroll.
        if (steps != 0) setZoom(zoom_ * std::pow(kZoomStep, steps), event->position());
        event->accept();
        return;
    }
    // Plain wheel scrolls down and up, with Shift left and right, three lines a notch.
    editor::Axis axis = event->modifiers().testFlag(Qt::ShiftModifier) ? editor::Axis::Horizontal
                                                                       : editor::Axis::Vertical;
    for (int i = 0; i < 3 * std::abs(steps); ++i)
        canvas_.scroll(
            axis, steps > 0 ? editor::ScrollAction::LineBack : editor::ScrollAction::LineForward);
    event->accept();
    afterInput();
}

void CanvasWidget::leaveEvent(QEvent* event) {
    canvas_.pointerLeft();
    afterInput();
    QWidget::leaveEvent(event);
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    // The view size stays in world units, as in setZoom and zoomToFit.
    canvas_.setViewSize(static_cast<int>(width() / zoom_), static_cast<int>(height() / zoom_));
    QWidget::resizeEvent(event);
    emit viewChanged();
}

// With no canvas tooltip, toolTip_ is cleared so event() cannot show a stale one. Otherwise the
// text is wrapped and shown with the tip's rectangle in widget coordinates, and Qt hides it when
// the pointer leaves that rectangle.
void CanvasWidget::updateToolTip(const QPoint& globalPos) {
    if (!canvas_.tooltipShown()) {
        toolTip_.clear();
        QToolTip::hideText();
        return;
    }
    const editor::ToolTip& tip = canvas_.tooltip();
    toolTip_ = wrapText(QString::fromStdU16String(tip.text), QToolTip::font(), kMaxToolTipWidth);
    QRectF box(widgetPointOf({tip.rect.minX, tip.rect.minY}),
               widgetPointOf({tip.rect.maxX, tip.rect.maxY}));
    QToolTip::showText(globalPos, toolTip_, this, box.toAlignedRect());
}

// Qt asks for a tooltip on its own too: answer with the one the last move found.
bool CanvasWidget::event(QEvent* event) {
    // Tooltip requests are always consumed, so Qt's own widget tooltip is never shown.
    if (event->type() == QEvent::ToolTip) {
        if (!toolTip_.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTip_, this);
        return true;
    }
    return QWidget::event(event);
}

}  // namespace tarvo::ui
