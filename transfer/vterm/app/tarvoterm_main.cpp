// tarvoterm: serves one download session as a virtual hand-held terminal on
// a pseudo-terminal.
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tarvo/common/safe_file.h"
#include "tarvo/vterm/command_line.h"
#include "tarvo/vterm/line_pacer.h"
#include "tarvo/vterm/pacing_report.h"
#include "tarvo/vterm/pseudo_terminal.h"
#include "tarvo/vterm/transcript.h"
#include "tarvo/vterm/virtual_terminal.h"

namespace {

using namespace tarvo::vterm;

enum ExitCode {
    kResetReached = 0,
    kNoReset = 1,
    kBadCommandLine = 2,
    kPtyFailed = 3,
    kOutputFailed = 4
};

// How long to wait, after the reset, for the host to read the last answer
// before the line is closed under it.
constexpr int kDrainLimitMillis = 2000;
constexpr int kDrainPollMillis = 10;
constexpr std::size_t kReadChunk = 4096;
// The end of each throttled wait spent awake: longer than the scheduler
// usually takes to run a woken real-time program again, short against a byte.
constexpr std::int64_t kAwakeWaitNanos = 200'000;

volatile sig_atomic_t stopRequested = 0;

void onStopSignal(int) {
    stopRequested = 1;
}

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: poll returns so the loop sees the flag
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// Sleeps until `nanos` on the steady clock. A sleep ends late by the time
// the scheduler takes to run us again; the last stretch is waited out awake,
// so a byte leaves on its wire time instead of that much later.
void sleepUntil(const Clock& clock, std::int64_t nanos) {
    const std::int64_t wakeAt = nanos - kAwakeWaitNanos;
    if (clock.nowNanos() < wakeAt) {
        timespec target{};
        target.tv_sec = static_cast<time_t>(wakeAt / 1'000'000'000);
        target.tv_nsec = static_cast<long>(wakeAt % 1'000'000'000);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr) == EINTR &&
               !stopRequested) {
        }
    }
    while (clock.nowNanos() < nanos && !stopRequested) {
    }
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Runs the session until the reset, the idle limit, a signal or a line error.
void serve(PseudoTerminal& line, VirtualTerminal& terminal, const TermOptions& options,
           const Clock& clock, PacingReport& pacing) {
    LinePacer fromHost, toHost;
    std::int64_t answerWritten = -1;  // when the last answer went to the host
    std::vector<char> buffer(kReadChunk);
    while (!terminal.finished() && !terminal.hungUp() && !stopRequested) {
        pollfd waitFor{line.masterFd(), POLLIN, 0};
        const int timeout = options.idleLimitSeconds > 0 ? options.idleLimitSeconds * 1000 : -1;
        const int ready = ::poll(&waitFor, 1, timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "tarvoterm: poll: %s\n", std::strerror(errno));
            return;
        }
        if (ready == 0) {
            std::fprintf(stderr, "tarvoterm: no byte from the host for %d s\n",
                         options.idleLimitSeconds);
            return;
        }
        const ssize_t count = ::read(line.masterFd(), buffer.data(), buffer.size());
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count <= 0) {
            std::fprintf(stderr, "tarvoterm: read: %s\n",
                         count == 0 ? "end of file" : std::strerror(errno));
            return;
        }
        const std::int64_t readAt = clock.nowNanos();
        if (answerWritten >= 0) pacing.hostTurnaround(readAt - answerWritten);
        answerWritten = -1;
        const int baud = line.lineBaud();
        // The bytes arrive on the wire's time; the answer follows the last of
        // them at once, so a late wake-up here is not added to the answer's time.
        const std::int64_t arrived =
            fromHost.schedule(readAt, static_cast<std::size_t>(count), baud);
        if (options.throttle) sleepUntil(clock, arrived);
        const std::string answer = terminal.receive(
            std::string_view(buffer.data(), static_cast<std::size_t>(count)), baud);
        if (answer.empty()) continue;
        const std::int64_t due = toHost.schedule(arrived, answer.size(), baud);
        if (options.throttle) sleepUntil(clock, due);
        if (!writeAll(line.masterFd(), answer)) {
            std::fprintf(stderr, "tarvoterm: write: %s\n", std::strerror(errno));
            return;
        }
        answerWritten = clock.nowNanos();
        if (options.throttle) pacing.answered(due, answerWritten);
    }
}

// The throttle sleeps until each byte would have left the wire. The kernel
// may let a sleep overrun by its timer slack (50 us by default), twice per
// record and answer; every overrun lengthens the session beyond the line's
// own time, so the throttle asks for the least slack there is.
void tightenTimerSlack() {
    constexpr unsigned long kLeastSlackNanos = 1;
    ::prctl(PR_SET_TIMERSLACK, kLeastSlackNanos, 0, 0, 0);
}

// On a busy machine the scheduler may keep a ready terminal waiting for tens
// of milliseconds, and the line would stand still meanwhile. The throttled
// terminal asks for the lowest real-time priority, where the system allows it
// (the kernel still leaves other programs their share); without it, it runs as
// before and its PACING line shows the cost.
bool askForRealTime() {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    return sched_setscheduler(0, SCHED_FIFO, &param) == 0;
}

// Gives the host a moment to read the answer to the reset.
void drain(const PseudoTerminal& line) {
    for (int waited = 0; waited < kDrainLimitMillis && line.unreadByPeer() > 0 && !stopRequested;
         waited += kDrainPollMillis) {
        ::poll(nullptr, 0, kDrainPollMillis);
    }
}

bool writeOutput(const std::string& path, const std::string& text, const char* what) {
    if (path.empty()) return true;
    const tarvo::FileResult result = tarvo::writeFileSafely(path, text);
    if (!result.ok)
        std::fprintf(stderr, "tarvoterm: cannot write the %s %s: %s\n", what, path.c_str(),
                     result.error.c_str());
    return result.ok;
}

}  // namespace

