// Runs the tarvoterm program and talks to it over a real pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tarvo/testing/temp_folder.h"

// Passed to posix_spawn so the child program inherits this test's environment.
extern char** environ;

namespace {

// A guard against a hung program, not a measurement: generous on purpose.
constexpr int kGuardMillis = 10000;

// Expands the TARVOTERM_PATH macro, which has to be defined when this test is compiled.
std::string programPath() {
    return TARVOTERM_PATH;
}

// pid stays -1 when spawning fails; stdoutFd is the read end of the child's stdout pipe, and the
// caller closes it.
struct Running {
    pid_t pid = -1;
    int stdoutFd = -1;
};

// The program path becomes argv[0], and the pipe's write end is duplicated onto the child's
// stdout. If pipe() fails, both fields come back as -1.
Running spawnTerm(const std::vector<std::string>& args) {
    Running running;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return running;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> all{programPath()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Each pointer points into `all`, so `all` must outlive the posix_spawn call.
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&running.pid, all[0].c_str(), &actions, nullptr, argv.data(), environ) != 0)
        running.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Once the parent drops its write end, read() returns end-of-file when the child closes
    // stdout, which ends readFrom early.
    close(pipeFds[1]);
    running.stdoutFd = pipeFds[0];
    return running;
}

// Gives -1 when waitpid fails or the child did not exit normally, for example after a signal.
int waitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Reads until `count` bytes or a line end (when `untilNewline`), within the guard.
std::string readFrom(int fd, std::size_t count, bool untilNewline = false) {
    std::string text;
    while (text.size() < count) {
        pollfd waitFor{fd, POLLIN, 0};
        // The guard applies to each byte, so a silent program stops the read with whatever text
        // has arrived so far.
        if (poll(&waitFor, 1, kGuardMillis) <= 0) break;
        char c;
        // Reading one byte at a time means nothing past a line end is consumed.
        if (read(fd, &c, 1) != 1) break;
        text += c;
        if (untilNewline && c == '\n') break;
    }
    return text;
}

// Raw mode passes bytes such as '\r' through unchanged, and lets a read return a single byte.
bool setLine(int fd, speed_t speed) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) return false;
    cfmakeraw(&settings);
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

void writeText(int fd, const std::string& text) {
    // A failed ASSERT here only leaves this helper; the calling test keeps running.
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
}

