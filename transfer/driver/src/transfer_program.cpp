// tarvoxfer as a process: startup checks, then the window or one headless
// transfer driven by a poll loop.
#include "tarvo/xfer/driver/transfer_program.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tarvo/common/transfer_strings.h"
#include "tarvo/xfer/driver/deadline_timer.h"
#include "tarvo/xfer/driver/headless_host.h"
#include "tarvo/xfer/driver/log_list.h"
#include "tarvo/xfer/driver/port_settings.h"
#include "tarvo/xfer/driver/transfer_controller.h"
#include "tarvo/xfer/image/image_path.h"

namespace tarvo::xfer {

namespace {
volatile sig_atomic_t gInterrupted = 0;
void onInterrupt(int) {
    gInterrupted = 1;
}

// The longest the loop sleeps when nothing is due, so an interrupt and the
// probe time limit are seen soon.
constexpr int kMaxPollMs = 250;

// Why the image at `path` cannot be read, as the message shown above the
// usage; empty when it can be read.
std::string imageFileProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return transferMessage(msg::kFileNotFound);
        return transferMessage(msg::kFileUnreadable, {std::strerror(errno)});
    }
    if (!S_ISREG(st.st_mode)) return transferMessage(msg::kFileNotRegular);
    if (::access(path.c_str(), R_OK) != 0)
        return transferMessage(msg::kFileUnreadable, {std::strerror(errno)});
    return {};
}
}  // namespace

namespace {
// True when a Unix socket at `path` accepts a connection.
bool socketAccepts(const std::string& path) {
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// A local X display ":N" is served on the socket /tmp/.X11-unix/XN; a remote
// one is left to Qt.
bool xDisplayReachable(const std::string& display) {
    std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    std::string host = display.substr(0, colon);
    if (!host.empty() && host != "unix") return true;
    std::string number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    return !number.empty() && socketAccepts("/tmp/.X11-unix/X" + number);
}

bool waylandReachable(const std::string& name) {
    if (name.empty()) return false;
    if (name[0] == '/') return socketAccepts(name);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && socketAccepts(std::string(runtime) + "/" + name);
}
}  // namespace

bool displayAvailable() {
    // Qt ends the process when it cannot reach the display it is given, so the
    // display is tried first: without one the transfer runs headless.
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform && *platform) {
        std::string name = platform;
        if (name.rfind("offscreen", 0) == 0 || name.rfind("minimal", 0) == 0) return true;
    }
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && waylandReachable(wayland)) return true;
    const char* x = std::getenv("DISPLAY");
    return x && xDisplayReachable(x);
}

StartupCheck checkStartup(const CommandLine& cl, const std::string& cwd) {
    StartupCheck check;
    if (!cl.valid || cl.tooLong) {
        check.kind = StartupCheck::Refuse;
        check.exitCode = kResultInvalidParameter;
        check.message = transferMessage(msg::kInvalidParameter);
        return check;
    }
    if (cl.empty) return check;
    if (cl.showUsage) {
        check.kind = StartupCheck::ShowUsage;
        return check;
    }
    auto image = cl.imagePath.empty() ? std::nullopt : splitImagePath(cl.imagePath, cwd);
    std::string problem =
        image ? imageFileProblem(image->full()) : transferMessage(msg::kFileNotFound);
    if (!problem.empty()) {
        check.kind = StartupCheck::Refuse;
        check.exitCode = kExitBadStart;
        check.message = problem;
        return check;
    }
    if (cl.launchSlotInvalid()) {
        check.kind = StartupCheck::Refuse;
        check.exitCode = kExitBadStart;
        check.message = transferMessage(msg::kInvalidLaunchSlot);
    }
    return check;
}

int runTransferProgram(int argc, char** argv, WindowRunner window) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("%s\n", usageText().c_str());
        return 0;
    }
    CommandLine cl = parseArguments(argc, argv, [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    });
    if (window && !cl.batch && displayAvailable()) return window(argc, argv, cl);

    StartupCheck check = checkStartup(cl, currentDir());
    if (check.kind == StartupCheck::Refuse) {
        std::fprintf(stderr, "%s\n\n%s\n", check.message.c_str(), usageText().c_str());
        return check.exitCode;
    }
    if (check.kind == StartupCheck::ShowUsage || cl.empty) {
        std::printf("%s\n", usageText().c_str());
        return 0;
    }
    return runHeadless(cl);
}

int runHeadless(const CommandLine& cl) {
    PortSettings store;
    LogList log;
    log.setTraceLevel(cl.traceLevel);
    HeadlessHost host(log);
    SteadyClock clock;
    DeadlineTimer timer(clock);
    ProgramSettings settings = settingsFromCommandLine(cl, store.load(), currentDir());
    // Without a window nobody can answer a dialog.
    settings.batch = true;
    TransferController controller(host, timer, clock, log, settings);

    struct sigaction sa {};
    sa.sa_handler = onInterrupt;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    gInterrupted = 0;

    controller.startTransfer();
    while (controller.active() && !controller.resultDue()) {
        controller.pass();
        if (gInterrupted) controller.abort();
        if (controller.resultDue()) break;
        if (controller.wantsPass()) continue;
        if (timer.due()) {
            controller.onTimeout();
            continue;
        }
        int wait = timer.msUntilDue();
        if (wait < 0 || wait > kMaxPollMs) wait = kMaxPollMs;
        pollfd p{controller.pollFd(), POLLIN, 0};
        ::poll(&p, 1, wait);
        if (timer.due()) controller.onTimeout();
    }
    TransferEnding ending = controller.endTransfer();
    controller.savePort(store);
    // Only -C turns the result into the exit code.
    if (cl.batch) return ending.exitCode;
    return 0;
}

}  // namespace tarvo::xfer
