// Compiles one script text into the record file, the listing and the image, all in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tarvo/compiler/compile_messages.h"
#include "tarvo/compiler/compile_settings.h"

namespace tarvo::compiler {

inline constexpr uint64_t kMaxImageBytes = 65535;
// The scanner reads a script where it is after appending this many NULs; a
// script text with room for them is never copied.
inline constexpr size_t kScannerEndMarks = 2;

struct CompileResult;

struct CompileOptions {
    bool listing = false;       // also produce the listing
    bool recordText = true;     // also format the record file (the image is made without it)
    std::string fontDirectory;  // folder holding the glyph files
    // Stores the outputs once they are complete; false (after reporting why) makes
    // the compile fail. Unset: the outputs stay in memory only.
    std::function<bool(const CompileResult&)> storeOutputs;
};

struct CompileResult {
    bool accepted = false;      // the parser accepted the script
    bool hexGenerated = false;  // code generation, fonts and conversion succeeded
    uint64_t imageBytes = 0;    // data bytes of the image
    int nodeCount = 0;
    // Why the script was refused or no image made: the first error as the log
    // shows it, and the script line it is on (0 when it has none).
    std::string refusal;
    int refusalLine = 0;
    CompileSettings settings;
    std::string recordText;   // .loc
    std::string listingText;  // .lst (listing option only)
    std::string imageText;    // .hex
};

// Script lines as the desktop's text mode reads them: each CR LF becomes a newline.
std::string normalizeLineEnds(std::string text);

// Scans, parses and, once the script is accepted, generates the outputs. The
// script is taken whole, so the scanner reads it where it is.
CompileResult compileScript(std::string script, const CompileOptions& options,
                            CompileMessages& messages);

}  // namespace tarvo::compiler
