// Driver of one compile: names, reading the script, writing and removing output files.
#include "tarvo/compiler/compile_driver.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "font_embedder.h"
#include "tarvo/common/paths.h"
#include "tarvo/common/process.h"
#include "tarvo/common/safe_file.h"

namespace tarvo::compiler {

namespace {

constexpr const char* kTransferProgram = "tarvoxfer";

}  // namespace

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string glyphFileFolder() {
    for (int codePage : kGlyphCodePages) {
        std::string found = tarvo::findDataFile(glyphFileName(codePage));
        if (::access(found.c_str(), R_OK) == 0) return found.substr(0, found.find_last_of('/'));
    }
    return tarvo::programDir();
}

CompileDriver::CompileDriver(CompileMessages& messages)
    : messages_(messages), fontDirectory_(glyphFileFolder()) {}

bool CompileDriver::splitPath(const std::string& path) {
    std::string folder, base;
    size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
        // A script in the root folder keeps "/" as its folder. (Built by length: assigning
        // the literal trips a false -Wrestrict of GCC 12 in optimized builds.)
        folder = path.substr(0, slash == 0 ? 1 : slash);
        base = path.substr(slash + 1);
    } else {
        std::error_code error;
        folder = std::filesystem::current_path(error).string();
        base = path;
    }
    if (base.empty()) return false;
    size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.erase(dot);
    folder_ = folder;
    baseName_ = base;
    return true;
}

std::string CompileDriver::outputPath(const char* extension) const {
    return tarvo::joinPath(folder_, baseName_ + extension);
}

bool CompileDriver::writeOutput(const char* extension, const std::string& text) {
    // The outputs are made again by the next compile, so they are not waited onto the disk.
    // Scripts may sit in a folder other users share: a link planted at an output's
    // name is replaced, never written through.
    if (!tarvo::writeFileSafely(outputPath(extension), text, tarvo::Durability::Cached,
                                tarvo::Links::Replace)
             .ok) {
        messages_.report(Msg::CreateFailed, {baseName_ + extension});
        return false;
    }
    return true;
}

// Removes a stale output file; anything else of that name (a folder) stays.
void CompileDriver::removeOutput(const char* extension) {
    std::error_code ignored;
    std::string path = outputPath(extension);
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored)))
        std::filesystem::remove(path, ignored);
}

std::string CompileDriver::readScript(const std::string& scriptPath) {
    std::string raw;
    // With room for the scanner's end marks, so the script is never copied.
    switch (tarvo::readWholeFile(scriptPath, raw, kMaxScriptBytes, kScannerEndMarks).problem) {
        case tarvo::ReadProblem::None:
            if (raw.empty()) messages_.report(Msg::ScriptEmpty, {baseName_});
            break;
        case tarvo::ReadProblem::CannotOpen:
            messages_.report(Msg::ScriptOpenFailed, {baseName_});
            break;
        case tarvo::ReadProblem::NotRegularFile:
            messages_.report(Msg::ScriptNotRegularFile, {baseName_});
            break;
        case tarvo::ReadProblem::TooLarge:
            messages_.report(Msg::ScriptTooLarge, {baseName_, std::to_string(kMaxScriptBytes)});
            break;
        case tarvo::ReadProblem::CannotRead:
            messages_.report(Msg::ScriptReadFailed, {baseName_});
            break;
    }
    return raw;
}

// Writes the outputs of an accepted, converted script; false after reporting a
// file that could not be written.
bool CompileDriver::writeOutputs(const CompileResult& result) {
    if (listing_) {
        if (!writeOutput(".loc", result.recordText) || !writeOutput(".lst", result.listingText)) {
            messages_.report(Msg::InitializationFailed);
            return false;
        }
    } else {
        removeOutput(".loc");
    }
    // An image over the size limit is refused after the compile; a stale one must not stay.
    if (result.imageBytes > kMaxImageBytes) {
        removeOutput(".hex");
        return true;
    }
    return writeOutput(".hex", result.imageText);
}

bool CompileDriver::compile(const std::string& scriptPath) {
    splitPath(scriptPath);
    messages_.report(Msg::Compiling, {lowerCase(scriptPath)});

    // A script that cannot be read is compiled as empty input: a syntax error on line 1.
    std::string script = normalizeLineEnds(readScript(scriptPath));
    CompileOptions options;
    options.listing = listing_;
    options.recordText = listing_;  // the record file is kept only with the listing
    options.fontDirectory = fontDirectory_;
    options.storeOutputs = [this](const CompileResult& result) { return writeOutputs(result); };
    result_ = compileScript(std::move(script), options, messages_);

    if (result_.accepted && !result_.hexGenerated) removeOutput(".hex");
    if (!result_.hexGenerated) return false;
    if (result_.imageBytes > kMaxImageBytes) {
        messages_.report(Msg::ImageTooLarge);
        return false;
    }
    return true;
}

bool startTransferUtility(const std::string& imagePath, const std::string& program) {
    std::string path = program.empty() ? tarvo::findProgram(kTransferProgram) : program;
    if (path.empty()) return false;
    return tarvo::startDetachedProcess(path, {imagePath}) > 0;
}

void StreamMessages::log(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
}

void StreamMessages::console(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out_);
}

}  // namespace tarvo::compiler
