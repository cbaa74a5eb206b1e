// The dialogs' prompt font from the language component.
#include "vernel_prompt_font.h"

#include "tarvo/langinfo/loader/vernel_loader.h"
#include "tarvo/model/node_key.h"

namespace tarvo::ui {

PromptFontLookup vernelPromptFont(langinfo::VernelLoader& loader) {
    return [&loader](std::u16string_view code) {
        const auto info = loader.promptLanguage(narrowLatin1(code));
        return info ? QString::fromStdString(info->fontName) : QString();
    };
}

}  // namespace tarvo::ui
