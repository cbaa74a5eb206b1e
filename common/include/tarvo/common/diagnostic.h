// Diagnostic: one message box of the generator as a value — the message and
// its title from the generator's table, the words that fill the message's
// placeholders, and the details the box can unfold. The cores report
// diagnostics to a DiagnosticSink; a window shows them, a test records them.
#pragma once

#include <string>
#include <vector>

#include "tarvo/common/generator_strings.h"

namespace tarvo {

/// The icon of a message box.
enum class Severity { Information, Warning, Error };

struct Diagnostic {
    MessageId message{};
    TitleId title{};
    /// Fill the message's placeholders in order; the rest follow a colon.
    std::vector<std::string> args;
    /// Shown in the box's details (none when empty).
    std::string details;
    Severity severity = Severity::Warning;
    /// A text that has no row in the table (the language component's
    /// reports, export and print failures) stands here with its caption;
    /// message and title are then unused.
    std::string text;
    std::string caption;

    /// True for a text without an id.
    bool plain() const { return message == MessageId{} && title == TitleId{}; }

    bool operator==(const Diagnostic&) const = default;
};

/// Message `message` under `title`. A box under the error title shows the
/// error icon, any other the warning icon.
Diagnostic diagnostic(MessageId message, TitleId title, std::vector<std::string> args = {});

/// A box whose text has no id in the table.
Diagnostic plainDiagnostic(std::string caption, std::string text, Severity severity);

/// The box's caption: the plain caption, or the title's text ("Unknown error"
/// for a title the table lacks).
std::string diagnosticTitle(const Diagnostic& diagnostic);

/// The box's text: the plain text, or the message's text ("Unknown message"
/// for a message the table lacks) with its placeholders filled.
std::string diagnosticText(const Diagnostic& diagnostic);

}  // namespace tarvo
