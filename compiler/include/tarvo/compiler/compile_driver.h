// Compiles a script file: output names, reading the script, the files beside it.
#pragma once

#include <cstdio>
#include <string>

#include "tarvo/compiler/compile_messages.h"
#include "tarvo/compiler/script_compiler.h"

namespace tarvo::compiler {

// Scripts larger than this are refused unread: far beyond any script whose
// image fits the terminal, yet small enough to hold in memory.
inline constexpr long long kMaxScriptBytes = 64LL * 1024 * 1024;

// Exit statuses of tarvocomp.
inline constexpr int kExitImageWritten = 0;
inline constexpr int kExitNoImage = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitTransferNotStarted = 3;  // image written, tarvoxfer did not start

class CompileDriver {
  public:
    // The glyph files are looked up where the tool chain keeps its data.
    explicit CompileDriver(CompileMessages& messages);

    void setListing(bool on) { listing_ = on; }
    bool listing() const { return listing_; }
    void setFontDirectory(std::string folder) { fontDirectory_ = std::move(folder); }
    const std::string& fontDirectory() const { return fontDirectory_; }

    // Splits a path into folder and base name; false (names unchanged) when the base is empty.
    bool splitPath(const std::string& path);
    const std::string& folder() const { return folder_; }
    const std::string& baseName() const { return baseName_; }
    std::string outputPath(const char* extension) const;

    // Compiles `scriptPath`; true when an image within the size limit was written.
    bool compile(const std::string& scriptPath);
    const CompileResult& lastResult() const { return result_; }
    std::string imagePath() const { return outputPath(".hex"); }

  private:
    std::string readScript(const std::string& scriptPath);
    bool writeOutputs(const CompileResult& result);
    bool writeOutput(const char* extension, const std::string& text);
    void removeOutput(const char* extension);

    CompileMessages& messages_;
    bool listing_ = false;
    std::string fontDirectory_;
    std::string folder_;
    std::string baseName_;
    CompileResult result_;
};

// The folder holding the glyph files: beside the program (build tree), else ../share/tarvo.
std::string glyphFileFolder();

// Lower-case copy, used only for the log line and the window title.
std::string lowerCase(std::string text);

// Starts the transfer utility with the image path, without waiting; false when it cannot
// start. `program` defaults to the tarvoxfer beside the compiler, else the one on PATH.
bool startTransferUtility(const std::string& imagePath, const std::string& program = {});

// Messages for a terminal or a pipe: log lines and console text both go to `out`,
// buffered, so a script full of skipped characters does not cost a write each.
class StreamMessages : public CompileMessages {
  public:
    explicit StreamMessages(std::FILE* out) : out_(out) {}
    void log(const std::string& line) override;
    void console(const std::string& text) override;
    bool logIsConsole() const override { return true; }

  private:
    std::FILE* out_;
};

}  // namespace tarvo::compiler
