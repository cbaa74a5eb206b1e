// Rendering a drawing onto images, PDF pages and printers.
#include "view_export.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

#include "surface_painter.h"

namespace tarvo::ui {

namespace {

// World units added to the right of and below the drawing's extent.
constexpr double kMargin = 20.0;
constexpr int kMaxImageSide = 16384;  // QImage refuses larger ones

// Draws the drawing into `target` (device coordinates), scaled to fit and
// never magnified.
bool renderInto(const editor::CShapeLib& lib, QPainter& painter, const QRectF& target) {
    QRectF world = drawingRect(lib);
    // Capped at 1 so a small drawing keeps its size; for a 2000 by 600 world in a 1000 by 1000
    // target the scale is 0.5.
    double scale =
        std::min({1.0, target.width() / world.width(), target.height() / world.height()});
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.translate(-world.topLeft());
    // Clipping to the world keeps anything beyond the margin off the target.
    painter.setClipRect(world);
    paintSurface(painter, lib.surface(), world);
    return true;
}

}  // namespace

QRectF drawingRect(const editor::CShapeLib& lib) {
    editor::Box extent = lib.drawingExtent();
    // An empty drawing still gives a 200 by 150 rectangle.
    double right = extent.empty() ? 200.0 : extent.maxX + kMargin;
    double bottom = extent.empty() ? 150.0 : extent.maxY + kMargin;
    return QRectF(0.0, 0.0, std::max(1.0, right), std::max(1.0, bottom));
}

bool exportPng(const editor::CShapeLib& lib, const QString& path) {
    QRectF world = drawingRect(lib);
    // Rounded up so the last partial unit is kept. A side over 16384 is cut to 16384, and
    // renderInto then scales the whole drawing down to fit.
    QSize size(std::min(kMaxImageSide, static_cast<int>(std::ceil(world.width()))),
               std::min(kMaxImageSide, static_cast<int>(std::ceil(world.height()))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The painter lives in this block, so it ends before the image is saved.
        QPainter painter(&image);
        renderInto(lib, painter, QRectF(QPointF(0, 0), size));
    }
    return image.save(path, "PNG");
}

bool exportPdf(const editor::CShapeLib& lib, const QString& path, const QString& title) {
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator("Tarvo");
    QRectF world = drawingRect(lib);
    // The page is turned to match the drawing: landscape for a wider one, portrait otherwise.
    writer.setPageOrientation(world.width() > world.height() ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
    writer.setResolution(96);  // one world unit, one point-sized pixel
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    renderInto(lib, painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
    return painter.end();
}

bool printDrawing(const editor::CShapeLib& lib, QPrinter& printer, const QString& title) {
    printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Drawn at the printer's resolution as at 96 dpi on the screen.
    double dpi = printer.resolution() / 96.0;
    QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    painter.scale(dpi, dpi);
    // The paint rectangle is divided by the same factor, so renderInto fits the drawing in 96-dpi
    // units.
    renderInto(lib, painter, QRectF(0, 0, page.width() / dpi, page.height() / dpi));
    bool ok = painter.end();
    // The document name is cleared afterwards, so the printer does not keep this title.
    printer.setDocName(QString());
    return ok;
}

}  // namespace tarvo::ui
