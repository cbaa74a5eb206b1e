/*
 * HelpBrowser keeps pages made in memory in a hash keyed by URL without its fragment, and answers
 * HTML loads from that hash before falling back to QTextBrowser's own loading from files and
 * resources. HelpViewer puts one such browser under a toolbar of Back, Forward and Contents
 * buttons. The browser's history signals switch the Back and Forward buttons on and off. showPage
 * sets the browser's source, and that source change is what ends up calling loadResource. Adding a
 * generated page only stores its HTML, so a page already on screen is not reloaded by it.
 */
#include "tarvo/help/help_viewer.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvo::help {

namespace {

// Both storing and looking up go through this, so "table.html#row3" and "table.html" find the same
// generated page while the browser still scrolls to the fragment.
QUrl withoutFragment(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment);
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Links to other pages stay in the viewer; only web addresses leave it.
    setOpenExternalLinks(true);
}

// Adding a page under a URL that already has one replaces its HTML.
void HelpBrowser::addGeneratedPage(const QUrl& url, const QString& html) {
    generated_.insert(withoutFragment(url), html);
}

bool HelpBrowser::isGeneratedPage(const QUrl& url) const {
    return generated_.contains(withoutFragment(url));
}

// Only HtmlResource loads are answered from the hash, so images and style sheets named by a
// generated page still load the usual way.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::HtmlResource) {
        auto it = generated_.constFind(withoutFragment(name));
        if (it != generated_.constEnd()) return *it;
    }
    return QTextBrowser::loadResource(type, name);
}

HelpViewer::HelpViewer(const QString& title, const QUrl& home, QWidget* parent)
    : QDialog(parent), browser_(new HelpBrowser(this)), home_(home) {
    setWindowTitle(title);
    // A help window stays beside the work it explains: resizable, with the
    // window manager's maximize button.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    // Each button is parented to the dialog, which deletes it; the tooltip drops the '&' mnemonic
    // marker, so "&Back" shows as "Back".
    auto button = [this](QStyle::StandardPixmap icon, const QString& text) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setText(text);
        b->setToolTip(QString(text).remove('&'));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return b;
    };
    QToolButton* back = button(QStyle::SP_ArrowBack, "&Back");
    QToolButton* forward = button(QStyle::SP_ArrowForward, "&Forward");
    QToolButton* contents = button(QStyle::SP_DirHomeIcon, "&Contents");
    // They start disabled and follow the browser's backwardAvailable and forwardAvailable signals
    // connected below.
    back->setEnabled(false);
    forward->setEnabled(false);
    // An invalid home (such as a default QUrl) hides Contents, since there is no page for it to
    // return to.
    contents->setVisible(home_.isValid());
    connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    // This goes through showPage rather than setSource, so Contents also raises the window.
    connect(contents, &QToolButton::clicked, this, [this] { showPage(home_); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addWidget(contents);
    // The stretch keeps the buttons packed at the left edge.
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_);
    resize(760, 560);
}

// Needed when showPage is called for a window that is already open.
void HelpViewer::showPage(const QUrl& page) {
    browser_->setSource(page);
    // Raised for a second request while the window is open behind others.
    raise();
    activateWindow();
}

QUrl HelpViewer::page() const {
    return browser_->source();
}

}  // namespace tarvo::help