int main(int argc, char** argv) {
    TermOptions options;
    std::string error;
    if (!parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "tarvoterm: %s\nTry 'tarvoterm --help'.\n", error.c_str());
        return kBadCommandLine;
    }
    if (options.showHelp) {
        std::fputs(usageText().c_str(), stdout);
        return kResetReached;
    }

    installSignalHandlers();
    if (options.parentPid > 0) {
        // A terminal started by tarvoxfer ends with it, however it ended (killed,
        // SIGPIPE): nobody else would ever talk to it. The parent may have gone
        // before the request took effect.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM, 0, 0, 0);
        if (::getppid() != options.parentPid) return kNoReset;
    }
    bool realTime = false;
    if (options.throttle) {
        tightenTimerSlack();
        realTime = askForRealTime();
    }
    PseudoTerminal line;
    if (!line.open(options.terminal.startBaud, error)) {
        std::fprintf(stderr, "tarvoterm: %s\n", error.c_str());
        return kPtyFailed;
    }
    std::printf("PTY %s\n", line.devicePath().c_str());
    std::fflush(stdout);

    SteadyClock clock;
    VirtualTerminal terminal(options.terminal, clock);
    PacingReport pacing;
    serve(line, terminal, options, clock, pacing);
    if (options.throttle) {
        std::printf("%s realtime=%s\n", pacing.line().c_str(), realTime ? "yes" : "no");
        std::fflush(stdout);
    }
    // Both sides of the line close: the host sees the hang-up of a pulled cable.
    if (terminal.hungUp()) line.close();
    if (terminal.finished()) drain(line);

    const bool written =
        writeOutput(options.transcriptPath, transcriptJson(terminal), "transcript") &
        writeOutput(options.hexOutPath, receivedImageHex(terminal.log()), "image");
    if (!written) return kOutputFailed;
    return terminal.finished() ? kResetReached : kNoReset;
}
