// The dialogs' prompt font, as the language component names it.
#pragma once

#include "dialog_environment.h"

namespace tarvo::langinfo {
class VernelLoader;
}

namespace tarvo::ui {

/// A lookup that asks `loader` for the font of a prompt language code (the
/// loader lower-cases it and asks for it as a locale code). Empty when the
/// component cannot be had; the loader has then shown its "DLL Error" once.
/// The loader must outlive the lookup.
PromptFontLookup vernelPromptFont(langinfo::VernelLoader& loader);

}  // namespace tarvo::ui
