// Appends the glyphs of a Chinese application's character set after the end of code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "record_writer.h"
#include "tarvo/compiler/compile_settings.h"
#include "tarvo/compiler/program_tree.h"

namespace tarvo::compiler {

inline constexpr int kGlyphBytes = 24;

// The glyph files of the two Chinese code pages, found beside the program or in its data folder.
inline constexpr int kGlyphCodePages[] = {936, 950};
inline constexpr const char* glyphFileName(int codePage) {
    return codePage == 936 ? "cp936all.bmf" : "cp950all.bmf";
}

// Glyph index of a UTF-16 code value in the glyph file of code page 936 or 950.
std::optional<long> glyphIndexOf(uint16_t codeValue, int codePage);

// Writes the marker and one record per character; false on failure, after
// logging why and putting the same text in `failure`. `program` (may be null)
// lets a missing character name the display row that shows it.
bool embedFonts(const CompileSettings& settings, const std::string& fontDirectory,
                const ProgramDef* program, RecordWriter& writer, CompileMessages& messages,
                std::string& failure);

}  // namespace tarvo::compiler
