// PropertyDialog: the frame every property dialog shares — OK and Cancel, the
// check on OK that keeps the dialog open, shows the message and focuses the
// field it names.
#pragma once

#include <QDialog>
#include <string>

#include "dialog_environment.h"
#include "refusal.h"

class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;

namespace tarvo::ui {

class PropertyDialog : public QDialog {
    Q_OBJECT
  public:
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;
    /// Whether OK went through and changed the application.
    bool changed() const { return changed_; }
    /// The name of the object after OK (a created declaration's name).
    const std::u16string& resultName() const { return resultName_; }

    /// OK: runs the check; a refusal shows its message, focuses its field and
    /// keeps the dialog open.
    void accept() override;
    /// Cancel, Esc and the window's close button; refused while Cancel is greyed.
    void reject() override;

  protected:
    PropertyDialog(DialogEnvironment& env, const QString& title, QWidget* parent);

    /// The controls above the button row.
    QVBoxLayout* body() const { return body_; }
    /// Checks the form and, when nothing is refused, changes the application.
    virtual Refusal commit() = 0;
    /// Enter is OK wherever the focus is, except on a button that takes
    /// Enter itself; a nested dialog run from a button can leave the dialog
    /// without a default button.
    void keyPressEvent(QKeyEvent* event) override;
    /// A default declaration offers only OK.
    void setCancelAllowed(bool allowed);
    /// Shows a refusal as OK does (for checks made by buttons inside the form).
    void showRefusal(const Refusal& refusal);

    DialogEnvironment& env_;
    std::u16string resultName_;

  private:
    QVBoxLayout* body_;
    QDialogButtonBox* buttons_;
    bool changed_ = false;
    bool cancelAllowed_ = true;
};

}  // namespace tarvo::ui
