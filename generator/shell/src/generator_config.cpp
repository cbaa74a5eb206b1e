// The canvas settings and the language code checks of the generator settings.
#include "tarvo/shell/generator_config.h"

namespace tarvo::shell {

editor::DisplaySettings displaySettings(const GeneratorConfig& config) {
    editor::DisplaySettings s;
    s.showGrid = config.showGrid;
    s.snapToGrid = config.snapToGrid;
    s.appearances = config.appearances;
    return s;
}

bool isPromptLanguageCode(const std::string& code) {
    return code == "Wst12" || code == "Wst8" || code == "Chs" || code == "Cht";
}

bool isSystemFontCode(const std::string& code) {
    return code == "Wst12" || code == "Wst8";
}

}  // namespace tarvo::shell
