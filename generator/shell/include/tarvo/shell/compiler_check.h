// CompilerCheck: what the compiler will make of a script, found by running
// the compiler's own core on it in memory (no second estimate to drift).
#pragma once

#include <cstdint>
#include <string>

namespace tarvo::shell {

struct CompilerVerdict {
    /// The compiler's first error as its log shows it ("Syntax Error (line
    /// 34)"), or for an image over the terminal's limit the sentence of
    /// imageTooLargeText; empty when the compiler would build the image.
    std::string refusal;
    /// The script line of the refusal; 0 when it has none.
    int line = 0;
    /// Bytes of the image, when the compiler got as far as making one.
    std::uint64_t imageBytes = 0;

    bool accepted() const { return refusal.empty(); }
};

/// Compiles `script` (the text of a script file as it stands) as tarvocomp
/// would, keeping everything in memory. `fontDirectory` holds the glyph
/// files a Chinese application embeds; empty: where tarvocomp finds them.
CompilerVerdict compileInMemory(std::string script, const std::string& fontDirectory = {});

/// "the image would be N bytes; the terminal holds at most 65,535".
std::string imageTooLargeText(std::uint64_t imageBytes);

}  // namespace tarvo::shell