// A file that cannot be opened yields an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// One short session over the pseudo-terminal, with or without the throttle.
void serveOneSession(bool throttle) {
    const ::tarvo::testing::TempFolder folder("tarvoterm-session");
    const std::filesystem::path& dir = folder.path();
    const std::string transcript = (dir / "session.json").string();
    const std::string image = (dir / "received.hex").string();

    // Only two names are given; the transcript is expected to list four, with the last two empty.
    std::vector<std::string> args{
        "--model",   "VK61",         "--version", "1.07",      "--baud", "19200",        "--names",
        "INV,PRICE", "--transcript", transcript,  "--hex-out", image,    "--idle-limit", "20"};
    if (throttle) args.push_back("--throttle");
    Running term = spawnTerm(args);
    ASSERT_GT(term.pid, 0);
    const std::string first = readFrom(term.stdoutFd, 200, true);
    ASSERT_EQ(first.rfind("PTY /dev/pts/", 0), 0u) << first;
    // Strips the 4-character "PTY " prefix and the trailing newline. For example, "PTY
    // /dev/pts/5\n" (15 characters) becomes substr(4, 10), which is "/dev/pts/5".
    const std::string device = first.substr(4, first.size() - 5);

    // O_NOCTTY keeps the pseudo-terminal from becoming this process's controlling terminal.
    const int line = open(device.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(line, 0) << device;
    ASSERT_TRUE(setLine(line, B19200));

    writeText(line, "/.\rj");
    // Each host command is answered with a single ACK byte (0x06).
    EXPECT_EQ(readFrom(line, 1), "\x06");
    writeText(line, ":010000F40506\r");
    EXPECT_EQ(readFrom(line, 1), "\x06");
    // Switches speed only after the second command's ACK has arrived; the transcript later has to
    // report 38400.
    ASSERT_TRUE(setLine(line, B38400));
    writeText(line, ":010000F3010B\r");
    // Reads the ACK plus a 24-byte reply, which must end in '\r'.
    const std::string version = readFrom(line, 1 + 24);
    EXPECT_EQ(version.substr(0, 1), "\x06");
    EXPECT_EQ(version.substr(1, 11), ":0600000056") << "version record";
    EXPECT_EQ(version[version.size() - 1], '\r');
    // The test acknowledges the program's reply in turn.
    writeText(line, "\x06");
    writeText(line, ":020000F100C04D\r");
    EXPECT_EQ(readFrom(line, 1), "\x06");
    writeText(line, ":0400000100000000FB\r");
    EXPECT_EQ(readFrom(line, 1), "\x06");
    writeText(line, ":00000001FF\r");
    EXPECT_EQ(readFrom(line, 1), "\x06");
    writeText(line, ":000000F20E\r");
    EXPECT_EQ(readFrom(line, 1), "\x06");

    // The program has to end the session and exit 0 by itself, while the line is still open.
    EXPECT_EQ(waitExit(term.pid), 0);
    close(line);
    close(term.stdoutFd);

    // Only these two records reach the hex output, written with "\r\n" line ends.
    EXPECT_EQ(readFile(image), ":0400000100000000FB\r\n:00000001FF\r\n");
    const std::string json = readFile(transcript);
    EXPECT_NE(json.find("\"finalBaud\": 38400"), std::string::npos) << json;
    EXPECT_NE(json.find("\"names\": [\"INV\", \"PRICE\", \"\", \"\"]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"reset\": true"), std::string::npos) << json;
    std::filesystem::remove_all(dir);
}

TEST(TarvotermProgram, ServesASessionOnAPseudoTerminal) {
    // Runs the same session at full speed and then throttled; SCOPED_TRACE labels any failures
    // with the mode.
    for (bool throttle : {false, true}) {
        SCOPED_TRACE(throttle ? "throttled" : "full speed");
        serveOneSession(throttle);
    }
}

TEST(TarvotermProgram, CommandLineExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* stdoutStart;
    };
    for (const Case& c : {Case{{"--help"}, 0, "Usage: tarvoterm"}, Case{{"--model", "VK99"}, 2, ""},
                          Case{{"--fault", "boom"}, 2, ""}}) {
        Running term = spawnTerm(c.args);
        ASSERT_GT(term.pid, 0);
        // Reads 16 bytes, exactly the length of "Usage: tarvoterm", or less if stdout closes
        // first.
        const std::string out = readFrom(term.stdoutFd, 16);
        EXPECT_EQ(waitExit(term.pid), c.exitCode) << c.args[0];
        // An empty expected start makes this comparison pass whatever is printed.
        EXPECT_EQ(out.substr(0, std::string(c.stdoutStart).size()), c.stdoutStart);
        close(term.stdoutFd);
    }
}

TEST(TarvotermProgram, UnwritableTranscriptIsAFailure) {
    // The program still announces its pseudo-terminal, but exits 4 because the transcript cannot
    // be written.
    Running term =
        spawnTerm({"--idle-limit", "1", "--transcript", "/nonexistent-dir/tarvoterm/t.json"});
    ASSERT_GT(term.pid, 0);
    EXPECT_EQ(readFrom(term.stdoutFd, 200, true).rfind("PTY ", 0), 0u);
    EXPECT_EQ(waitExit(term.pid), 4);
    close(term.stdoutFd);
}

TEST(TarvotermProgram, GivesUpWithoutResetAndStillWritesTheTranscript) {
    const ::tarvo::testing::TempFolder folder("tarvoterm-idle");
    const std::string transcript = folder.file("idle.json");
    // No host ever connects, so the idle limit ends the session without a reset; the exit code is
    // 1 and the transcript is still written.
    Running term = spawnTerm({"--idle-limit", "1", "--transcript", transcript});
    ASSERT_GT(term.pid, 0);
    EXPECT_EQ(readFrom(term.stdoutFd, 200, true).rfind("PTY ", 0), 0u);
    EXPECT_EQ(waitExit(term.pid), 1);
    close(term.stdoutFd);
    EXPECT_NE(readFile(transcript).find("\"reset\": false"), std::string::npos);
}

}  // namespace
