// MessageDialog: a message with a details text that stays hidden until the
// user asks for it ("Show Details" / "Hide Details").
#pragma once

#include <QDialog>

#include "user_dialogs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tarvo::ui {

class MessageDialog : public QDialog {
    Q_OBJECT
  public:
    /// `title` and `message` of at most kMaxTitleLength and kMaxMessageLength
    /// characters; longer ones, or empty ones (a string that could not be
    /// loaded), give the fallback texts "Error" and "Unknown Error".
    MessageDialog(const QString& title, const QString& message, const QString& details,
                  DetailsButtons buttons, DetailsIcon icon, QWidget* parent = nullptr);

    bool detailsShown() const;
    QPushButton* detailsButton() const { return detailsButton_; }
    QPushButton* acceptButton() const { return acceptButton_; }
    QPushButton* rejectButton() const { return rejectButton_; }
    QString messageText() const;
    QString detailsText() const;

  private:
    void toggleDetails();

    QPlainTextEdit* details_;
    QPushButton* detailsButton_;
    QPushButton* acceptButton_;
    QPushButton* rejectButton_;
    QLabel* message_;
};

}  // namespace tarvo::ui
