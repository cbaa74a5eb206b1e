// QtUserDialogs: the generator's questions and messages as Qt dialogs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "user_dialogs.h"

namespace tarvo::ui {

class QtUserDialogs : public UserDialogs {
  public:
    /// Dialogs are centred on `parent` (may be null).
    explicit QtUserDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    /// A message box with OK, or the message dialog when the diagnostic has
    /// details.
    void report(const Diagnostic& diagnostic) override;
    /// A question box, or the message dialog when the diagnostic has details.
    Answer ask(const Diagnostic& diagnostic, Buttons buttons) override;
    std::optional<std::string> chooseScriptFile(bool forSaving,
                                                std::string_view suggested) override;
    std::optional<QString> chooseExportFile(const QString& suggested) override;

  private:
    /// The message dialog with the details box; true when accepted.
    bool runDetailsDialog(const Diagnostic& diagnostic, DetailsButtons buttons);

    QPointer<QWidget> parent_;
};

}  // namespace tarvo::ui
