// The user guide: the Help menu and F1 open the right pages, every page the
// program names and every link of the guide leads somewhere, and the page of
// keyboard shortcuts says what the window binds.
#include "user_guide.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>

#include "customize_application_dialog.h"
#include "main_window.h"
#include "main_window_manager.h"
#include "tarvo/editor/commands.h"
#include "tarvo/help/help_viewer.h"
#include "tarvo/model/model.h"
#include "window_test_support.h"

namespace tarvo::ui {
namespace {

using namespace testing;

const std::string kStock = std::string(TARVO_EXAMPLES_DIR) + "/stock.scr";

/// The HTML of a page of the guide, written or generated; empty when the
/// guide has no such page.
QString pageHtml(const QString& page) {
    if (page == guide::kShortcutsPage) return guide::shortcutsPageHtml();
    if (page == guide::kCheckMessagesPage) return guide::checkMessagesPageHtml();
    QFile file(":/guide/" + page);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

bool hasAnchor(const QString& html, const QString& anchor) {
    const QString quoted = QRegularExpression::escape(anchor);
    return html.contains(QRegularExpression("(id|name)=\"" + quoted + "\""));
}

/// Why `target` (a page, with or without a fragment) does not resolve; empty when it does.
QString brokenTarget(const QString& target) {
    const qsizetype hash = target.indexOf('#');
    const QString file = hash < 0 ? target : target.left(hash);
    if (!file.endsWith(".html")) return QFile::exists(":/guide/" + file) ? QString() : "no file";
    const QString html = pageHtml(file);
    if (html.isEmpty()) return "no page";
    if (hash >= 0 && !hasAnchor(html, target.mid(hash + 1))) return "no anchor";
    return {};
}

TEST(UserGuide, EveryPageTheProgramNamesExists) {
    application();
    for (const QString& page : guide::namedPages())
        EXPECT_EQ(brokenTarget(page), QString()) << page.toStdString();
}

TEST(UserGuide, EveryLinkAndPictureOfTheGuideResolves) {
    application();
    const std::vector<QString> pages = guide::shippedPages();
    ASSERT_GT(pages.size(), 10u);
    const QRegularExpression reference("(href|src)=\"([^\"]*)\"");
    for (const QString& page : pages) {
        const QString html = pageHtml(page);
        ASSERT_FALSE(html.isEmpty()) << page.toStdString();
        for (const auto& match : reference.globalMatch(html)) {
            QString target = match.captured(2);
            if (target.startsWith("http:") || target.startsWith("https:")) continue;
            if (target.startsWith('#')) target = page + target;
            EXPECT_EQ(brokenTarget(target), QString())
                << page.toStdString() << " -> " << target.toStdString();
        }
    }
}

TEST(UserGuide, TheCheckFindsABrokenLink) {
    application();
    EXPECT_EQ(brokenTarget("input.html#no-such-place"), "no anchor");
    EXPECT_EQ(brokenTarget("no-such-page.html"), "no page");
    EXPECT_EQ(brokenTarget("images/no-such-picture.png"), "no file");
}

class UserGuideWindow : public OneWindowTest {
  protected:
    void TearDown() override { manager.reset(); }

    help::HelpViewer* viewerOf(QWidget* owner) const {
        return owner->findChild<help::HelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
    }
    /// The node of `type` in the example's main frame or its subroutines.
    CNodeBase* node(NodeType type) const {
        CDocContext& doc = *window->application();
        for (const auto& [key, n] : doc.rootFrame().nodes())
            if (n->type() == type) return n.get();
        for (const auto& [key, sub] : doc.subroutines())
            for (const auto& [key2, n] : sub->nodes())
                if (n->type() == type) return n.get();
        return nullptr;
    }
    /// Opens `object`'s dialog, presses F1 in it and answers the page the
    /// help window then shows ("no help window" when none opened).
    std::string pageAfterF1(CNodeBase* object) {
        std::string page = "dialog did not open";
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll.stop();
            QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QTest::keyClick(focus, Qt::Key_F1);
            // The help window belongs to the dialog, so it takes input while the dialog runs.
            help::HelpViewer* viewer = viewerOf(dialog);
            page = viewer ? viewer->page().toString().toStdString() : "no help window";
            if (viewer && !viewer->isVisible()) page += " (hidden)";
            // done(), not reject(): a default declaration's dialog refuses Cancel.
            dialog->done(QDialog::Rejected);
        });
        poll.start();
        window->openProperties(object);
        return page;
    }
};

TEST_F(UserGuideWindow, TheHelpMenuOpensTheGuideAtEachCommandsPage) {
    QMenu* help = nullptr;
    for (QAction* a : window->menuBar()->actions())
        if (a->text() == "&Help") help = a->menu();
    ASSERT_NE(help, nullptr);
    std::vector<int> listed;
    for (QAction* a : help->actions())
        if (!a->isSeparator()) listed.push_back(a->data().toInt());
    EXPECT_EQ(listed, (std::vector<int>{command::kHelpContents, command::kHelpGettingStarted,
                                        command::kHelpShortcuts, command::kAbout}));

    const struct {
        int command;
        const char* page;
    } cases[] = {
        {command::kHelpGettingStarted, "getting-started.html"},
        {command::kHelpShortcuts, "shortcuts.html"},
        {command::kHelpContents, "index.html"},
    };
    for (const auto& c : cases) {
        window->action(c.command)->trigger();
        help::HelpViewer* viewer = viewerOf(window);
        ASSERT_NE(viewer, nullptr) << c.page;
        EXPECT_TRUE(viewer->isVisible()) << c.page;
        EXPECT_EQ(viewer->page(), guide::pageUrl(c.page));
        // The page is shown, not an empty document.
        EXPECT_FALSE(viewer->browser()->toPlainText().trimmed().isEmpty()) << c.page;
    }
    // One help window serves every request of a window.
    EXPECT_EQ(window->findChildren<help::HelpViewer*>().size(), 1);
    EXPECT_EQ(window->action(command::kHelpContents)->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(UserGuideWindow, F1InADialogOpensThatDialogsPage) {
    ASSERT_TRUE(window->loadApplication(QString::fromStdString(kStock)));
    const struct {
        NodeType type;
        const char* page;
    } cases[] = {
        {NodeType::Input, "qrc:/guide/input.html"},   {NodeType::Menu, "qrc:/guide/menu.html"},
        {NodeType::Output, "qrc:/guide/output.html"}, {NodeType::Math, "qrc:/guide/math.html"},
        {NodeType::Verify, "qrc:/guide/verify.html"},
    };
    for (const auto& c : cases) {
        CNodeBase* n = node(c.type);
        ASSERT_NE(n, nullptr) << c.page;
        EXPECT_EQ(pageAfterF1(n), c.page);
    }
    CDocContext& doc = *window->application();
    EXPECT_EQ(pageAfterF1(doc.fields().begin()->second.get()),
              "qrc:/guide/declarations.html#fields");
    EXPECT_EQ(pageAfterF1(doc.templates().begin()->second.get()),
              "qrc:/guide/declarations.html#templates");
}

TEST_F(UserGuideWindow, TheHelpButtonOfCustomizeApplicationOpensItsPage) {
    std::string page = "no help window";
    manager->dialogDriver = [&](QDialog& d) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == "&Help") b->click();
        if (help::HelpViewer* viewer = viewerOf(&d)) page = viewer->page().toString().toStdString();
        d.reject();
    };
    window->action(command::kCustomizeApplication)->trigger();
    EXPECT_EQ(page, "qrc:/guide/settings.html#customize-application");
}

TEST_F(UserGuideWindow, TheShortcutPageListsWhatTheWindowBinds) {
    // What the window binds, by the command's plain text.
    std::map<std::string, std::string> bound;
    for (const editor::CommandInfo& info : editor::commandTable()) {
        QAction* a = window->action(info.id);
        if (!a) continue;
        QStringList keys;
        for (const QKeySequence& key : a->shortcuts())
            if (!key.isEmpty()) keys << key.toString(QKeySequence::NativeText).toHtmlEscaped();
        if (!keys.isEmpty()) bound[std::string(info.plainText)] = keys.join(", ").toStdString();
    }
    ASSERT_FALSE(bound.empty());
    std::map<std::string, std::string> listed;
    const QRegularExpression row("<tr><td>([^<]*)</td><td>([^<]*)</td></tr>");
    for (const auto& match : row.globalMatch(guide::shortcutsPageHtml()))
        listed[match.captured(1).toStdString()] = match.captured(2).toStdString();
    EXPECT_EQ(listed, bound);

    // The help window shows the generated page like a written one.
    window->action(command::kHelpShortcuts)->trigger();
    help::HelpViewer* viewer = viewerOf(window);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->browser()->toPlainText().contains("Ctrl+Alt+D"));
}

}  // namespace
}  // namespace tarvo::ui
