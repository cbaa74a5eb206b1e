// posix_spawn with the options the tool chain needs, and collecting output.
#include "tarvo/common/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "tarvo/common/paths.h"

// This is the POSIX process environment, from which the child's environment is built.
extern char** environ;

namespace tarvo {

namespace {

std::string nameOf(const std::string& entry) {
    // An entry without '=' is taken whole as its name.
    return entry.substr(0, entry.find('='));
}

// The caller's environment without the unset and the replaced names, then the set ones.
std::vector<std::string> childEnvironment(const ProcessOptions& options) {
    // Names in setEnv ("NAME=value") are dropped from the inherited environment, then appended, so
    // the child sees one entry per name. For example, with unsetEnv {"HOME"} and setEnv
    // {"PATH=/bin"}, the child gets everything else plus PATH=/bin at the end.
    std::vector<std::string> dropped = options.unsetEnv;
    for (const auto& entry : options.setEnv) dropped.push_back(nameOf(entry));
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string name = nameOf(*entry);
        bool drop = false;
        for (const auto& d : dropped) drop = drop || d == name;
        if (!drop) environment.emplace_back(*entry);
    }
    environment.insert(environment.end(), options.setEnv.begin(), options.setEnv.end());
    return environment;
}

// The pointers point into strings, which must outlive the spawn call. The trailing null pointer
// ends argv and envp.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

pid_t startProcess(const std::string& program, const std::vector<std::string>& args,
                   const ProcessOptions& options, int* error) {
    // argv[0] is the program path as given.
    std::vector<std::string> argStrings = {program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = childEnvironment(options);
    std::vector<char*> argv = pointersTo(argStrings);
    std::vector<char*> envp = pointersTo(envStrings);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int targets[3] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
    const int sources[3] = {options.stdinFd, options.stdoutFd, options.stderrFd};
    for (int i = 0; i < 3; ++i)
        if (sources[i] >= 0) posix_spawn_file_actions_adddup2(&actions, sources[i], targets[i]);
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());

    pid_t pid = -1;
    // posix_spawn does no PATH search, so program must be a path. findProgram supplies one. rc is
    // an errno value, and 0 means started.
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error) *error = rc;
    return rc == 0 ? pid : -1;
}

pid_t startDetachedProcess(const std::string& program, const std::vector<std::string>& args,
                           const ProcessOptions& options, int* error) {
    pid_t pid = startProcess(program, args, options, error);
    // A detached thread reaps the child so it never lingers as a zombie. Only one wait can collect
    // a child, so callers should not wait on this pid themselves.
    if (pid >= 0) std::thread([pid] { waitForExit(pid); }).detach();
    return pid;
}

namespace {
int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child killed by a signal reports 128 plus the signal number, so signal 9 gives 137. Any
    // other status gives -1.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}
}  // namespace

int waitForExit(pid_t pid) {
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    // A failed waitpid, for example on a pid that is not a child, gives -1.
    if (done != pid) return -1;
    return exitCodeOf(status);
}

// nullopt means the child is still running and has not been reaped. A timeout of 0 checks only
// once.
std::optional<int> waitForExitWithin(pid_t pid, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return exitCodeOf(status);
        if (done < 0 && errno != EINTR) return -1;  // not our child, or already reaped
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        // No signal tells us of the child's end without a handler of our own, so
        // look again shortly.
        ::poll(nullptr, 0, 5);
    }
}

ProcessOutput runProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
    ProcessOutput result;
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return result;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return result;
    }
    // The child reads end-of-file from /dev/null. If the open fails, nullFd is -1 and the child
    // inherits stdin.
    int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ProcessOptions piped = options;
    piped.stdinFd = nullFd;
    piped.stdoutFd = outPipe[1];
    piped.stderrFd = errPipe[1];
    // The write ends are closed in the parent right after the spawn. Otherwise the read ends would
    // never report end-of-file and the loop would never finish.
    pid_t pid = startProcess(program, args, piped);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (nullFd >= 0) ::close(nullFd);

    // Both pipes are drained together, so a child filling one never blocks.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    // The loop runs until both pipes are closed or fail, not until the child exits.
    while (pid >= 0 && open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // POLLHUP is included so that end-of-file is seen as a read of 0. Entries set to -1
            // are skipped by poll.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, std::size_t(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& fd : fds)
        if (fd.fd >= 0) ::close(fd.fd);
    // A failed start leaves started false and out and err empty.
    if (pid < 0) return result;
    result.started = true;
    // Blocks until the child exits, after its output has ended.
    result.exitCode = waitForExit(pid);
    return result;
}

// The program's own folder is searched first, then each PATH entry in order. Empty entries are
// skipped rather than meaning the current folder. Returns an empty string when nothing executable
// is found.
std::string findProgram(const std::string& name) {
    std::string beside = joinPath(programDir(), name);
    if (::access(beside.c_str(), X_OK) == 0) return beside;
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        std::string candidate = joinPath(dir, name);
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace tarvo
