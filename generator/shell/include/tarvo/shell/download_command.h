// DownloadCommand: saves the application when it must, checks it, and starts
// the compiler with the script path. The window answers the questions and
// does the saving, checking and starting through DownloadHost.
#pragma once

#include <string>

#include "tarvo/common/diagnostic_sink.h"
#include "tarvo/shell/document_rules.h"

namespace tarvo::shell {

/// The program the command starts.
inline constexpr const char* kCompilerProgram = "tarvocomp";

class DownloadHost {
  public:
    virtual ~DownloadHost() = default;
    /// Where the command's question (message 402) and messages go.
    virtual DiagnosticSink& diagnostics() = 0;
    /// Saves the application, through the Save As dialog when `chooseFile`.
    /// On success the state's path is set and its marks are cleared.
    virtual bool save(bool chooseFile) = 0;
    /// The next-node check; shows the first problem itself and answers false
    /// when there is one.
    virtual bool checkApplication() = 0;
    /// Starts `program` with `argument` as its one argument, without waiting.
    virtual bool startProcess(const std::string& program, const std::string& argument) = 0;
};

enum class DownloadOutcome {
    Started,            // the compiler runs
    NoApplication,      // the window holds none
    ConvertedModel,     // message 328: save once first
    Cancelled,          // Cancel to message 402
    NotSaved,           // message 321: there is no saved file to download
    CheckFailed,        // the check showed a problem
    CompilerNotStarted  // message 308
};

/// Runs the Download command for the application of `state`. `compiler` is
/// the compiler's path; empty when it could not be found (message 308).
DownloadOutcome runDownload(DocumentState& state, DownloadHost& host, const std::string& compiler);

/// Finds `program`: beside the running program first (`programDir`), then in
/// the folders of `searchPath` (a PATH value). Answers an executable file's
/// path, or an empty string.
std::string findProgram(const std::string& program, const std::string& programDir,
                        const std::string& searchPath);

}  // namespace tarvo::shell
