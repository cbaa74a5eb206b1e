// Starting other programs of the tool chain: the compiler starts the transfer
// utility, the transfer utility starts the virtual terminal, tests run the
// programs and read what they print. One place for posix_spawn and its
// environment, working folder and file-descriptor plumbing.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvo {

struct ProcessOptions {
    std::string workingDirectory;       // empty: the caller's
    std::vector<std::string> setEnv;    // "NAME=value" entries, replacing the caller's
    std::vector<std::string> unsetEnv;  // names left out of the caller's environment
    int stdinFd = -1;                   // duplicated onto 0/1/2 when >= 0;
    int stdoutFd = -1;                  // otherwise the caller's descriptors
    int stderrFd = -1;                  // are inherited
};

/// Starts `program` (a path, not looked up in PATH) with `args` after argv[0].
/// Answers the child's pid, or -1 with the reason in `error` (an errno value)
/// when it could not be started. The caller reaps the child (waitForExit).
pid_t startProcess(const std::string& program, const std::vector<std::string>& args,
                   const ProcessOptions& options = {}, int* error = nullptr);

/// Starts a program the caller does not wait for; a background thread reaps it
/// when it ends, so a long-lived caller gathers no zombies. Answers its pid, or
/// -1 when it could not be started.
pid_t startDetachedProcess(const std::string& program, const std::vector<std::string>& args,
                           const ProcessOptions& options = {}, int* error = nullptr);

/// Waits for `pid` to end: its exit code, or 128 + signal number when a signal
/// ended it, or -1 when it cannot be waited for.
int waitForExit(pid_t pid);

/// Waits at most `timeoutMs` for `pid` to end: its exit code as waitForExit
/// answers, or nothing when it is still running after that time.
std::optional<int> waitForExitWithin(pid_t pid, int timeoutMs);

struct ProcessOutput {
    bool started = false;
    int exitCode = -1;  // as waitForExit answers
    std::string out;    // everything written to standard output
    std::string err;    // everything written to standard error
};

/// Runs `program` to its end with standard input from /dev/null and collects
/// its standard output and standard error.
ProcessOutput runProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});

/// The program `name` of the tool chain: beside the running program first,
/// then on PATH. Empty when neither has an executable file of that name.
std::string findProgram(const std::string& name);

}  // namespace tarvo
