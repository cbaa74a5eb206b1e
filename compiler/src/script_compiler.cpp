// The phases of one compile: parse, then declarations, code, fonts and conversion.
#include "tarvo/compiler/script_compiler.h"

#include "code_generator.h"
#include "font_embedder.h"
#include "hex_converter.h"
#include "parse_state.h"
#include "record_writer.h"

namespace tarvo::compiler {

// Scans `source` in place (it gets the scanner's end marks while it is read).
int runScannerAndParser(ParseState& state, std::string& source);

std::string normalizeLineEnds(std::string text) {
    size_t kept = text.find("\r\n");
    if (kept == std::string::npos) return text;
    for (size_t i = kept; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        text[kept++] = text[i];
    }
    text.resize(kept);
    return text;
}

CompileResult compileScript(std::string script, const CompileOptions& options,
                            CompileMessages& messages) {
    CompileResult result;
    ParseState state(messages);
    int parsed = runScannerAndParser(state, script);
    result.settings = state.settings;
    result.nodeCount = state.nodeCount;
    if (parsed != 0 || !state.program) {
        result.refusal =
            state.firstError.empty() ? messageText(Msg::SyntaxError, {"1"}) : state.firstError;
        result.refusalLine = state.firstError.empty() ? 1 : state.firstErrorLine;
        return result;
    }
    result.accepted = true;

    // The outputs are produced only now that the whole script has been accepted.
    messages.report(Msg::HexConversionFollows);
    RecordWriter writer(messages, state.settings.languageIndex);
    std::string listing;
    CodeGenerator generator(state.settings, writer, options.listing ? &listing : nullptr);
    generator.writePrefix();
    bool ok = generator.generateDeclarations(*state.program);
    if (ok) {
        messages.report(Msg::DeclarationsCompleted);
        ok = generator.generateCode(*state.program);
        if (ok) messages.report(Msg::CodeCompleted);
    }
    if (!ok) messages.log(generator.failure());
    std::string fontFailure;
    if (ok)
        ok = embedFonts(state.settings, options.fontDirectory, state.program, writer, messages,
                        fontFailure);
    if (!ok) {
        messages.report(Msg::HexGenerationFailed);
        if (!generator.failure().empty())
            result.refusal = generator.failure();
        else if (!fontFailure.empty())
            result.refusal = fontFailure;
        else
            result.refusal = messageText(Msg::HexGenerationFailed);
        return result;
    }
    writer.finish();

    ConversionInput conversion;
    conversion.bytes = writer.bytes();
    conversion.records = writer.records();
    conversion.labels = generator.labels();
    conversion.resolvedWords = generator.resolvedWords();
    conversion.endOfCodeRecord = writer.endOfCodeRecord();
    conversion.nodeCount = state.nodeCount;
    conversion.modelText = state.settings.modelText;
    // The tree keeps copies of the script's texts, so the script's buffer, already in
    // memory and about as large, takes the image instead of a new one.
    result.imageText = std::move(script);
    result.imageText.clear();
    appendImage(conversion, result.imageText);
    if (options.recordText) result.recordText = writer.recordText();
    result.listingText = std::move(listing);
    result.imageBytes = writer.imageBytes();
    if (options.storeOutputs && !options.storeOutputs(result)) {
        messages.report(Msg::HexGenerationFailed);
        return result;
    }
    result.hexGenerated = true;
    messages.report(Msg::HexGenerationCompleted);
    if (!state.lastContainerLine.empty()) messages.log(state.lastContainerLine);
    messages.report(Msg::NodeCount, {std::to_string(state.nodeCount)});
    return result;
}

}  // namespace tarvo::compiler
