// The compiler's verdict on a script, from the compiler's own core.
#include "tarvo/shell/compiler_check.h"

#include "tarvo/common/message_text.h"
#include "tarvo/compiler/compile_driver.h"
#include "tarvo/compiler/script_compiler.h"

namespace tarvo::shell {

namespace {

// The compile's progress lines are of no use here; only its verdict is.
class QuietMessages : public compiler::CompileMessages {
  public:
    void log(const std::string&) override {}
    void console(const std::string&) override {}
};

}  // namespace

std::string imageTooLargeText(std::uint64_t imageBytes) {
    return "the image would be " + groupedDigits(imageBytes) +
           " bytes; the terminal holds at most " + groupedDigits(compiler::kMaxImageBytes);
}

CompilerVerdict compileInMemory(std::string script, const std::string& fontDirectory) {
    compiler::CompileOptions options;
    options.recordText = false;
    options.fontDirectory = fontDirectory.empty() ? compiler::glyphFileFolder() : fontDirectory;
    QuietMessages quiet;
    compiler::CompileResult result =
        compiler::compileScript(compiler::normalizeLineEnds(std::move(script)), options, quiet);
    CompilerVerdict verdict;
    verdict.imageBytes = result.imageBytes;
    if (!result.hexGenerated) {
        verdict.refusal = result.refusal;
        verdict.line = result.refusalLine;
    } else if (result.imageBytes > compiler::kMaxImageBytes) {
        verdict.refusal = imageTooLargeText(result.imageBytes);
    }
    return verdict;
}

}  // namespace tarvo::shell
