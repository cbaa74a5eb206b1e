#include "tarvo/common/safe_file.h"
#include "tarvo/testing/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

namespace tarvo {
namespace {

constexpr uid_t kNobody = 65534;

class SafeFile : public ::testing::Test {
  protected:
    // Copies kept during a rewrite in place go to a state folder of the test,
    // one that the ordinary user of asOrdinaryUser may write too.
    void SetUp() override {
        std::filesystem::permissions(state_.path(), std::filesystem::perms::all);
        if (const char* before = std::getenv("XDG_STATE_HOME")) stateBefore_ = before;
        ::setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
    }
    // A test may take the folder's permissions away; give them back so it can go.
    void TearDown() override {
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
        if (stateBefore_)
            ::setenv("XDG_STATE_HOME", stateBefore_->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    void expectFailedWriteKeepsFile(Durability durability);
    tarvo::testing::TempFolder folder_{"tarvo-safe"};
    const std::filesystem::path& dir_ = folder_.path();
    tarvo::testing::TempFolder state_{"tarvo-state"};
    std::optional<std::string> stateBefore_;
};

// Both ways of finishing a replacement: waiting for the disk or not.
constexpr Durability kDurabilities[] = {Durability::Flushed, Durability::Cached};

TEST_F(SafeFile, ReplacesContentAndKeepsNoTemporaryFiles) {
    for (Durability durability : kDurabilities) {
        SCOPED_TRACE(durability == Durability::Flushed ? "flushed" : "cached");
        std::string path = (dir_ / "a.txt").string();
        ASSERT_TRUE(writeFileSafely(path, "a much longer first content", durability).ok);
        ASSERT_TRUE(writeFileSafely(path, "short", durability).ok);
        std::string data;
        ASSERT_TRUE(readWholeFile(path, data).ok);
        EXPECT_EQ(data, "short");  // no stale tail of the longer file
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
    }
}

TEST_F(SafeFile, FailedWriteLeavesPreviousFileIntact) {
    for (Durability durability : kDurabilities) {
        SCOPED_TRACE(durability == Durability::Flushed ? "flushed" : "cached");
        expectFailedWriteKeepsFile(durability);
    }
}

void SafeFile::expectFailedWriteKeepsFile(Durability durability) {
    // A file-size limit makes the write fail part way, as a full disk does,
    // and works for root too. The save runs in a child so the limit stays there.
    std::string path = (dir_ / "keep.txt").string();
    ASSERT_TRUE(writeFileSafely(path, "precious").ok);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim {
            4, 4
        };
        ::setrlimit(RLIMIT_FSIZE, &lim);
        FileResult r = writeFileSafely(path, "a new content longer than the limit", durability);
        ::_exit(!r.ok && !r.error.empty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save did not report failure";
    std::string data;
    ASSERT_TRUE(readWholeFile(path, data).ok);
    EXPECT_EQ(data, "precious");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1)
        << "temporary file left behind";
}

TEST_F(SafeFile, UnusableFolderFailsAndTouchesNothing) {
    // A save that cannot create its temporary file reports the reason and
    // leaves every other file alone.
    std::string path = (dir_ / "target").string();
    ASSERT_TRUE(writeFileSafely(path, "old").ok);
    FileResult r = writeFileSafely("/nonexistent-folder/x", "new");
    EXPECT_FALSE(r.ok);
    std::string data;
    ASSERT_TRUE(readWholeFile(path, data).ok);
    EXPECT_EQ(data, "old");
}

std::string contents(const std::string& path) {
    std::string data;
    readWholeFile(path, data);
    return data;
}

// Runs `body` in a child process as an ordinary user: as root the child
// becomes `nobody`, so folder permissions and ownership bind it as they bind
// users. Answers whether the child's checks all held.
bool asOrdinaryUser(const std::function<bool()>& body) {
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SafeFile, SymbolicLinksAreFollowedAndKept) {
    std::filesystem::create_directories(dir_ / "real");
    const auto target = dir_ / "real" / "app.scr";
    struct Case {
        const char* what;
        std::filesystem::path link;
        std::filesystem::path pointsAt;  // as written into the link
    };
    const Case cases[] = {
        {"absolute link", dir_ / "abs.scr", target},
        {"relative link", dir_ / "rel.scr", "real/app.scr"},
        {"link to a link", dir_ / "chain.scr", "rel.scr"},
    };
    for (const auto& c : cases) std::filesystem::create_symlink(c.pointsAt, c.link);
    ASSERT_TRUE(writeFileSafely(target.string(), "start").ok);
    for (const auto& c : cases) {
        const std::string text = std::string("saved through ") + c.what;
        ASSERT_TRUE(writeFileSafely(c.link.string(), text).ok) << c.what;
        EXPECT_TRUE(std::filesystem::is_symlink(c.link)) << c.what;
        EXPECT_EQ(contents(target.string()), text) << c.what;
    }
    // A link whose file does not exist yet creates that file.
    std::filesystem::create_symlink("real/new.scr", dir_ / "dangling.scr");
    ASSERT_TRUE(writeFileSafely((dir_ / "dangling.scr").string(), "new").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "dangling.scr"));
    EXPECT_EQ(contents((dir_ / "real" / "new.scr").string()), "new");
    // A loop of links is refused.
    std::filesystem::create_symlink("loop2", dir_ / "loop1");
    std::filesystem::create_symlink("loop1", dir_ / "loop2");
    EXPECT_FALSE(writeFileSafely((dir_ / "loop1").string(), "x").ok);
}

TEST_F(SafeFile, ReplacedFileKeepsOwnerGroupAndMode) {
    const std::string path = (dir_ / "owned.scr").string();
    ASSERT_TRUE(writeFileSafely(path, "old").ok);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(writeFileSafely(path, "new").ok);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(contents(path), "new");
    if (!root) {
        GTEST_SKIP() << "giving the file to another owner needs root";
    }
}

TEST_F(SafeFile, FileOfAnotherUserIsRewrittenInPlaceKeepingItsOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs a file of another user";
    }
    const std::string path = (dir_ / "roots.scr").string();
    ASSERT_TRUE(writeFileSafely(path, "root's old text").ok);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    EXPECT_TRUE(asOrdinaryUser([&] { return writeFileSafely(path, "new").ok; }));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(contents(path), "new");
}

TEST_F(SafeFile, FolderThatRefusesNewFilesIsSavedInPlace) {
    const std::string path = (dir_ / "app.scr").string();
    ASSERT_TRUE(writeFileSafely(path, "a much longer old text").ok);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(dir_.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    EXPECT_TRUE(asOrdinaryUser(
        [&] { return writeFileSafely(path, "short").ok && contents(path) == "short"; }));
    EXPECT_EQ(contents(path), "short");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(SafeFile, FailedInPlaceSaveRestoresTheOldContents) {
    // The file-size limit lets the new text overwrite the old one part way
    // before the write fails, as a full disk would.
    const std::string path = (dir_ / "app.scr").string();
    ASSERT_TRUE(writeFileSafely(path, "precious").ok);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(dir_.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    EXPECT_TRUE(asOrdinaryUser([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Room for the kept copy of the old text, not for the new one.
        struct rlimit lim {
            512, 512
        };
        ::setrlimit(RLIMIT_FSIZE, &lim);
        FileResult r = writeFileSafely(path, std::string(600, 'n'));
        return !r.ok && !r.error.empty() && !std::filesystem::exists(unfinishedWriteCopy(path));
    })) << "the save did not report failure";
    EXPECT_EQ(contents(path), "precious");
}

TEST_F(SafeFile, OnlyRegularFilesAreReadOrReplaced) {
    std::string data;
    FileResult device = readWholeFile("/dev/zero", data);
    EXPECT_FALSE(device.ok);
    EXPECT_NE(device.error.find("not a regular file"), std::string::npos) << device.error;
    EXPECT_EQ(device.problem, ReadProblem::NotRegularFile);
    const std::string fifo = (dir_ / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readWholeFile(fifo, data).ok);  // and does not wait for a writer
    EXPECT_FALSE(writeFileSafely(fifo, "x").ok);
    EXPECT_FALSE(writeFileSafely(dir_.string(), "x").ok);
    EXPECT_FALSE(writeFileSafely("/dev/null", "x").ok);
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(SafeFile, ReadingStopsAtTheSizeLimit) {
    const std::string path = (dir_ / "big").string();
    ASSERT_TRUE(writeFileSafely(path, std::string(100, 'x')).ok);
    std::string data;
    FileResult whole = readWholeFile(path, data, 100, 2);
    EXPECT_TRUE(whole.ok);
    EXPECT_EQ(whole.problem, ReadProblem::None);
    EXPECT_EQ(data, std::string(100, 'x'));
    EXPECT_GE(data.capacity(), 102u) << "the room asked for after the contents";
    FileResult r = readWholeFile(path, data, 99);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("larger than 99 bytes"), std::string::npos) << r.error;
    EXPECT_EQ(r.problem, ReadProblem::TooLarge);
    EXPECT_TRUE(data.empty());
}

TEST_F(SafeFile, ReadingMissingFileFails) {
    std::string data = "x";
    FileResult r = readWholeFile((dir_ / "missing").string(), data);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problem, ReadProblem::CannotOpen);
    EXPECT_TRUE(data.empty());
}

// Runs `save` in a child whose files may grow to `limit` bytes: a write past
// it kills the child (SIGXFSZ), as a kill at that moment of the save would.
// Answers whether the child died so.
bool killedPartWay(off_t limit, const std::function<void()>& save) {
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit lim {
            static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)
        };
        ::setrlimit(RLIMIT_FSIZE, &lim);
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

TEST_F(SafeFile, ARewriteInPlaceKilledMidwayIsUndoneByTheNextOpenOrSave) {
    const std::string path = (dir_ / "app.scr").string();
    const std::string old(1000, 'o');
    const std::string fresh(200000, 'n');
    struct Case {
        const char* what;
        std::function<void()> next;  // what comes after the kill
        std::string expected;
    };
    const Case cases[] = {
        {"an open",
         [&] {
             bool restored = false;
             EXPECT_TRUE(restoreUnfinishedWrite(path, &restored).ok);
             EXPECT_TRUE(restored);
         },
         old},
        {"a save", [&] { EXPECT_TRUE(writeFileSafely(path, "third").ok); }, "third"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFileSafely(path, old).ok);
        ASSERT_TRUE(killedPartWay(100000, [&] { rewriteFileInPlace(path, fresh); }));
        const std::string mixed = contents(path);
        ASSERT_NE(mixed, old);
        ASSERT_NE(mixed, fresh);
        ASSERT_TRUE(std::filesystem::exists(unfinishedWriteCopy(path)));

        c.next();
        EXPECT_EQ(contents(path), c.expected);
        EXPECT_FALSE(std::filesystem::exists(unfinishedWriteCopy(path)));
        bool again = true;
        EXPECT_TRUE(restoreUnfinishedWrite(path, &again).ok);
        EXPECT_FALSE(again) << "nothing is left to undo";
    }
}

TEST_F(SafeFile, ACopyOfAnotherFileIsLeftAlone) {
    // A copy whose heading names another file (two paths with one copy name)
    // is not written over this file.
    const std::string path = (dir_ / "app.scr").string();
    ASSERT_TRUE(writeFileSafely(path, "mine").ok);
    ASSERT_TRUE(writeFileSafely(unfinishedWriteCopy(path),
                                "tarvo: previous contents of\n/elsewhere/app.scr\ntheirs")
                    .ok);
    bool restored = true;
    EXPECT_TRUE(restoreUnfinishedWrite(path, &restored).ok);
    EXPECT_FALSE(restored);
    EXPECT_EQ(contents(path), "mine");
}

TEST_F(SafeFile, NoCopyKeptMeansNoRewriteInPlace) {
    const std::string path = (dir_ / "app.scr").string();
    ASSERT_TRUE(writeFileSafely(path, "old").ok);
    // The state folder cannot be made: a file stands where it would be.
    const auto blocked = dir_ / "state-is-a-file";
    ASSERT_TRUE(writeFileSafely(blocked.string(), "").ok);
    ::setenv("XDG_STATE_HOME", blocked.c_str(), 1);
    FileResult r = rewriteFileInPlace(path, "new");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no copy of its previous contents could be kept"), std::string::npos)
        << r.error;
    EXPECT_EQ(contents(path), "old");
}

TEST_F(SafeFile, TemporaryFilesOfKilledSavesAreRemovedByTheNextSave) {
    const std::string path = (dir_ / "app.scr").string();
    ASSERT_TRUE(writeFileSafely(path, "old").ok);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(killedPartWay(1000, [&] { writeFileSafely(path, std::string(5000, 'n')); }));
    auto files = [&] { return std::distance(std::filesystem::directory_iterator(dir_), {}); };
    // Each killed save removed the one before it left; the last one is left.
    ASSERT_EQ(files(), 2) << "the killed save left no temporary file, or each one did";
    EXPECT_EQ(contents(path), "old");

    // A save in progress holds its temporary file locked; another file's
    // temporary files are not this save's to remove.
    const auto live = dir_ / ".app.scr.tarvo-LIVE01";
    const auto other = dir_ / ".other.scr.tarvo-ABC123";
    for (const auto& p : {live, other}) ASSERT_TRUE(writeFileSafely(p.string(), "x").ok);
    int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(writeFileSafely(path, "new").ok);
    ::close(held);
    EXPECT_EQ(contents(path), "new");
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(files(), 3);
}

}  // namespace
}  // namespace tarvo
