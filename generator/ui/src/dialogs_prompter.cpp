// The editor's messages as message boxes.
#include "dialogs_prompter.h"

#include "qt_text.h"

namespace tarvo::ui {

// Calls dialogs_() for each message, so the dialogs in place at that moment are used; no extra
// arguments are passed.
void DialogsPrompter::showMessage(int messageId, int titleId) {
    dialogs_().showMessage(messageId, titleId, {});
}

void DialogsPrompter::showText(std::string_view text, std::string_view title) {
    dialogs_().showText(fromView(title), fromView(text), BoxIcon::Warning);
}

// Only a Yes answer returns true; No or any other way of closing gives false.
bool DialogsPrompter::askYesNoWithDetails(int messageId, int titleId, std::string_view details) {
    return dialogs_().showDetails(titleId, messageId, fromView(details), DetailsButtons::YesNo,
                                  DetailsIcon::Warning) == Choice::Yes;
}

// The answer is discarded, so OK and Cancel both just close the box.
void DialogsPrompter::showWithDetails(int messageId, int titleId, std::string_view details) {
    dialogs_().showDetails(titleId, messageId, fromView(details), DetailsButtons::OkCancel,
                           DetailsIcon::Warning);
}

}  // namespace tarvo::ui
