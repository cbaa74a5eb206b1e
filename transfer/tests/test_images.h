// Builders for small synthetic application and OS images in the compiler's format.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tarvo/common/hex_record.h"

namespace tarvo::xfer::testing {

// Every generated line ends in CR LF; the session tests show an image with carriage-return-only
// line ends refused.
inline std::string line(const std::string& record) {
    return record + "\r\n";
}

// Defaults give a VK7100 image of three nodes with the built-in code and no font. fontRecords is
// used only when font is set.
struct ImageSpec {
    std::string model = "VK7100";  // "VK7100", "VK61" or "VK81"
    std::uint16_t nodes = 3;
    std::vector<std::uint8_t> code;  // bytes from 0x8000 upward
    bool font = false;
    int fontRecords = 2;
};

// Data records of at most 32 bytes from `address` on, as the compiler writes them.
inline std::string dataRecords(std::uint16_t address, const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Splits the bytes into 32-byte records with rising addresses. For example, 40 bytes from
    // 0x8000 give one record of 32 at 0x8000 and one of 8 at 0x8020. Addresses are cut to 16 bits.
    for (std::size_t i = 0; i < bytes.size(); i += 32) {
        std::vector<std::uint8_t> chunk(bytes.begin() + long(i),
                                        bytes.begin() + long(std::min(bytes.size(), i + 32)));
        out += line(formatHexRecord(std::uint16_t(address + i), 0x00, chunk));
    }
    return out;
}

// Lines always come in the same order: a fixed first record, a type 01 record holding the node
// count high byte first, a further type 01 record only for VK61 and VK81, a segment record, the
// code, an optional font, and the end record.
inline std::string makeImage(const ImageSpec& layout) {
    std::string out;
    out += line(":0400000100000000FB");
    out += line(
        formatHexRecord(0, 0x01, {std::uint8_t(layout.nodes >> 8), std::uint8_t(layout.nodes)}));
    if (layout.model == "VK61") out += line(":04000001564B3631F3");
    if (layout.model == "VK81") out += line(":04000001564B3831F1");
    out += line(":020000023000CC");
    std::vector<std::uint8_t> code = layout.code;
    // The default code is 10 bytes, so it fits in one data record at 0x8000.
    if (code.empty()) code = {0x4F, 0x01, 0x00, 0x01, 0x70, 0x01, 0x70, 0x01, 0x14, 0x00};
    out += dataRecords(0x8000, code);
    if (layout.font) {
        // The font marker sits straight after the code, and its 24-byte glyph records follow the
        // 10 marker bytes. With the default code the marker is at 0x800A and the glyphs are at
        // 0x8014, 0x802C and so on, each filled with 0x10 plus its index.
        std::uint16_t at = std::uint16_t(0x8000 + code.size());
        // marker record: "QOR_FONT" with swapped words, zero, and one more word
        out += line(formatHexRecord(at, 0x00,
                                    {0x4F, 0x51, 0x5F, 0x52, 0x4F, 0x46, 0x54, 0x4E, 0x00, 0x00}));
        at = std::uint16_t(at + 10);
        for (int r = 0; r < layout.fontRecords; ++r) {
            std::vector<std::uint8_t> glyph(24, std::uint8_t(0x10 + r));
            out += line(formatHexRecord(at, 0x00, glyph));
            at = std::uint16_t(at + 24);
        }
    }
    out += line(":00000001FF");
    return out;
}

// An OS image whose second record carries the version like the terminal's record.
inline std::string makeOsImage(int version, char typeLetter = 'C') {
    // The type 01 record reads 'V', the letter, then the version as d.dd. For example, 120 with
    // 'C' gives "VC1.20". Two segment groups of data follow (4 bytes, then 2), then a type 03
    // record and the end record.
    std::string out;
    out += line(":0400000100000000FB");
    std::vector<std::uint8_t> ver = {'V',
                                     std::uint8_t(typeLetter),
                                     std::uint8_t('0' + version / 100),
                                     '.',
                                     std::uint8_t('0' + version / 10 % 10),
                                     std::uint8_t('0' + version % 10)};
    out += line(formatHexRecord(0, 0x01, ver));
    out += line(":020000020000FC");
    out += dataRecords(0x8000, {1, 2, 3, 4});
    out += line(":020000021000EC");
    out += dataRecords(0x8000, {5, 6});
    out += line(":0400000300001000E9");
    out += line(":00000001FF");
    return out;
}

}  // namespace tarvo::xfer::testing

namespace tarvo::xfer::testing {
// Positional shorthand for makeImage. An empty code vector still means the default program.
inline std::string makeImageOf(const std::string& model, bool font = false, int fontRecords = 2,
                               std::uint16_t nodes = 3, std::vector<std::uint8_t> code = {}) {
    ImageSpec layout;
    layout.model = model;
    layout.font = font;
    layout.fontRecords = fontRecords;
    layout.nodes = nodes;
    layout.code = std::move(code);
    return makeImage(layout);
}
}  // namespace tarvo::xfer::testing
