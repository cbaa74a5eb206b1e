// HelpViewer: the programs' own window for their HTML help, so no browser is
// needed. Pages come from files or Qt resources; a program can add pages it
// makes itself (a table drawn from its own data) under a URL of their own.
#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

class QToolButton;

namespace tarvo::help {

/// The page area: reads pages as QTextBrowser does, except the generated ones.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    /// `url` (without a fragment) shows `html` instead of a file's content.
    void addGeneratedPage(const QUrl& url, const QString& html);
    bool isGeneratedPage(const QUrl& url) const;

    QVariant loadResource(int type, const QUrl& name) override;

  private:
    QHash<QUrl, QString> generated_;
};

class HelpViewer : public QDialog {
    Q_OBJECT
  public:
    /// `home` is the page the Contents button goes back to.
    HelpViewer(const QString& title, const QUrl& home, QWidget* parent = nullptr);

    /// Shows `page`, which may carry a fragment naming a place in it.
    void showPage(const QUrl& page);
    /// The page shown, with its fragment.
    QUrl page() const;
    HelpBrowser* browser() const { return browser_; }

  private:
    HelpBrowser* browser_;
    QUrl home_;
};

}  // namespace tarvo::help
