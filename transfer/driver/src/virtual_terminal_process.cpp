// Starting and stopping the virtual terminal program.
#include "tarvo/xfer/driver/virtual_terminal_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>

#include "tarvo/common/process.h"
#include "tarvo/common/transfer_strings.h"

namespace tarvo::xfer {

namespace {
// Cap on the bytes gathered while waiting for the first line: once this many arrive without a line
// feed the wait ends and the report counts as missing.
constexpr std::size_t kMaxFirstLine = 512;
constexpr std::string_view kDevicePrefix = "PTY ";
}  // namespace

std::string VirtualTerminalProcess::start(const std::string& program,
                                          const std::vector<std::string>& args, std::string& error,
                                          int waitMs) {
    // Any terminal this object started before is ended and its pipe closed first, so pid_ and
    // outFd_ only ever describe one child.
    stop();
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = transferMessage(msg::kCannotStartProgram, {program, std::strerror(errno)});
        return {};
    }
    ProcessOptions options;
    options.stdoutFd = pipeFds[1];
    int why = 0;
    // The parent's write end is closed right after the start, whether or not it worked, so when
    // the child exits read answers 0 and the loop below ends instead of waiting out waitMs.
    pid_t pid = startProcess(program, args, options, &why);
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        // The cause comes from `why` filled by startProcess, not from errno.
        error = transferMessage(msg::kCannotStartProgram, {program, std::strerror(why)});
        return {};
    }
    pid_ = pid;
    outFd_ = pipeFds[0];

    // The terminal reports its device on its first line, once the device is open.
    std::string first;
    // The deadline is fixed once, so EINTR retries and partial reads never stretch the total wait:
    // with waitMs 2000 and first bytes at 1500 ms, the next poll waits at most 500 ms.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (first.find('\n') == std::string::npos && first.size() < kMaxFirstLine) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) break;
        pollfd p{outFd_, POLLIN, 0};
        int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;  // the pipe cannot be watched: waiting longer would only spin
        if (ready == 0) continue;
        char buffer[kMaxFirstLine];
        // Reading at most the room left keeps `first` within kMaxFirstLine bytes; anything after
        // the line feed in the same read stays in `first` and is ignored.
        ssize_t n = ::read(outFd_, buffer, kMaxFirstLine - first.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the terminal ended before it reported
        first.append(buffer, std::size_t(n));
    }
    std::size_t end = first.find('\n');
    // Both the prefix at position 0 and a line feed are needed; otherwise the child is stopped so
    // it does not outlive the failed start.
    if (first.rfind(kDevicePrefix, 0) != 0 || end == std::string::npos) {
        error = transferMessage(msg::kNoDeviceReported);
        stop();
        return {};
    }
    // For "PTY /dev/pts/3\r\n", end is 15 and the substring is "/dev/pts/3\r"; the loop below
    // drops the CR.
    std::string device = first.substr(kDevicePrefix.size(), end - kDevicePrefix.size());
    while (!device.empty() && device.back() == '\r') device.pop_back();
    return device;
}

// The child gets graceMs to exit by itself before SIGTERM, and is then waited for; both fields are
// reset, so a second call does nothing.
void VirtualTerminalProcess::stop(int graceMs) {
    if (pid_ > 0) {
        if (!waitForExitWithin(pid_, graceMs)) {
            ::kill(pid_, SIGTERM);
            waitForExit(pid_);
        }
        pid_ = -1;
    }
    if (outFd_ >= 0) {
        ::close(outFd_);
        outFd_ = -1;
    }
}

}  // namespace tarvo::xfer
