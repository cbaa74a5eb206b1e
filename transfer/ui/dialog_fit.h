// Title widths: every dialog of the transfer window is wide enough for its title.
#pragma once
#include <QString>

class QDialog;
class QFont;

namespace tarvo::xfer {

/// Room a title bar takes beside its text: the window's icon and its three
/// buttons, with their margins.
inline constexpr int kTitleBarAllowance = 120;

/// The width a title bar needs to show `title` whole: the title in the bold
/// form of `font` (window managers draw titles bold) and kTitleBarAllowance.
int titleBarWidth(const QString& title, const QFont& font);

/// Keeps `dialog` at least as wide as its title needs, so that the window
/// manager never shortens the title to "Overri... ttings".
void fitTitle(QDialog& dialog);

}  // namespace tarvo::xfer
