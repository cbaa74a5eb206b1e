// UserDialogs: every message box, question and file dialog of the generator's
// windows, behind one interface so that tests answer them from a script. The
// messages and questions arrive as diagnostics; the file dialogs stand beside
// them.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "tarvo/script/prompter.h"

namespace tarvo::ui {

/// Button styles of the message dialog with details.
enum class DetailsButtons { OkCancel = 0, YesNo = 4, OkOnly = 100 };
/// Icon styles of the message dialog with details.
enum class DetailsIcon { Question = 32, Warning = 48 };

class UserDialogs : public script::Prompter {
  public:
    /// Where to export the current view; `filter` lists the formats.
    virtual std::optional<QString> chooseExportFile(const QString& suggested) = 0;
};

}  // namespace tarvo::ui
