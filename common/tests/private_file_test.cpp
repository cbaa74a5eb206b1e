// Opening files in folders other users share, and the per-user folder.
#include "tarvo/common/private_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "tarvo/testing/temp_folder.h"

namespace tarvo {
namespace {

using testing::TempFolderTest;

class PrivateFileTest : public TempFolderTest {};

// A link to an existing file, a link to nothing and a FIFO are each refused with -1. The links
// fail with ELOOP and the FIFO with EINVAL, and the checks after the loop show nothing was written
// or created on the far side.
TEST_F(PrivateFileTest, NeverWritesThroughALinkOrIntoSomethingElse) {
    std::string victim = temp_.write("victim.txt", "precious");
    ASSERT_EQ(::symlink(victim.c_str(), temp_.file("planted").c_str()), 0);
    ASSERT_EQ(::symlink(temp_.file("nowhere").c_str(), temp_.file("dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo(temp_.file("fifo").c_str(), 0600), 0);
    const struct {
        const char* name;
        int error;
    } refused[] = {{"planted", ELOOP}, {"dangling", ELOOP}, {"fifo", EINVAL}};
    for (const auto& c : refused) {
        // errno is cleared before each call, so a value left by an earlier case cannot pass the
        // check.
        errno = 0;
        EXPECT_EQ(openForWritingNoFollow(temp_.file(c.name), 0600), -1) << c.name;
        EXPECT_EQ(errno, c.error) << c.name;
    }
    EXPECT_EQ(temp_.read("victim.txt"), "precious");
    EXPECT_FALSE(temp_.exists("nowhere")) << "a dangling link does not create its target";
}

// An existing file is truncated, not overwritten from the start: without that, old.txt would read
// "xld contents" after the one-byte write.
TEST_F(PrivateFileTest, EmptiesAnOldFileAndCreatesANewOneWithTheMode) {
    temp_.write("old.txt", "old contents");
    for (const char* name : {"old.txt", "new.txt"}) {
        int fd = openForWritingNoFollow(temp_.file(name), 0600);
        ASSERT_GE(fd, 0) << name;
        ASSERT_EQ(::write(fd, "x", 1), 1);
        ::close(fd);
        EXPECT_EQ(temp_.read(name), "x") << name;
    }
    struct stat st {};
    ASSERT_EQ(::stat(temp_.file("new.txt").c_str(), &st), 0);
    // Only the permission bits are compared, against the 0600 that was asked for.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The runtime folder of the session is taken only when it is the user's own.
TEST_F(PrivateFileTest, RuntimeFolderFallsBackToThePrivateStateFolder) {
    std::string shared = temp_.file("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    // The mode is set again after mkdir because the umask may have cleared bits of 0777, and this
    // folder must be writable by others.
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    std::string own = temp_.file("own");
    ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
    std::string state = temp_.file("state");
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const char* oldState = std::getenv("XDG_STATE_HOME");
    // The values are copied into strings because later setenv calls may change the memory getenv
    // pointed to.
    std::string savedRuntime = oldRuntime ? oldRuntime : "";
    std::string savedState = oldState ? oldState : "";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);

    ::setenv("XDG_RUNTIME_DIR", own.c_str(), 1);
    EXPECT_EQ(userRuntimeDir(), own);
    // A folder others may write, a relative path and a folder that does not exist each fall back
    // to the tarvo folder under XDG_STATE_HOME.
    for (const std::string& runtime : {shared, std::string("relative"), temp_.file("missing")}) {
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        EXPECT_EQ(userRuntimeDir(), state + "/tarvo") << runtime;
    }
    struct stat st {};
    // The test never makes the fallback folder, so userRuntimeDir created it, with access for its
    // owner only.
    ASSERT_EQ(::stat((state + "/tarvo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Putting the saved values back keeps this test from changing the environment seen by later
    // tests.
    if (oldRuntime)
        ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    if (oldState)
        ::setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace tarvo
