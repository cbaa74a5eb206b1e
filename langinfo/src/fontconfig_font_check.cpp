// The desktop's font check through fontconfig.
#include "tarvo/langinfo/fontconfig_font_check.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace tarvo::langinfo {

// Maps a font character-set code to the fontconfig language tag that checkDisplay-ability is
// judged by. Codes 129 and 130 both give "ko", so either Korean set is checked against the same
// coverage. Any code not listed gives an empty view, which canCreateFont answers with true.
std::string_view FontconfigFontCheck::languageTagOf(int charSet) {
    switch (charSet) {
        case 128:
            return "ja";  // Shift-JIS
        case 129:
            return "ko";  // Hangul (Wansung)
        case 130:
            return "ko";  // Johab
        case 134:
            return "zh-cn";  // GB2312
        case 136:
            return "zh-tw";  // Big5
        case 222:
            return "th";  // Thai
        default:
            return {};
    }
}

// An empty tag answers true without touching fontconfig. Otherwise the answer is whether
// FcFontList finds at least one font whose language set contains the tag. A failed configuration
// load, or any failed creation or add, answers false.
bool FontconfigFontCheck::canCreateFont(const LanguageEntry& entry) {
    std::string_view tag = languageTagOf(entry.charSet);
    if (tag.empty()) return true;

    // A private configuration, destroyed again, leaves nothing behind in the
    // process between checks (and keeps leak checkers quiet).
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return false;

    bool found = false;
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* langs = FcLangSetCreate();
    // Only the family is requested, since nothing but the number of matching fonts is read.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    const std::string tagText(tag);
    if (pattern != nullptr && langs != nullptr && objects != nullptr &&
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(tagText.c_str())) &&
        FcPatternAddLangSet(pattern, FC_LANG, langs)) {
        FcFontSet* fonts = FcFontList(config, pattern, objects);
        if (fonts != nullptr) {
            found = fonts->nfont > 0;
            FcFontSetDestroy(fonts);
        }
    }
    // Each object is destroyed only if it was created, whether or not the listing ran. The
    // configuration goes last because the font list was made from it.
    if (objects != nullptr) FcObjectSetDestroy(objects);
    if (langs != nullptr) FcLangSetDestroy(langs);
    if (pattern != nullptr) FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

}  // namespace tarvo::langinfo
