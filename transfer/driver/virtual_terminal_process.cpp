// Starting and stopping the virtual terminal program.
#include "driver/virtual_terminal_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "tarvo/common/paths.h"

// Handed to posix_spawn so the child inherits this process's environment.
extern char** environ;

namespace tarvo::xfer {

namespace {
constexpr const char* kProgramName = "tarvoterm";
constexpr std::size_t kMaxFirstLine = 512;
}  // namespace

// The copy beside this program wins, then each PATH entry in order; empty entries are skipped;
// with no match or no PATH the answer is an empty string.
std::string VirtualTerminalProcess::findProgram() {
    std::string beside = joinPath(programDir(), kProgramName);
    if (::access(beside.c_str(), X_OK) == 0) return beside;
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        std::string candidate = joinPath(dir, kProgramName);
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::string VirtualTerminalProcess::start(const std::string& program,
                                          const std::vector<std::string>& args, std::string& error,
                                          int waitMs) {
    stop();
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = "cannot create a pipe";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the write end becomes stdout; the O_CLOEXEC original closes at exec, leaving
    // stdout as the only copy.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // argv[0] is the program itself; `argv` points into `all`, which must stay alive until
    // posix_spawn returns, and ends with nullptr.
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn answers an error number rather than setting errno; rc != 0 means no child
    // exists.
    int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // The parent's write end is already closed in both cases, so the child's exit shows as end of
    // file to read.
    if (rc != 0) {
        ::close(pipeFds[0]);
        error = "cannot start " + program;
        return {};
    }
    pid_ = pid;
    outFd_ = pipeFds[0];

    std::string first;
    auto begin = std::chrono::steady_clock::now();
    // Elapsed time is measured from `begin`, so the whole wait stays within waitMs.
    while (first.find('\n') == std::string::npos && first.size() < kMaxFirstLine) {
        int elapsed = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - begin)
                              .count());
        if (elapsed >= waitMs) break;
        pollfd p{outFd_, POLLIN, 0};
        // A poll time-out or error just loops; the elapsed check then ends the wait.
        if (::poll(&p, 1, waitMs - elapsed) <= 0) continue;
        char c;
        // One byte per read leaves nothing past the line feed consumed; 0 means the child closed
        // its stdout, and either that or an error ends the wait.
        if (::read(outFd_, &c, 1) != 1) break;
        first += c;
    }
    const std::string prefix = "PTY ";
    if (first.rfind(prefix, 0) != 0 || first.find('\n') == std::string::npos) {
        error = "the virtual terminal did not report its device";
        stop();
        return {};
    }
    // "PTY /dev/pts/3\r\n" gives "/dev/pts/3\r\n", and the loop below strips the trailing CR and
    // LF.
    std::string device = first.substr(prefix.size());
    while (!device.empty() && (device.back() == '\n' || device.back() == '\r')) device.pop_back();
    return device;
}

// The child is checked with WNOHANG about every 10 ms until graceMs passes (with 500, about 50
// checks); if still running it gets SIGTERM and a blocking waitpid reaps it.
void VirtualTerminalProcess::stop(int graceMs) {
    if (pid_ > 0) {
        int status = 0;
        auto begin = std::chrono::steady_clock::now();
        bool ended = false;
        for (;;) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended = true;
                break;
            }
            int elapsed = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - begin)
                                  .count());
            if (elapsed >= graceMs) break;
            // A poll on zero descriptors serves only as a 10 ms sleep between checks.
            pollfd none{-1, 0, 0};
            ::poll(&none, 0, 10);
        }
        if (!ended) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, &status, 0);
        }
        // Resetting the fields makes repeat calls harmless.
        pid_ = -1;
    }
    if (outFd_ >= 0) {
        ::close(outFd_);
        outFd_ = -1;
    }
}

}  // namespace tarvo::xfer
