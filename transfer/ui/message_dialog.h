// MessageDialog: the transfer window's message box: an icon, the text and OK.
// Unlike QMessageBox it never wraps a text that has line breaks of its own
// (QMessageBox wraps every long text at a width of its choosing, which put
// "hexfile." of the usage text alone on a line), and it is as wide as its title.
#pragma once
#include <QDialog>

class QLabel;

namespace tarvo::xfer {

class MessageDialog : public QDialog {
  public:
    /// `error` chooses the warning icon, otherwise the information icon.
    MessageDialog(const QString& caption, const QString& text, bool error,
                  QWidget* parent = nullptr);
    QLabel* textLabel() const { return text_; }

  private:
    QLabel* text_;
};

}  // namespace tarvo::xfer
