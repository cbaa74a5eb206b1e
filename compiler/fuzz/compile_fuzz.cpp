// Fuzz target: the whole compile of arbitrary script bytes, in memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "tarvo/compiler/script_compiler.h"

// Every input returns 0, so only crashes and sanitizer reports count; the bytes are copied as they
// are, any NUL included, and line ends are normalized as the driver does before it compiles.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarvo::compiler::CollectedMessages messages;
    tarvo::compiler::CompileOptions options;
    options.listing = true;
    // A folder that does not exist, so no glyph file on the host is read during a run.
    options.fontDirectory = "/nonexistent";
    std::string script(reinterpret_cast<const char*>(data), size);
    tarvo::compiler::compileScript(tarvo::compiler::normalizeLineEnds(std::move(script)), options,
                                   messages);
    return 0;
}
