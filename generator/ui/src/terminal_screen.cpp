// The terminal's screen, drawn cell by cell.
#include "terminal_screen.h"

#include <QFontDatabase>
#include <QPainter>

namespace tarvo::ui {

namespace {
// World pixels of background left around the grid of cells on every side.
constexpr int kMargin = 6;  // around the cells, as the terminal's bezel
}

TerminalScreen::TerminalScreen(QWidget* parent) : QWidget(parent) {
    // The system fixed-pitch font gives every glyph the same advance, so cell() can size one cell
    // from the letter 'M' alone.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(14);
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName("Terminal screen");
}

void TerminalScreen::show(const run::Screen& screen, ScreenGeometry geometry) {
    // Compared before geometry_ is overwritten. Only a change of rows or columns changes sizeHint,
    // so only then is the layout told with updateGeometry, while update repaints in every case.
    const bool resized = geometry.rows != geometry_.rows || geometry.columns != geometry_.columns;
    screen_ = screen;
    geometry_ = geometry;
    if (resized) updateGeometry();
    update();
}

QStringList TerminalScreen::rows() const {
    QStringList rows;
    // Rows beyond run::kVirtualRows are left out even when the geometry asks for more.
    for (int row = 0; row < geometry_.rows && row < run::kVirtualRows; ++row)
        rows << QString::fromStdU16String(screen_.rowText(row, geometry_.columns));
    return rows;
}

QSize TerminalScreen::cell() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QLatin1Char('M')), metrics.height()};
}

QSize TerminalScreen::sizeHint() const {
    const QSize c = cell();
    // For example, 80 columns of 9-pixel cells give a width of 80 × 9 + 2 × 6 = 732 pixels.
    return {c.width() * geometry_.columns + 2 * kMargin, c.height() * geometry_.rows + 2 * kMargin};
}

void TerminalScreen::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor background(32, 48, 32);
    const QColor ink(170, 240, 170);
    painter.fillRect(rect(), background);
    painter.setFont(font());
    const QSize c = cell();
    const int ascent = QFontMetrics(font()).ascent();
    // Clamped like rows(), so no cell outside the run::kVirtualRows by run::kVirtualColumns screen
    // is read.
    const int rows = std::min(geometry_.rows, run::kVirtualRows);
    const int columns = std::min(geometry_.columns, run::kVirtualColumns);
    const run::Cursor cursor = screen_.cursor();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRect box(kMargin + column * c.width(), kMargin + row * c.height(), c.width(),
                            c.height());
            // The cursor's cell is drawn inverted: filled with the ink colour, with its character
            // in the background colour.
            const bool atCursor = cursor.row == row && cursor.column == column;
            if (atCursor) painter.fillRect(box, ink);
            painter.setPen(atCursor ? background : ink);
            // drawText takes a baseline point, so adding the ascent moves the glyph down from the
            // top of its box.
            painter.drawText(box.left(), box.top() + ascent,
                             QString(QChar(screen_.at(row, column))));
        }
    }
}

}  // namespace tarvo::ui
