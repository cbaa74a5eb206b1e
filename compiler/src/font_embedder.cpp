// Font block: code-page conversion with iconv and glyph lookup in the .bmf files.
#include "font_embedder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <vector>

#include "display_character_users.h"

namespace tarvo::compiler {
namespace {

// Converts one UTF-16 code value to its bytes in the code page (one or two).
std::optional<std::vector<uint8_t>> toCodePage(uint16_t codeValue, int codePage) {
    // Opens a fresh converter on each call and closes it before returning. Any code page other
    // than 936 is treated as 950.
    iconv_t cd = iconv_open(codePage == 936 ? "CP936" : "CP950", "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // Builds the UTF-16LE input low byte first, e.g. 0x4E2D becomes {0x2D, 0x4E}.
    char in[2] = {static_cast<char>(codeValue & 0xFF), static_cast<char>(codeValue >> 8)};
    char out[4];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 2, outLeft = sizeof out;
    size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    size_t produced = sizeof out - outLeft;
    // Rejects conversion errors, unconsumed input and empty results. It also rejects results
    // longer than two bytes, so callers only ever see one or two bytes.
    if (done == static_cast<size_t>(-1) || inLeft != 0 || produced == 0 || produced > 2)
        return std::nullopt;
    return std::vector<uint8_t>(reinterpret_cast<uint8_t*>(out),
                                reinterpret_cast<uint8_t*>(out) + produced);
}

// The code value of a character set entry: four hexadecimal digits.
std::optional<uint16_t> codeValueOf(const std::string& entry) {
    char* end = nullptr;
    // The result counts only when exactly four characters were consumed: "4E2D" gives 0x4E2D,
    // while "4E2G" or "4E2" give nothing.
    const unsigned long code = std::strtoul(entry.c_str(), &end, 16);
    if (entry.size() != 4 || end != entry.c_str() + 4 || code > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(code);
}

// The UTF-8 form of a code value outside the surrogate range.
std::string utf8Of(uint16_t codeValue) {
    std::string text;
    // Builds the standard UTF-8 encoding, e.g. 0x4E2D gives E4 B8 AD. Surrogate values fall
    // through every branch and return an empty string.
    if (codeValue < 0x80) {
        text += static_cast<char>(codeValue);
    } else if (codeValue < 0x800) {
        text += static_cast<char>(0xC0 | (codeValue >> 6));
        text += static_cast<char>(0x80 | (codeValue & 0x3F));
    } else if (codeValue < 0xD800 || codeValue > 0xDFFF) {
        text += static_cast<char>(0xE0 | (codeValue >> 12));
        text += static_cast<char>(0x80 | ((codeValue >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codeValue & 0x3F));
    }
    return text;
}

// What a failed glyph lookup says about entry `index` of the character set:
// the character with its code value (and its code-page bytes, when it has
// some) and the first display row that shows it.
std::string missingCharacterDetail(const std::string& entry, int index, int codePage,
                                   const ProgramDef* program) {
    const std::optional<uint16_t> code = codeValueOf(entry);
    // An entry that is not four hex digits is quoted raw with its 1-based position among the
    // Charset entries.
    if (!code)
        return "\"" + entry + "\" (entry " + std::to_string(index + 1) + " of the Charset lines)";
    const uint16_t codeValue = *code;
    char number[64];
    std::snprintf(number, sizeof number, "U+%04X", codeValue);
    std::string codes = number;
    if (auto bytes = toCodePage(codeValue, codePage)) {
        codes += ", code page " + std::to_string(codePage) + " bytes";
        for (uint8_t byte : *bytes) {
            std::snprintf(number, sizeof number, " %02X", byte);
            codes += number;
        }
    } else {
        codes += ", not in code page " + std::to_string(codePage);
    }
    const std::string glyph = utf8Of(codeValue);
    // A surrogate code value has no UTF-8 glyph, so only the code text is shown.
    std::string detail = glyph.empty() ? codes : glyph + " (" + codes + ")";
    if (program) {
        // Passes index + 1 because display rows hold 1-based positions in the character set.
        const DisplayCharacterUse use = firstUseOfCharacter(*program, index + 1);
        if (!use.nodeName.empty())
            detail += " in row " + std::to_string(use.row) + " of node \"" +
                      std::string(use.nodeName) + "\"";
    }
    return detail;
}

}  // namespace

std::optional<long> glyphIndexOf(uint16_t codeValue, int codePage) {
    auto bytes = toCodePage(codeValue, codePage);
    if (!bytes) return std::nullopt;
    if (bytes->size() == 1) {
        int c = (*bytes)[0];
        // Single bytes 0x20 to 0x80 map to glyphs 0 to 96, e.g. 'A' (0x41) gives 33.
        if (c >= 0x20 && c <= 0x80) return c - 0x20;
        return std::nullopt;
    }
    int lead = (*bytes)[0], trail = (*bytes)[1];
    if (codePage == 936) {
        if (lead < 0x81 || lead > 0xFE) return std::nullopt;
        // Code page 936 double-byte glyphs start at 95, with 190 per lead byte: 63 trails in 0x40
        // to 0x7E and 127 in 0x80 to 0xFE. Subtracting 0x41 in the upper range skips 0x7F, so
        // trail 0x7E gives 62 and 0x80 gives 63.
        if (trail >= 0x40 && trail <= 0x7E) return 95 + 190L * (lead - 0x81) + (trail - 0x40);
        if (trail >= 0x80 && trail <= 0xFE) return 95 + 190L * (lead - 0x81) + (trail - 0x41);
        return std::nullopt;
    }
    // Code page 950 lead bytes 0xC7 and 0xC8 are refused. The 157-per-lead stride still counts
    // their slots, e.g. lead 0xA4 with trail 0x40 gives 95 + 471 = 566.
    if (lead < 0xA1 || lead > 0xF9 || lead == 0xC7 || lead == 0xC8) return std::nullopt;
    if (trail >= 0x40 && trail <= 0x7E) return 95 + 157L * (lead - 0xA1) + (trail - 0x40);
    // 157 = 63 low trails plus 94 trails in 0xA1 to 0xFE. Subtracting 0x62 makes 0xA1 continue at
    // 63.
    if (trail >= 0xA1 && trail <= 0xFE) return 95 + 157L * (lead - 0xA1) + (trail - 0x62);
    return std::nullopt;
}

bool embedFonts(const CompileSettings& settings, const std::string& fontDirectory,
                const ProgramDef* program, RecordWriter& writer, CompileMessages& messages,
                std::string& failure) {
    int language = settings.languageIndex;
    // Languages 0 and 1 embed nothing. Any language other than 2 or 3 is reported but still
    // returns success with no font block.
    if (language == 0 || language == 1) return true;
    if (language != 2 && language != 3) {
        messages.report(Msg::LanguageNotSupported);
        return true;
    }
    const int codePage = language == 2 ? 936 : 950;
    const std::vector<uint8_t> marker = {'Q', 'O', 'R', '_', 'F', 'O', 'N', 'T', 0, 0};
    // The marker is written before the glyph file is opened, so a missing file fails after the
    // marker is already out.
    writer.writeBlock(marker);

    // An empty font directory means the current directory.
    std::string path =
        (fontDirectory.empty() ? std::string(".") : fontDirectory) + "/" + glyphFileName(codePage);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        messages.report(Msg::GlyphFileMissing);
        failure = messageText(Msg::GlyphFileMissing);
        return false;
    }
    for (int i = 0; i < settings.characterCount; ++i) {
        // Each entry is four hex digits plus a separator, so entry i starts at offset 5*i;
        // addCharset keeps that stride across lines.
        std::string entry = settings.characterSet.substr(5 * static_cast<size_t>(i), 4);
        std::optional<long> index;
        if (std::optional<uint16_t> code = codeValueOf(entry))
            index = glyphIndexOf(*code, codePage);
        std::vector<uint8_t> glyph(kGlyphBytes);
        bool found = false;
        if (index) {
            // Clearing is needed because an earlier short read leaves the stream failed, and the
            // seek would then do nothing.
            file.clear();
            file.seekg(static_cast<std::streamoff>(*index) * kGlyphBytes);
            file.read(reinterpret_cast<char*>(glyph.data()), kGlyphBytes);
            // A glyph index past the end of the file gives a short read and counts as not found.
            found = file.gcount() == kGlyphBytes;
        }
        if (!found) {
            // The first missing character stops embedding. Glyph blocks already written stay in
            // the output.
            const std::string detail = missingCharacterDetail(entry, i, codePage, program);
            messages.report(Msg::CharacterNotFound, {detail});
            failure = messageText(Msg::CharacterNotFound, {detail});
            return false;
        }
        writer.writeBlock(glyph);
    }
    return true;
}

}  // namespace tarvo::compiler
