// Refusal: what a dialog's OK check answers when the change may not be made.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "tarvo/common/diagnostic.h"

class QWidget;

namespace tarvo {
struct EditResult;
}

namespace tarvo::ui {

struct Refusal {
    /// Id of the message in the generator's table; none for a formatted text
    /// without an id (the echo position check).
    MessageId messageId{};
    /// The words that fill the message's placeholders.
    std::vector<std::string> args;
    /// The text to show.
    QString text;
    /// The control the user has to correct; focused after the message.
    QWidget* field = nullptr;

    bool refused() const { return !text.isEmpty(); }

    /// The message `id` of the generator's table, naming `field`.
    static Refusal message(MessageId id, QWidget* field);
    /// The refusal the editing API answered, naming `field`.
    static Refusal fromEdit(const EditResult& result, QWidget* field);
    /// A text without an id, naming `field`.
    static Refusal formatted(QString text, QWidget* field);

    /// The message box that tells of it, under `title`. A dialog's boxes
    /// show the warning icon whatever their title.
    Diagnostic diagnostic(TitleId title) const;
};

/// The dialog may go on: nothing refused.
inline Refusal noRefusal() {
    return {};
}

}  // namespace tarvo::ui
