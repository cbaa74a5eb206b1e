/*
 * Maps dialogs and Help commands to pages of the guide compiled into Qt resources, builds the two
 * pages that follow the program's own tables, and shows pages in one help window per top-level
 * window. pageForDialog climbs a dialog's Qt class chain against kDialogPages, and pageForCommand
 * looks up kCommandPages; pageUrl turns either page name into a qrc URL. show finds or makes the
 * window's HelpViewer, registers the generated pages with its browser when it is made, then opens
 * the page. DialogHelpKey turns an F1 press inside a dialog into such a call.
 */
#include "user_guide.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaObject>
#include <QWidget>
#include <algorithm>
#include <string>

#include "container_dialogs.h"
#include "customize_application_dialog.h"
#include "data_dialogs.h"
#include "declaration_dialogs.h"
#include "display_dialog.h"
#include "display_options_dialog.h"
#include "input_dialog.h"
#include "output_dialog.h"
#include "qt_text.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/editor/commands.h"
#include "tarvo/help/help_viewer.h"

namespace tarvo::ui::guide {

namespace {

/// Where the pages are compiled in (the resource prefix of the guide).
constexpr const char* kGuideRoot = ":/guide/";

// Pairs a dialog class, identified by its Qt meta-object, with its guide page; the page may carry
// an anchor after '#'.
struct DialogPage {
    const QMetaObject* dialog;
    const char* page;
};

// The page of each dialog. A dialog the table does not name takes the page of
// its nearest named base class.
const DialogPage kDialogPages[] = {
    {&ContainerDialog::staticMetaObject, "frames.html"},
    {&StartDialog::staticMetaObject, "frames.html#start"},
    {&ExitDialog::staticMetaObject, "frames.html#exit"},
    {&CallDialog::staticMetaObject, "call.html"},
    {&DisplayDialog::staticMetaObject, "display.html"},
    {&MenuDialog::staticMetaObject, "menu.html"},
    {&InputDialog::staticMetaObject, "input.html"},
    {&OutputDialog::staticMetaObject, "output.html"},
    {&OutputOperationDialog::staticMetaObject, "output.html#operations"},
    {&CopyDialog::staticMetaObject, "copy.html"},
    {&MathDialog::staticMetaObject, "math.html"},
    {&ModifyDialog::staticMetaObject, "modify.html"},
    {&VerifyDialog::staticMetaObject, "verify.html"},
    {&SimpleDeclarationDialog::staticMetaObject, "declarations.html"},
    {&FieldDialog::staticMetaObject, "declarations.html#fields"},
    {&TemplateDialog::staticMetaObject, "declarations.html#templates"},
    {&CustomizeApplicationDialog::staticMetaObject, "settings.html#customize-application"},
    {&DisplayOptionsDialog::staticMetaObject, "settings.html#display-options"},
};

// Pairs a command id from the editor's command set with its guide page.
struct CommandPage {
    int command;
    const char* page;
};

const CommandPage kCommandPages[] = {
    {command::kHelpContents, kContentsPage},
    {command::kHelpGettingStarted, "getting-started.html"},
    {command::kHelpShortcuts, kShortcutsPage},
};

QString escaped(std::string_view text) {
    // Escapes <, >, & and quotes, so table text is shown literally in the generated HTML.
    return fromView(text).toHtmlEscaped();
}

/// The page head every generated page shares with the written ones.
QString pageStart(const QString& title) {
    // Both %1 markers take the same title: once for the window title and once for the h1 heading.
    return QStringLiteral(
               "<html><head><title>%1</title>"
               "<link rel=\"stylesheet\" type=\"text/css\" href=\"guide.css\"></head><body>"
               "<p class=\"nav\"><a href=\"index.html\">Contents</a></p><h1>%1</h1>")
        .arg(title);
}

}  // namespace

QUrl pageUrl(const QString& page) {
    // For example, "input.html" gives "qrc:/guide/input.html".
    return QUrl(QStringLiteral("qrc") + kGuideRoot + page);
}

QString pageForCommand(int commandId) {
    for (const CommandPage& entry : kCommandPages)
        if (entry.command == commandId) return entry.page;
    return {};
}

QString pageForDialog(const QWidget* dialog) {
    if (!dialog) return {};
    // The outer loop starts at the dialog's own class and climbs, so the nearest class in the
    // chain wins whatever the table's order. For example, a StartDialog finds its own entry before
    // any base class is tried.
    for (const QMetaObject* meta = dialog->metaObject(); meta; meta = meta->superClass())
        for (const DialogPage& entry : kDialogPages)
            if (entry.dialog == meta) return entry.page;
    return {};
}

std::vector<QString> namedPages() {
    std::vector<QString> pages;
    // Entries keep their anchors, such as "frames.html#start". Dialog pages come before command
    // pages.
    for (const DialogPage& entry : kDialogPages) pages.emplace_back(entry.page);
    for (const CommandPage& entry : kCommandPages) pages.emplace_back(entry.page);
    return pages;
}

std::vector<QString> shippedPages() {
    std::vector<QString> pages;
    // Lists the HTML files in the resource folder, sorted by name. The generated pages are then
    // added only if no file of the same name exists, so none is listed twice.
    const QStringList files = QDir(kGuideRoot).entryList({"*.html"}, QDir::Files, QDir::Name);
    for (const QString& file : files) pages.push_back(file);
    for (const char* generated : {kShortcutsPage, kCheckMessagesPage})
        if (std::find(pages.begin(), pages.end(), QString(generated)) == pages.end())
            pages.emplace_back(generated);
    return pages;
}

QString shortcutsPageHtml() {
    QString html = pageStart("Keyboard Shortcuts");
    html +=
        "<p>The keys of the menu commands, as the menus show them. In a property or "
        "settings dialog, <b>F1</b> opens the page of this guide that explains the "
        "dialog, and <b>Ctrl+Tab</b> and <b>Ctrl+Shift+Tab</b> turn its pages. The keys of "
        "the canvas itself are on the page "
        "<a href=\"flowcharts.html#keys\">Flowcharts</a>.</p>"
        "<table><tr><th>Command</th><th>Keys</th></tr>";
    for (const editor::CommandInfo& info : editor::commandTable()) {
        // Commands without keys get no row.
        if (info.shortcuts.empty()) continue;
        // The table stores keys as portable text; they are shown in the platform's native form,
        // and a command with several keys lists them separated by commas.
        const QList<QKeySequence> keys =
            QKeySequence::listFromString(fromView(info.shortcuts), QKeySequence::PortableText);
        QStringList shown;
        for (const QKeySequence& key : keys)
            shown << key.toString(QKeySequence::NativeText).toHtmlEscaped();
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(escaped(info.plainText), shown.join(", "));
    }
    html += "</table></body></html>";
    return html;
}

QString checkMessagesPageHtml() {
    QString html = pageStart("Messages of the Check before Download");
    html +=
        "<p>Each message names the frame or subroutine and the node (or the declaration) "
        "it is about; the generator opens that frame and selects the node. "
        "<i>...</i> stands for the names the message fills in. "
        "How the check works is on the page <a href=\"check.html\">The Check before "
        "Download</a>.</p><ul>";
    // The check's messages are the block of the generator's message table
    // from the missing Start link to the missing link target.
    for (int id : generatorStringIds()) {
        // Only ids from kMissingStartLink to kCheckLinkTargetMissing, both included, are kept.
        if (id < static_cast<int>(msg::kMissingStartLink) ||
            id > static_cast<int>(msg::kCheckLinkTargetMissing))
            continue;
        QString text = escaped(generatorString(id));
        // Placeholders are replaced after escaping, because escaping leaves %s, %d and line breaks
        // alone and the inserted tags have to stay markup.
        text.replace("%s", "<i>...</i>").replace("%d", "<i>n</i>").replace("\n", "<br>");
        html += "<li>" + text + "</li>";
    }
    html += "</ul></body></html>";
    return html;
}

help::HelpViewer* show(QWidget* parent, const QString& page) {
    // The viewer is a direct child of the top-level window, so all widgets of one window share one
    // viewer; a modal dialog, being its own window, gets its own.
    QWidget* owner = parent ? parent->window() : nullptr;
    auto* viewer = owner
                       ? owner->findChild<help::HelpViewer*>(QString(), Qt::FindDirectChildrenOnly)
                       : nullptr;
    if (!viewer) {
        viewer = new help::HelpViewer("Tarvo Help", pageUrl(kContentsPage), owner);
        // Deleted on close, so the next call finds none and makes a fresh viewer, registering the
        // generated pages again.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setModal(false);
        help::HelpBrowser* browser = viewer->browser();
        // The generated pages are built once per viewer, when it is made.
        browser->addGeneratedPage(pageUrl(kShortcutsPage), shortcutsPageHtml());
        browser->addGeneratedPage(pageUrl(kCheckMessagesPage), checkMessagesPageHtml());
    }
    viewer->show();
    // An empty page opens the contents page.
    viewer->showPage(pageUrl(page.isEmpty() ? QString(kContentsPage) : page));
    return viewer;
}

bool DialogHelpKey::eventFilter(QObject* watched, QEvent* event) {
    // Non-widgets are rejected first, so the cast below only ever sees a widget.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only a bare F1 counts; Shift+F1 or Ctrl+F1 pass through.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    const QString page = pageForDialog(window);
    // Returning false leaves F1 to the widget when the window has no page.
    if (page.isEmpty()) return false;
    show(window, page);
    // Returning true consumes the key, so the dialog does not also act on it.
    return true;
}

}  // namespace tarvo::ui::guide
