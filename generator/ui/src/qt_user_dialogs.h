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

    void showMessage(int messageId, int titleId, std::string_view detail) override;
    script::Answer askYesNo(int messageId, int titleId) override;
    std::optional<std::string> chooseScriptFile(bool forSaving,
                                                std::string_view suggested) override;
    Choice askYesNoCancel(int messageId, int titleId) override;
    Choice askText(const QString& caption, const QString& text) override;
    void showText(const QString& caption, const QString& text, BoxIcon icon) override;
    Choice showDetails(int titleId, int messageId, const QString& details, DetailsButtons buttons,
                       DetailsIcon icon) override;
    std::optional<QString> chooseExportFile(const QString& suggested) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace tarvo::ui
