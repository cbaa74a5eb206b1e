// EditResult: what an editing operation answers: applied, or the message of a refusal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tarvo/common/diagnostic.h"

namespace tarvo {

/// The field of a property dialog that a refusal is about, so the dialog can
/// focus it.
enum class EditField : std::uint8_t {
    None,
    Name,
    Description,
    Link,
    Text,  // a display row, a literal, a search or replacement text
    Delimiter,
    Fields,  // a template's field list
    Row,
    Column,
    EchoPosition,
    ClearCount,
    Source,
    Destination,
    Operations,  // an Output node's operation list
};

struct EditResult {
    /// None when the change was made without a message; otherwise the id of the
    /// message the caller shows (generator message table).
    MessageId messageId{};
    /// Title of that message.
    TitleId titleId{};
    EditField field = EditField::None;
    /// Further messages of the same answer (a paste that refused both its
    /// frames and its subroutines), shown after the first.
    std::vector<MessageId> moreMessageIds;
    /// Texts for the message's placeholders, in order.
    std::vector<std::string> args;
    /// Whether the change was made. A change can be made and still carry a
    /// message (330: not every display character could be kept; a paste
    /// whose frames were refused).
    bool applied = true;
    /// Whether the application changed: false when the edit asked for what
    /// was there already (nothing to undo).
    bool changed = true;

    bool ok() const { return messageId == MessageId{} && applied; }

    static EditResult done() { return {}; }
    /// Done, and nothing changed: the application held it already.
    static EditResult unchanged() {
        EditResult result;
        result.changed = false;
        return result;
    }
    /// A refusal: nothing changed.
    static EditResult refused(MessageId messageId, EditField field = EditField::None,
                              std::vector<std::string> args = {});
    /// Made, with a message to show.
    static EditResult madeWithMessage(MessageId messageId, TitleId titleId);

    /// The message boxes of this answer, in order: its message and each
    /// further one, under its title (the error title when it names none).
    /// Empty when the answer carries no message.
    std::vector<Diagnostic> diagnostics() const;
};

}  // namespace tarvo
