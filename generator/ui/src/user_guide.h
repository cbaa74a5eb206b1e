// The generator's user guide: HTML pages shipped as Qt resources and shown in
// the shared help window. Which page belongs to which dialog and Help command
// is kept here, in one table each; the pages that must follow the program's
// own tables (keyboard shortcuts, the messages of the check before Download)
// are made from those tables when they are shown.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <vector>

class QWidget;

namespace tarvo::help {
class HelpViewer;
}

namespace tarvo::ui::guide {

/// The guide's first page.
inline constexpr const char* kContentsPage = "index.html";
/// The pages made from the program's tables.
inline constexpr const char* kShortcutsPage = "shortcuts.html";
inline constexpr const char* kCheckMessagesPage = "check-messages.html";

/// The URL of `page` ("input.html", "declarations.html#fields").
QUrl pageUrl(const QString& page);

/// The page of a Help command; empty for other commands.
QString pageForCommand(int commandId);
/// The page that explains `dialog` (a property or settings dialog), found by
/// its class or the nearest base class the table names; empty when none.
QString pageForDialog(const QWidget* dialog);
/// Every page named by the tables above, for checking that each exists.
std::vector<QString> namedPages();

/// Every page the guide ships, generated ones included.
std::vector<QString> shippedPages();

/// The HTML of the generated pages.
QString shortcutsPageHtml();
QString checkMessagesPageHtml();

/// Shows `page` in the guide window of `parent`'s window, made on first use
/// (from a modal dialog the window belongs to the dialog, so it takes input
/// while the dialog runs). Answers the window.
help::HelpViewer* show(QWidget* parent, const QString& page);

/// F1 anywhere in a dialog the table knows opens that dialog's page. Installed
/// once on the application by the process frame.
class DialogHelpKey : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tarvo::ui::guide
