// What every property dialog works with: the application, where its messages
// go, and the font the prompt language asks for.
#pragma once

#include <QString>
#include <functional>
#include <string_view>

#include "tarvo/common/diagnostic_sink.h"

namespace tarvo {
class AppEditor;
class CDocContext;
}  // namespace tarvo

namespace tarvo::ui {

/// Face name of the font that the language component names for a prompt
/// language code ("Chs", "Cht"); empty when it names none or cannot be had.
using PromptFontLookup = std::function<QString(std::u16string_view languageCode)>;

/// Everything a dialog needs besides its node. Outlives the dialogs.
struct DialogEnvironment {
    /// The application, for reading: every change a dialog makes goes
    /// through the editing API.
    const CDocContext& doc;
    AppEditor& editor;
    DiagnosticSink& messages;     // a window shows them, tests record them
    PromptFontLookup promptFont;  // may be empty: the edit lines keep the dialog's font
};

}  // namespace tarvo::ui
