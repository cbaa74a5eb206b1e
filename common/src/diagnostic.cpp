// Diagnostics rendered from the generator's message table.
#include "tarvo/common/diagnostic.h"

#include <utility>

namespace tarvo {

// Builds a diagnostic that points into the generator's message table. The severity follows from
// the title alone: title::kError gives Severity::Error, and any other title gives
// Severity::Warning.
Diagnostic diagnostic(MessageId message, TitleId title, std::vector<std::string> args) {
    Diagnostic d;
    d.message = message;
    d.title = title;
    d.args = std::move(args);
    d.severity = title == title::kError ? Severity::Error : Severity::Warning;
    return d;
}

// A plain diagnostic carries its own caption and text in place of table ids. diagnosticTitle and
// diagnosticText hand these fields back whenever d.plain() holds.
Diagnostic plainDiagnostic(std::string caption, std::string text, Severity severity) {
    Diagnostic d;
    d.caption = std::move(caption);
    d.text = std::move(text);
    d.severity = severity;
    return d;
}

std::string diagnosticTitle(const Diagnostic& d) {
    if (d.plain()) return d.caption;
    // Title ids with no entry in the table come back as kUnknownErrorText through
    // generatorTitleText.
    return std::string(generatorTitleText(d.title));
}

std::string diagnosticText(const Diagnostic& d) {
    if (d.plain()) return d.text;
    return formatGeneratorMessage(d.message, d.args);
}

}  // namespace tarvo
