// Title widths of the transfer window's dialogs.
#include "dialog_fit.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLayout>
#include <algorithm>

namespace tarvo::xfer {

int titleBarWidth(const QString& title, const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarAllowance;
}

void fitTitle(QDialog& dialog) {
    int needed = titleBarWidth(dialog.windowTitle(), dialog.font());
    // A minimum width set here replaces the one the layout gives the window,
    // which must still hold: the window would otherwise shrink below its
    // content, for instance to two thirds of a small screen.
    if (QLayout* layout = dialog.layout()) needed = std::max(needed, layout->minimumSize().width());
    if (dialog.minimumWidth() < needed) dialog.setMinimumWidth(needed);
}

}  // namespace tarvo::xfer
