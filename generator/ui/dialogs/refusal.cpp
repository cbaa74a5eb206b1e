// Refusal: the texts come from the generator's one string table.
#include "refusal.h"

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/edit_result.h"

namespace tarvo::ui {

Refusal Refusal::message(MessageId id, QWidget* field) {
    std::string_view text = generatorString(id);
    Refusal r;
    r.messageId = id;
    r.text = text.empty() ? QString::fromUtf8(kUnknownMessageText.data(),
                                              qsizetype(kUnknownMessageText.size()))
                          : QString::fromUtf8(text.data(), qsizetype(text.size()));
    r.field = field;
    return r;
}

Refusal Refusal::fromEdit(const EditResult& result, QWidget* field) {
    Refusal r;
    r.messageId = result.messageId;
    r.args = result.args;
    r.text = QString::fromStdString(formatGeneratorMessage(result.messageId, result.args));
    r.field = field;
    return r;
}

Refusal Refusal::formatted(QString text, QWidget* field) {
    Refusal r;
    r.text = std::move(text);
    r.field = field;
    return r;
}

Diagnostic Refusal::diagnostic(TitleId title) const {
    Diagnostic box = messageId == MessageId{}
                         ? plainDiagnostic(std::string(generatorTitleText(title)),
                                           text.toStdString(), Severity::Warning)
                         : tarvo::diagnostic(messageId, title, args);
    box.severity = Severity::Warning;
    return box;
}

}  // namespace tarvo::ui
