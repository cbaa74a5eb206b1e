// CanvasWidget: paints a flowchart view's drawing surface and turns mouse,
// wheel and key input into the canvas's world-coordinate events. It zooms
// without changing world coordinates: one world unit is `zoom` pixels.
#pragma once

#include <QWidget>

#include "tarvo/editor/canvas_view.h"

namespace tarvo::ui {

class CanvasWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 8.0;
    static constexpr double kZoomStep = 1.25;
    /// Tooltips wrap at this width.
    static constexpr int kMaxToolTipWidth = 300;

    explicit CanvasWidget(editor::CanvasView& canvas, QWidget* parent = nullptr);

    editor::CanvasView& canvas() const { return canvas_; }
    double zoom() const { return zoom_; }
    /// Sets the zoom (clamped), keeping the world point under `anchor`
    /// (widget coordinates; the centre when none) where it is.
    void setZoom(double zoom, std::optional<QPointF> anchor = std::nullopt);
    void zoomIn() { setZoom(zoom_ * kZoomStep); }
    void zoomOut() { setZoom(zoom_ / kZoomStep); }
    /// Shows the whole drawing (never magnified beyond the actual size).
    void zoomToFit();

    /// World point under a widget point, and back.
    editor::PointD worldAt(QPointF widgetPoint) const;
    QPointF widgetPointOf(editor::PointD world) const;
    /// The world rectangle the widget shows.
    QRectF visibleWorld() const;

    /// The tooltip the canvas asks for, wrapped to kMaxToolTipWidth pixels.
    QString toolTipText() const { return toolTip_; }

    void setLinkCursor(bool link);

  signals:
    /// The view changed what it shows (scroll ranges, zoom, figures).
    void viewChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void afterInput();
    void updateToolTip(const QPoint& globalPos);

    editor::CanvasView& canvas_;
    double zoom_ = 1.0;
    QString toolTip_;
};

/// The key state of an input event for the canvas.
editor::KeyState keyStateOf(Qt::KeyboardModifiers modifiers);

/// `text` broken into lines no wider than `width` pixels in `font`.
QString wrapText(const QString& text, const QFont& font, int width);

}  // namespace tarvo::ui
