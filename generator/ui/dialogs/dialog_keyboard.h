// DialogKeyboard: what every dialog of the generator does for the keyboard.
// When the dialog first shows, the focus is on its first field (a line
// edit's text selected, so typing replaces it), the button row comes last
// in the Tab order, and every tab without a mnemonic gets one that no other
// control of the dialog uses. Ctrl+Tab and Ctrl+Shift+Tab turn the pages of
// the tab widget, from any field of the dialog.
#pragma once

#include <QChar>
#include <QObject>

class QDialog;
class QString;
class QTabWidget;
class QWidget;

namespace tarvo::ui {

/// The access key of a control's or menu entry's text ("Nex&t" -> 't',
/// lower case; "&&" is a plain ampersand), or a null QChar.
QChar mnemonicOf(const QString& text);

class DialogKeyboard : public QObject {
    Q_OBJECT
  public:
    /// Installs itself on `dialog` and lives as long as it does.
    static void install(QDialog& dialog);

    /// The dialog's first field: the first enabled, visible control in Tab
    /// order that takes typing or a choice (not a button, not a tab bar);
    /// else its first button, else the first button of its button row.
    static QWidget* firstField(QDialog& dialog);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit DialogKeyboard(QDialog& dialog);
    void firstShown();
    /// The tab widget Ctrl+Tab turns: the one holding the focus, else the
    /// dialog's outermost one.
    QTabWidget* tabsToTurn() const;

    QDialog& dialog_;
    bool shown_ = false;
};

}  // namespace tarvo::ui
