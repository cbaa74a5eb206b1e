// DialogsPrompter: the editor's messages and questions shown with a window's
// dialogs (a test's script when one is set).
#pragma once

#include <functional>

#include "tarvo/editor/editor_host.h"
#include "user_dialogs.h"

namespace tarvo::ui {

class DialogsPrompter : public editor::EditorPrompter {
  public:
    /// `dialogs` answers the dialogs to use at the moment of each question.
    explicit DialogsPrompter(std::function<UserDialogs&()> dialogs)
        : dialogs_(std::move(dialogs)) {}

    void showMessage(int messageId, int titleId) override;
    void showText(std::string_view text, std::string_view title) override;
    bool askYesNoWithDetails(int messageId, int titleId, std::string_view details) override;
    void showWithDetails(int messageId, int titleId, std::string_view details) override;

  private:
    std::function<UserDialogs&()> dialogs_;
};

}  // namespace tarvo::ui
