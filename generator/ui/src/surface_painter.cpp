// QPainter over the drawing surface.
#include "surface_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <unordered_map>

#include "type_icons.h"

namespace tarvo::ui {

namespace {

// Surface font sizes are points, drawn at 96 pixels per inch: a 12 point font becomes 16 pixels.
constexpr double kPointsPerInch = 72.0;
constexpr double kPixelsPerInch = 96.0;
// The arrowhead is 10 units long and 8 wide; a Point shape is a dot of radius 1.5.
constexpr double kArrowLength = 10.0;
constexpr double kArrowHalfWidth = 4.0;
constexpr double kAnchorRadius = 1.5;
/// A selected link is drawn this much wider, with square handles of this
/// size on its ends and bend points.
constexpr double kSelectedExtraWidth = 1.5;
constexpr double kHandleSize = 7.0;
const QColor kSelectedLinkColour(0, 120, 215);
/// Below this many device pixels between grid points the grid is left out:
/// it would only grey the picture.
constexpr double kMinGridPixels = 4.0;
// How far a drawn shape may reach past its box: its pen and an arrowhead.
constexpr double kCullMargin = kArrowLength + 2.0;

// Fonts are looked up per paint: a QFont per surface font, made once.
class FontCache {
  public:
    // On a miss the font is built from the surface's spec by surfaceFont, or is a default QFont
    // when the surface has no font at that index; either result is cached for the rest of the
    // paint.
    const QFont& font(const editor::DrawingSurface& surface, int index) {
        auto it = fonts_.find(index);
        if (it != fonts_.end()) return it->second;
        const editor::FontSpec* spec = surface.font(index);
        return fonts_.emplace(index, spec ? surfaceFont(*spec) : QFont()).first->second;
    }

  private:
    std::unordered_map<int, QFont> fonts_;
};

QPointF toQ(editor::PointD p) {
    return QPointF(p.x, p.y);
}

// surface.paint calls draw once for each shape to be painted. The painter keeps the QPainter, the
// surface and a font cache for that one pass.
class QtSurfacePainter : public editor::Painter {
  public:
    QtSurfacePainter(QPainter& painter, const editor::DrawingSurface& surface)
        : painter_(painter), surface_(surface) {}

    void draw(editor::Handle, const editor::ShapeData& s) override {
        using editor::ShapeKind;
        // The pen is in world units and not cosmetic, so lines scale with the zoom. Highlight
        // draws dashed; a selected Line or Polyline draws blue and 1.5 units wider.
        QPen pen(toQColor(s.lineColor), s.lineWidth);
        pen.setCosmetic(false);
        pen.setJoinStyle(Qt::MiterJoin);
        if (s.style == editor::LineStyle::Highlight) pen.setStyle(Qt::DashLine);
        const bool selectedLine = s.style == editor::LineStyle::Selected &&
                                  (s.kind == ShapeKind::Line || s.kind == ShapeKind::Polyline);
        if (selectedLine) {
            pen.setColor(kSelectedLinkColour);
            pen.setWidthF(s.lineWidth + kSelectedExtraWidth);
        }
        painter_.setPen(pen);
        // Lines reset the brush to none later, so a filled flag never fills an open path.
        painter_.setBrush(s.filled ? QBrush(toQColor(s.fillColor)) : Qt::NoBrush);
        switch (s.kind) {
            case ShapeKind::Rectangle:
                // A rectangle needs two corners; normalized() lets them come in any order.
                if (s.vertices.size() >= 2)
                    painter_.drawRect(QRectF(toQ(s.vertices[0]), toQ(s.vertices[1])).normalized());
                break;
            case ShapeKind::Ellipse:
            case ShapeKind::Circle:
                // Ellipses and circles centre on vertex 0, with radiusX and radiusY.
                if (!s.vertices.empty())
                    painter_.drawEllipse(toQ(s.vertices[0]), s.radiusX, s.radiusY);
                break;
            case ShapeKind::Polygon:
                painter_.drawPolygon(polygon(s));
                break;
            case ShapeKind::Line:
            case ShapeKind::Polyline:
                painter_.setBrush(Qt::NoBrush);
                painter_.drawPolyline(polygon(s));
                // The end arrow points along the last segment and the start arrow along the
                // segment from vertex 1 back to vertex 0; both need at least two vertices.
                if (s.endEnd == editor::kLineEndArrow && s.vertices.size() >= 2)
                    arrow(s.vertices[s.vertices.size() - 2], s.vertices.back(), pen.color());
                if (s.startEnd == editor::kLineEndArrow && s.vertices.size() >= 2)
                    arrow(s.vertices[1], s.vertices[0], pen.color());
                // The handles are drawn after the arrows, so they lie on top.
                if (selectedLine) handles(s.vertices);
                break;
            case ShapeKind::Point:
                if (!s.vertices.empty()) {
                    // A Point is a filled dot in its line colour, with no outline.
                    painter_.setPen(Qt::NoPen);
                    painter_.setBrush(toQColor(s.lineColor));
                    painter_.drawEllipse(toQ(s.vertices[0]), kAnchorRadius, kAnchorRadius);
                }
                break;
            case ShapeKind::Text:
                if (!s.vertices.empty()) text(s);
                break;
            // A Group draws nothing itself.
            case ShapeKind::Group:
                break;
        }
    }

