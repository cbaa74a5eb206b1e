// UserDialogs: every message box, question and file dialog of the generator's
// windows, behind one interface so that tests answer them from a script.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "tarvo/script/prompter.h"
#include "tarvo/shell/download_command.h"

namespace tarvo::ui {

using shell::Choice;

/// The icon of a box whose text has no id.
enum class BoxIcon { Information, Warning, Error, Question };

/// Button styles of the message dialog with details.
enum class DetailsButtons { OkCancel = 0, YesNo = 4 };
/// Icon styles of the message dialog with details.
enum class DetailsIcon { Question = 32, Warning = 48 };

class UserDialogs : public script::Prompter {
  public:
    /// A message of the string table with Yes, No and Cancel (question icon).
    virtual Choice askYesNoCancel(int messageId, int titleId) = 0;
    /// A Yes/No/Cancel question whose text has no id.
    virtual Choice askText(const QString& caption, const QString& text) = 0;
    /// A box whose text has no id.
    virtual void showText(const QString& caption, const QString& text, BoxIcon icon) = 0;
    /// The message dialog with details (title and message from the string
    /// table, the details hidden until asked for). Answers Yes for OK or Yes.
    virtual Choice showDetails(int titleId, int messageId, const QString& details,
                               DetailsButtons buttons, DetailsIcon icon) = 0;
    /// Where to export the current view; `filter` lists the formats.
    virtual std::optional<QString> chooseExportFile(const QString& suggested) = 0;
};

/// The texts of a string-table message box: caption and text, with the
/// fallbacks for ids the table lacks.
QString titleText(int titleId);
QString messageText(int messageId, std::string_view detail = {});

}  // namespace tarvo::ui
