// The Download command: save rules, check, compiler start.
#include "tarvo/shell/download_command.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tarvo::shell {
namespace {

// The compiler's failure is an error, the others are about the file.
void show(DownloadHost& host, MessageId message) {
    // Picks the dialog title from the message. kCannotStartCompiler gets kError,
    // kDesignedForOtherModel gets kFileWrite, and every other message gets kFileError.
    const TitleId title = message == msg::kCannotStartCompiler     ? title::kError
                          : message == msg::kDesignedForOtherModel ? title::kFileWrite
                                                                   : title::kFileError;
    host.diagnostics().report(diagnostic(message, title));
}

}  // namespace

// The order of checks matters: application present, model not converted, unsaved changes resolved,
// a saved path, the host's check, then the compiler start with the path as its only argument. Each
// stop returns its own outcome, and only the last step gives Started.
DownloadOutcome runDownload(DocumentState& state, DownloadHost& host, const std::string& compiler) {
    if (!state.holdsApplication) return DownloadOutcome::NoApplication;
    if (state.convertedModel) {
        show(host, msg::kDesignedForOtherModel);
        return DownloadOutcome::ConvertedModel;
    }
    if (state.modified) {
        switch (host.diagnostics().ask(diagnostic(msg::kSaveChanges, title::kFileWrite),
                                       Buttons::YesNoCancel)) {
            case Answer::Cancel:
                return DownloadOutcome::Cancelled;
            case Answer::Yes:
                // When the document was never saved, save(true) asks for a file.
                if (!host.save(state.neverSaved)) {
                    // Without a file saved before there is nothing to download:
                    // message 320 would promise a download that cannot happen.
                    if (state.path.empty()) {
                        show(host, msg::kSaveBeforeDownload);
                        return DownloadOutcome::NotSaved;
                    }
                    // The file saved earlier still exists, so the download goes on with that older
                    // file after this notice.
                    show(host, msg::kSaveFailedDownloadOld);
                }
                break;
            case Answer::No:
                // Declining to save is allowed only when a file already exists on disk to compile.
                // A new or pathless document stops here.
                if (state.neverSaved || state.path.empty()) {
                    show(host, msg::kSaveBeforeDownload);
                    return DownloadOutcome::NotSaved;
                }
                break;
        }
    }
    // Also stops an unmodified document that has no path, which skipped the question above.
    if (state.path.empty()) {
        show(host, msg::kSaveBeforeDownload);
        return DownloadOutcome::NotSaved;
    }
    if (!host.checkApplication()) return DownloadOutcome::CheckFailed;
    // An empty compiler name is reported the same way as a process that failed to start.
    if (compiler.empty() || !host.startProcess(compiler, state.path)) {
        show(host, msg::kCannotStartCompiler);
        return DownloadOutcome::CompilerNotStarted;
    }
    return DownloadOutcome::Started;
}

namespace {

std::string inFolder(std::string_view dir, std::string_view name) {
    std::string path;
    path.reserve(dir.size() + 1 + name.size());
    path.append(dir).append("/").append(name);
    return path;
}

// Requires a regular file that this process may execute. Missing files and folders give false, and
// so do files without execute permission.
bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

// The folder beside the program is searched first, then each searchPath entry in order. Returns
// the first executable match, or an empty string if there is none. For example, "/usr/bin::/bin"
// tries /usr/bin, then ".", then /bin.
std::string findProgram(const std::string& program, const std::string& programDir,
                        const std::string& searchPath) {
    if (!programDir.empty()) {
        std::string beside = inFolder(programDir, program);
        if (isExecutableFile(beside)) return beside;
    }
    size_t start = 0;
    // Using <= lets a trailing empty entry after the last colon be tried, and start = end + 1 then
    // ends the loop. An empty searchPath still tries "." once.
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        std::string_view dir = std::string_view(searchPath).substr(start, end - start);
        // An empty entry means the current folder, as the shell reads PATH.
        if (dir.empty()) dir = ".";
        std::string candidate = inFolder(dir, program);
        if (isExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace tarvo::shell