  private:
    static QPolygonF polygon(const editor::ShapeData& s) {
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(s.vertices.size()));
        for (const auto& v : s.vertices) poly << toQ(v);
        return poly;
    }

    // The arrowhead lies along the unit direction from `from` to `to`. From (0,0) to (20,0) it
    // gives the tip (20,0), the base (10,0) and corners (10,4) and (10,-4). A zero-length segment
    // has no direction and is skipped.
    void arrow(editor::PointD from, editor::PointD to, const QColor& colour) {
        double dx = to.x - from.x, dy = to.y - from.y;
        double length = std::hypot(dx, dy);
        if (length < 1e-9) return;
        double ux = dx / length, uy = dy / length;
        QPointF tip(to.x, to.y);
        QPointF base(to.x - ux * kArrowLength, to.y - uy * kArrowLength);
        QPointF side(-uy * kArrowHalfWidth, ux * kArrowHalfWidth);
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour);
        painter_.drawPolygon(QPolygonF({tip, base + side, base - side}));
    }

    // Bend points get filled handles (they can be dragged), the ends open ones.
    void handles(const std::vector<editor::PointD>& vertices) {
        painter_.setPen(QPen(kSelectedLinkColour, 1));
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const bool end = i == 0 || i + 1 == vertices.size();
            painter_.setBrush(end ? QBrush(Qt::white) : QBrush(kSelectedLinkColour));
            painter_.drawRect(QRectF(vertices[i].x - kHandleSize / 2,
                                     vertices[i].y - kHandleSize / 2, kHandleSize, kHandleSize));
        }
    }

    // The anchor is the left end of the text, at the middle of its height.
    void text(const editor::ShapeData& s) {
        const QFont& font = fonts_.font(surface_, s.font);
        QFontMetricsF metrics(font);
        painter_.setFont(font);
        painter_.setPen(toQColor(s.lineColor));
        // The text is centred vertically on the anchor: with a height of 16, an ascent of 12 and
        // the anchor at y 100, the baseline is at 104.
        double baseline = s.vertices[0].y - metrics.height() / 2 + metrics.ascent();
        painter_.drawText(QPointF(s.vertices[0].x, baseline), QString::fromStdU16String(s.text));
    }

    QPainter& painter_;
    const editor::DrawingSurface& surface_;
    FontCache fonts_;
};

// The grid is skipped when it is off, when a spacing is not positive, or when the world
// transform's scale makes a spacing under 4 device pixels (spacing 10 at scale 0.3 gives 3).
// Points start at the first multiple of the spacing at or after max(0, visible edge): a left edge
// of 23 with spacing 10 starts at 30. The zero-width pen draws one-pixel points.
void paintGrid(QPainter& painter, const editor::GridSpec& grid, const QRectF& visible) {
    if (!grid.on || grid.spacingX <= 0 || grid.spacingY <= 0) return;
    QTransform t = painter.worldTransform();
    if (grid.spacingX * t.m11() < kMinGridPixels || grid.spacingY * t.m22() < kMinGridPixels)
        return;
    painter.setPen(QPen(toQColor(grid.color), 0));
    QVector<QPointF> points;
    double x0 = std::ceil(std::max(0.0, visible.left()) / grid.spacingX) * grid.spacingX;
    double y0 = std::ceil(std::max(0.0, visible.top()) / grid.spacingY) * grid.spacingY;
    for (double y = y0; y <= visible.bottom(); y += grid.spacingY)
        for (double x = x0; x <= visible.right(); x += grid.spacingX) points.append(QPointF(x, y));
    painter.drawPoints(points);
}

}  // namespace

// The pixel size is round(size × 96 / 72), at least 1: 9 points becomes 12 pixels.
QFont surfaceFont(const editor::FontSpec& spec) {
    QFont font(QString::fromStdU16String(spec.face));
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(spec.size * kPixelsPerInch / kPointsPerInch))));
    return font;
}

editor::TextSize QtFontMetrics::measure(const editor::FontSpec& font,
                                        std::u16string_view text) const {
    // Metrics are keyed by face and size only; the QFontMetricsF for a pair is built on first use.
    auto key = std::make_pair(font.face, font.size);
    auto it = metrics_.find(key);
    if (it == metrics_.end()) it = metrics_.emplace(key, QFontMetricsF(surfaceFont(font))).first;
    const QFontMetricsF& metrics = it->second;
    QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    // The width is the text's advance; the height is the font's line height, whatever the text.
    return {metrics.horizontalAdvance(s), metrics.height()};
}

void paintSurface(QPainter& painter, const editor::DrawingSurface& surface, const QRectF& visible) {
    // Shapes and text are drawn antialiased.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintGrid(painter, surface.grid(), visible);
    // Only the shapes that reach into the part being painted: a large frame
    // repaints about as fast as a small one.
    editor::Box part;
    part.add(editor::PointD{visible.left(), visible.top()});
    part.add(editor::PointD{visible.right(), visible.bottom()});
    QtSurfacePainter walker(painter, surface);
    surface.paint(walker, part.grown(kCullMargin));
}

}  // namespace tarvo::ui
