// CustomizeApplicationDialog: "Customize Application" — the terminal model,
// the languages of prompts and of other text, the canvas font and the node
// sizes of the open application (or of new applications when none is open).
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "tarvo/shell/customize_application.h"
#include "user_dialogs.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tarvo::ui {

class CustomizeApplicationDialog : public QDialog {
    Q_OBJECT
  public:
    /// Picks a font starting from `current`; none when cancelled.
    using FontChooser = std::function<std::optional<QFont>(const QFont& current)>;

    /// `hasApplication`: the values are an open application's, so OK checks
    /// the sizes before it stores anything, and asks before a larger prompt
    /// font cuts the rows its prompts already have.
    CustomizeApplicationDialog(const shell::CustomizeValues& values, bool hasApplication,
                               UserDialogs& dialogs, QWidget* parent = nullptr);

    /// The values as the fields hold them.
    shell::CustomizeValues values() const;
    /// After OK: whether the values are to be the defaults for new applications too.
    bool applyToNewApplications() const { return applyToNew_; }

    void setFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }

    QComboBox* modelList() const { return model_; }
    QComboBox* promptList() const { return prompt_; }
    QComboBox* otherList() const { return other_; }
    QLineEdit* fontField() const { return font_; }
    QPushButton* selectFontButton() const { return selectFont_; }
    QLineEdit* sizeField(bool function, bool width) const;
    QPushButton* okButton() const { return ok_; }

  signals:
    /// The Help button: the window shows the dialog's page of the guide.
    void helpRequested();

  public slots:
    void accept() override;

  private:
    void selectFont();

    UserDialogs& dialogs_;
    bool hasApplication_;
    /// The prompt language the dialog opened with.
    std::string initialPrompt_;
    bool applyToNew_ = false;
    int fontSize_;
    FontChooser chooseFont_;
    QComboBox* model_;
    QComboBox* prompt_;
    QComboBox* other_;
    QLineEdit* font_;
    QPushButton* selectFont_;
    QLineEdit* functionWidth_;
    QLineEdit* functionHeight_;
    QLineEdit* operationWidth_;
    QLineEdit* operationHeight_;
    QPushButton* ok_;
};

}  // namespace tarvo::ui
