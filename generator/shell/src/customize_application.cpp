// Customize Application: values, checks and stores.
#include "tarvo/shell/customize_application.h"

#include "tarvo/model/node_key.h"

namespace tarvo::shell {

namespace {

// Decodes UTF-8 into UTF-16. Each byte that does not start a well-formed sequence becomes one '?'.
std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the count of continuation bytes: 0xxxxxxx gives 0, 110xxxxx gives 1,
        // 1110xxxx gives 2 and 11110xxx gives 3. A stray continuation byte or a byte of 0xF8 and
        // above gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A lead byte whose continuation bytes would run past the end also becomes '?'. For
        // example, "é" (C3 A9) at i=0 needs index 1 < 2 and decodes, but a lone C3 at the end does
        // not.
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            out += u'?';  // a broken sequence
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F for one continuation byte, 0x0F for
        // two, 0x07 for three. For C3 A9, c starts as 0x03 and becomes (0x03<<6)|0x29 = 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cont & 0x3F);
        }
        // After a bad continuation byte only the lead byte is used up, so the next byte is read
        // afresh.
        i += ok ? extra + 1 : 1;
        if (!ok) {
            out += u'?';
        } else if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace

int languageIndex(std::string_view code) {
    for (size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (kLanguageCodes[i] == code) return static_cast<int>(i);
    return -1;
}

CustomizeValues customizeValuesOf(const AppSettings& settings) {
    CustomizeValues v;
    // A model beyond the model table shows as the first model.
    v.model = settings.model < kModelCount ? settings.model : 0;
    v.promptLanguage = narrowLatin1(settings.promptLanguage);
    v.otherLanguage = narrowLatin1(settings.otherLanguage);
    v.fontName = toUtf8(settings.fontFace);
    v.fontSize = settings.fontSize;
    v.functionWidth = settings.frameWidth;
    v.functionHeight = settings.frameHeight;
    v.operationWidth = settings.nodeWidth;
    v.operationHeight = settings.nodeHeight;
    return v;
}

CustomizeValues customizeValuesOf(const GeneratorConfig& config) {
    CustomizeValues v;
    v.model = config.defaultModel;
    v.promptLanguage = config.defaultLanguage;
    v.otherLanguage = config.defaultSysFontSize;
    v.fontName = config.fontName;
    v.fontSize = config.fontSize;
    v.functionWidth = config.frameSizeX;
    v.functionHeight = config.frameSizeY;
    v.operationWidth = config.nodeSizeX;
    v.operationHeight = config.nodeSizeY;
    return v;
}

MessageId checkCustomizeValues(const CustomizeValues& values) {
    // Zero and negative values are both refused. The function sizes are checked first, so when
    // both pairs are bad the answer is 317.
    if (values.functionWidth <= 0 || values.functionHeight <= 0) return msg::kInvalidFunctionSize;
    if (values.operationWidth <= 0 || values.operationHeight <= 0)
        return msg::kInvalidOperationSize;
    return {};
}

void storeCustomizeValues(const CustomizeValues& values, AppSettings& settings) {
    // The model is narrowed to one byte.
    settings.model = static_cast<std::uint8_t>(values.model);
    settings.setPromptLanguage(widenLatin1(values.promptLanguage));
    settings.setOtherLanguage(widenLatin1(values.otherLanguage));
    settings.fontSize = values.fontSize;
    // The dialog's UTF-8 font name is stored as UTF-16.
    settings.setFontFace(fromUtf8(values.fontName));
    settings.frameWidth = values.functionWidth;
    settings.frameHeight = values.functionHeight;
    settings.nodeWidth = values.operationWidth;
    settings.nodeHeight = values.operationHeight;
}

void storeCustomizeValues(const CustomizeValues& values, GeneratorConfig& config) {
    config.defaultModel = values.model;
    config.defaultLanguage = values.promptLanguage;
    config.defaultSysFontSize = values.otherLanguage;
    config.fontSize = values.fontSize;
    config.fontName = values.fontName;
    config.frameSizeX = values.functionWidth;
    config.frameSizeY = values.functionHeight;
    config.nodeSizeX = values.operationWidth;
    config.nodeSizeY = values.operationHeight;
}

// A new application takes the dialog's defaults, plus the border and grid sizes, which the dialog
// does not show.
AppSettings newApplicationSettings(const GeneratorConfig& config) {
    AppSettings settings;
    storeCustomizeValues(customizeValuesOf(config), settings);
    settings.borderSize = config.borderSize;
    settings.gridWidth = config.gridSizeX;
    settings.gridHeight = config.gridSizeY;
    return settings;
}

}  // namespace tarvo::shell
