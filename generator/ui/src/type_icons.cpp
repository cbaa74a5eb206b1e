// Drawing the type icons.
#include "type_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace tarvo::ui {

namespace {

constexpr int kIconSize = 32;

// The outline of `shape` in a box of w x h centred in the icon.
QPainterPath shapePath(shell::NodeShape shape, double w, double h) {
    QPainterPath path;
    // Every shape is centred on the icon's middle, (16, 16); l and t are the top left corner of
    // the w by h box.
    const double cx = kIconSize / 2.0, cy = kIconSize / 2.0;
    const double l = cx - w / 2, t = cy - h / 2;
    switch (shape) {
        case shell::NodeShape::Circle:
            // A circle takes its radius from the height alone, so a wide box still gives a round
            // outline of diameter h.
            path.addEllipse(QPointF(cx, cy), h / 2, h / 2);
            break;
        case shell::NodeShape::Ellipse:
            path.addEllipse(QPointF(cx, cy), w / 2, h / 2);
            break;
        case shell::NodeShape::Rectangle:
            path.addRect(l, t, w, h);
            break;
        case shell::NodeShape::Diamond:
            // Each polygon repeats its first point at the end to close the outline.
            path.addPolygon(QPolygonF({{l, cy}, {cx, t}, {l + w, cy}, {cx, t + h}, {l, cy}}));
            break;
        case shell::NodeShape::Hexagon: {
            // The top and bottom edges stop a sixth of the width in from the sides; with w = 28
            // that is about 4.7 pixels.
            double d = w / 6;
            path.addPolygon(QPolygonF({{l, cy},
                                       {l + d, t},
                                       {l + w - d, t},
                                       {l + w, cy},
                                       {l + w - d, t + h},
                                       {l + d, t + h},
                                       {l, cy}}));
            break;
        }
        case shell::NodeShape::Octagon: {
            // Corners are cut a fifth of the width across and a quarter of the height down; for a
            // 28 by 20 box that is 5.6 and 5.
            double d = w / 5, e = h / 4;
            path.addPolygon(QPolygonF({{l + d, t},
                                       {l + w - d, t},
                                       {l + w, t + e},
                                       {l + w, t + h - e},
                                       {l + w - d, t + h},
                                       {l + d, t + h},
                                       {l, t + h - e},
                                       {l, t + e},
                                       {l + d, t}}));
            break;
        }
        case shell::NodeShape::Parallelogram: {
            // The top edge is shifted right and the bottom edge left by a sixth of the width,
            // which slants both sides.
            double d = w / 6;
            path.addPolygon(
                QPolygonF({{l + d, t}, {l + w, t}, {l + w - d, t + h}, {l, t + h}, {l + d, t}}));
            break;
        }
    }
    return path;
}

QIcon letterIcon(const QString& letters, const QColor& colour) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::white);
    // The letters sit on a white rounded card inset 3 pixels from the sides and 5 from the top and
    // bottom.
    p.drawRoundedRect(QRectF(3, 5, 26, 22), 4, 4);
    QFont font = p.font();
    font.setBold(true);
    // Two letters, as in "Fd", take the smaller 11-pixel font so they fit the 26-pixel card; a
    // single letter takes 14.
    font.setPixelSize(letters.size() > 1 ? 11 : 14);
    p.setFont(font);
    p.drawText(QRectF(3, 5, 26, 22), Qt::AlignCenter, letters);
    return QIcon(pixmap);
}

}  // namespace

QColor toQColor(shell::ColorRef color) {
    // Red is read from the low byte, green from the next and blue from the third; for example
    // 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

shell::ColorRef fromQColor(const QColor& color) {
    // Only red, green and blue are passed on; the alpha of color is not.
    return shell::rgb(color.red(), color.green(), color.blue());
}

QIcon nodeTypeIcon(const shell::NodeAppearance& appearance) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Frames and subroutines are wide and flat on the canvas, the others squarer.
    bool container = appearance.type <= 1;
    // Types 0 and 1 get a 28 by 14 box; every other type gets 28 by 20.
    QPainterPath path = shapePath(appearance.shape, 28, container ? 14 : 20);
    p.setBrush(toQColor(appearance.fill));
    p.setPen(QPen(toQColor(appearance.border), 2.5));
    p.drawPath(path);
    return QIcon(pixmap);
}

QIcon declarationIcon(NodeType type) {
    switch (type) {
        case NodeType::File:
            return letterIcon("F", QColor(0, 0, 160));
        case NodeType::Register:
            return letterIcon("R", QColor(0, 128, 64));
        case NodeType::Field:
            return letterIcon("Fd", QColor(128, 0, 128));
        case NodeType::Template:
            return letterIcon("T", QColor(160, 80, 0));
        default:
            // Types other than the four declarations get a null QIcon.
            return {};
    }
}

QIcon linkIcon() {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2.5));
    // A diagonal stroke from the lower left to the upper right, ending under the filled arrowhead
    // in the top right corner.
    p.drawLine(QPointF(5, 26), QPointF(24, 7));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({{27, 4}, {17, 8}, {23, 14}}));
    return QIcon(pixmap);
}

// The same picture as icons/tarvo.svg, which the desktop shows; drawn here
// because Qt reads SVG only with a module the generator does not need.
QIcon programIcon() {
    // Drawn at 64 pixels, twice the size of the other icons in this file.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2a, 0x4f, 0x8f), 2));
    p.setBrush(QColor(0xf4, 0xf7, 0xfb));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0, 0, 255), 2.5));
    p.drawRect(QRectF(18, 8, 28, 12));
    p.setPen(QPen(Qt::black, 2.5));
    p.drawPolygon(QPolygonF({{10, 42}, {16, 34}, {28, 34}, {34, 42}, {28, 50}, {16, 50}}));
    p.setPen(QPen(QColor(0, 128, 64), 2.5));
    p.drawPolygon(QPolygonF({{36, 34}, {54, 34}, {50, 50}, {32, 50}}));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(32, 20), QPointF(22, 33));
    p.drawLine(QPointF(32, 20), QPointF(43, 33));
    return QIcon(pixmap);
}

}  // namespace tarvo::ui
