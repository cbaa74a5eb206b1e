/*
 * Tests the process helpers by running real programs. runProcess collects standard output,
 * standard error and the exit code, while startProcess and startDetachedProcess only launch.
 * waitForExitWithin waits for a launched child, and a death by signal shows as 128 plus the signal
 * number. The processState helper reads /proc to tell whether a detached child has been reaped.
 */
#include "tarvo/common/process.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "tarvo/testing/temp_folder.h"

namespace tarvo {
namespace {

// The whole command goes as one -c argument, so here the shell does the splitting and expanding
// that runProcess itself never does.
ProcessOutput shell(const std::string& command, const ProcessOptions& options = {}) {
    return runProcess("/bin/sh", {"-c", command}, options);
}

TEST(Process, CollectsBothStreamsAndTheExitCode) {
    ProcessOutput run = shell("echo to out; echo to err >&2; exit 3");
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.out, "to out\n");
    EXPECT_EQ(run.err, "to err\n");
    EXPECT_EQ(run.exitCode, 3);
    // More than a pipe holds on each stream at once: neither may block the other.
    run = shell("head -c 200000 /dev/zero; head -c 200000 /dev/zero >&2; read x; echo $?");
    // The 200000 zeros are followed by read's nonzero status, echoed as one digit and a newline.
    EXPECT_EQ(run.out.size(), 200002u) << "standard input is /dev/null, so read fails";
    EXPECT_EQ(run.err.size(), 200000u);
    // The shell kills itself with SIGTERM, which on Linux gives 128 + 15 = 143.
    EXPECT_EQ(shell("kill -TERM $$").exitCode, 128 + SIGTERM);
}

TEST(Process, ArgumentsAreNotSplitOrInterpreted) {
    ProcessOutput run = runProcess("/bin/echo", {"a b", "-n x", "$HOME", "\"q\""});
    // Each element reaches echo as one argument, and echo joins them with single spaces.
    EXPECT_EQ(run.out, "a b -n x $HOME \"q\"\n");
}

TEST(Process, EnvironmentAndWorkingFolder) {
    setenv("TARVO_PROCESS_TEST_KEEP", "kept", 1);
    setenv("TARVO_PROCESS_TEST_DROP", "dropped", 1);
    setenv("TARVO_PROCESS_TEST_SET", "old", 1);
    testing::TempFolder folder("process test");
    ProcessOptions options;
    options.unsetEnv = {"TARVO_PROCESS_TEST_DROP"};
    options.setEnv = {"TARVO_PROCESS_TEST_SET=new"};
    options.workingDirectory = folder.path().string();
    // ${VAR-unset} gives "unset" only when the variable is absent, not when it is empty. A grep -c
    // count of 1 shows that setEnv replaced the old value rather than adding a second entry.
    ProcessOutput run = shell(
        "echo "
        "\"$TARVO_PROCESS_TEST_KEEP,${TARVO_PROCESS_TEST_DROP-unset},$TARVO_PROCESS_TEST_SET\";"
        " env | grep -c TARVO_PROCESS_TEST_SET; pwd",
        options);
    EXPECT_EQ(run.out, "kept,unset,new\n1\n" + folder.path().string() + "\n");
}

TEST(Process, ProgramThatCannotStart) {
    int error = 0;
    // The reason the program failed to start comes back through the last argument as an errno
    // value.
    EXPECT_EQ(startProcess("/no/such/program", {}, {}, &error), -1);
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(runProcess("/no/such/program", {}).started);
    EXPECT_EQ(startDetachedProcess("/no/such/program", {}), -1);
    EXPECT_EQ(findProgram("no-such-program-of-tarvo"), "");
    EXPECT_EQ(findProgram("sh").empty(), false);
}

TEST(Process, WaitingWithinATime) {
    pid_t sleeper = startProcess("/bin/sleep", {"30"});
    ASSERT_GT(sleeper, 0);
    EXPECT_FALSE(waitForExitWithin(sleeper, 0).has_value()) << "still running";
    ::kill(sleeper, SIGTERM);
    EXPECT_EQ(waitForExitWithin(sleeper, 30000), 128 + SIGTERM);
    pid_t quick = startProcess("/bin/sh", {"-c", "exit 4"});
    ASSERT_GT(quick, 0);
    EXPECT_EQ(waitForExitWithin(quick, 30000), 4);
    // The previous wait already reaped this child, so this one answers -1.
    EXPECT_EQ(waitForExitWithin(quick, 0), -1) << "a child reaped already";
}

// State letter of a process from /proc, or 0 when the process is gone. The
// reaper can take it between opening its file and reading it (ESRCH): that
// too means gone.
char processState(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    char buffer[1024];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (got <= 0) return 0;
    const std::string_view text(buffer, static_cast<size_t>(got));
    const size_t nameEnd = text.rfind(')');
    // The state letter follows the ") " after the command name, and the last ')' is taken since
    // the name itself may contain one. For "1234 (true) Z 1" the ')' is at index 10 and Z is at
    // 12. A read too short to reach that index answers 0.
    return nameEnd == std::string_view::npos || nameEnd + 2 >= text.size() ? 0 : text[nameEnd + 2];
}

TEST(Process, DetachedChildrenDoNotStayZombies) {
    // /bin/true ends at once, so only the reaping is left to wait for, at most 1000 × 10 ms.
    pid_t pid = startDetachedProcess("/bin/true", {});
    ASSERT_GT(pid, 0);
    // A zombie keeps its /proc entry with state Z until reaped; wait for the reaper.
    for (int i = 0; i < 1000 && processState(pid) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(processState(pid), 0) << "the ended child was not reaped";
}

}  // namespace
}  // namespace tarvo
