// Painting the editor's drawing surface with QPainter, and measuring its
// texts with Qt's font metrics, so the canvas, printing and the image
// exports draw the same figures.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <map>

#include "tarvo/editor/drawing_surface.h"

namespace tarvo::ui {

/// The Qt font of a surface font: the point size at 96 dots per inch, in
/// pixels, so one world unit stays one pixel on every device.
QFont surfaceFont(const editor::FontSpec& font);

/// Real font metrics for the surface's label layout.
class QtFontMetrics : public editor::FontMetrics {
  public:
    editor::TextSize measure(const editor::FontSpec& font, std::u16string_view text) const override;

  private:
    // Metrics per face and size, made once: labels are measured often.
    mutable std::map<std::pair<std::u16string, int>, QFontMetricsF> metrics_;
};

/// Paints the grid and every shape of `surface` with `painter`, whose
/// transformation maps world coordinates to the device. `visible` is the
/// world rectangle that needs painting (the grid is drawn only there).
void paintSurface(QPainter& painter, const editor::DrawingSurface& surface, const QRectF& visible);

}  // namespace tarvo::ui
