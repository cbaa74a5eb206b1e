// Safe file replacement through a temporary file and rename, or in place with
// the old contents held back when no new file can take the target's place.
#include "tarvo/common/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tarvo/common/paths.h"

namespace tarvo {

namespace {

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

FileResult failure(const std::string& what) {
    return FileResult{false, what + ": " + std::strerror(errno)};
}

FileResult failure(const std::string& what, const std::string& reason) {
    return FileResult{false, what + ": " + reason};
}

// Maps the whole pages of a fresh buffer in one call, rather than one page
// fault per page as the read first writes them. A hint: where the kernel
// cannot, the pages fault in as before.
void populatePages(char* data, std::size_t bytes) {
    const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

FileResult withProblem(FileResult result, ReadProblem problem) {
    result.problem = problem;
    return result;
}

// The file a chain of symbolic links ends at (which may not exist yet).
bool resolveLinks(const std::string& path, std::string& resolved) {
    resolved = path;
    for (int hop = 0; hop < kMaxSymbolicLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(resolved.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
        ssize_t n = ::readlink(resolved.c_str(), target.data(), target.size() - 1);
        if (n < 0) return false;
        std::string next(target.data(), static_cast<size_t>(n));
        resolved = next.starts_with('/') ? next : folderOf(resolved) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

bool writeAllAt(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool readAllAt(int fd, std::string& data) {
    data.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(data.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        data.append(buf, static_cast<size_t>(n));
    }
}

// The first line of a kept copy; the second names the file it belongs to.
constexpr std::string_view kCopyHeading = "tarvo: previous contents of\n";

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Flushes a folder, so that a rename in it survives a crash.
void flushFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the copy of `target`'s contents `old` to `copy`: flushed, and whole
// or not at all, so that a copy that exists is always complete.
FileResult keepCopy(const std::string& copy, const std::string& target, std::string_view old) {
    const std::string fresh = copy + ".new";
    int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return failure(fresh);
    bool ok = writeAll(fd, kCopyHeading) && writeAll(fd, target) && writeAll(fd, "\n") &&
              writeAll(fd, old) && ::fsync(fd) == 0;
    FileResult result = ok ? FileResult{true, {}} : failure(fresh);
    if (::close(fd) != 0 && result.ok) result = failure(fresh);
    if (result.ok && ::rename(fresh.c_str(), copy.c_str()) != 0) result = failure(copy);
    if (!result.ok) {
        ::unlink(fresh.c_str());
        return result;
    }
    flushFolder(folderOf(copy));
    return result;
}

// Writes `data` over the whole of the open file `fd`.
bool overwrite(int fd, std::string_view data, Durability durability) {
    return writeAllAt(fd, data) && ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 &&
           (durability == Durability::Cached || ::fsync(fd) == 0);
}

// Rewrites an existing file through its own descriptor, which keeps its
// owner, group, mode and links. A complete copy of the old contents is kept
// in the user's state folder first, so that a rewrite cut short (the program
// killed midway) is undone by the next open or save; a failure the program
// lives through writes the old contents back at once.
FileResult writeInPlace(const std::string& path, std::string_view data, Durability durability) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return failure(path);
    std::string old;
    if (!readAllAt(fd, old)) {
        FileResult r = failure(path);
        ::close(fd);
        return r;
    }
    const std::string copy = unfinishedWriteCopy(path);
    if (FileResult kept = keepCopy(copy, path, old); !kept.ok) {
        ::close(fd);
        return failure(path, "no copy of its previous contents could be kept (" + kept.error +
                                 "), so it was left as it was");
    }
    FileResult result{true, {}};
    std::string back;
    if (!overwrite(fd, data, durability) || !readAllAt(fd, back)) {
        result = failure(path);
    } else if (back != data) {
        result = failure(path, "the file did not read back as written");
    }
    bool settled = true;
    if (!result.ok && !overwrite(fd, old, Durability::Flushed)) {
        result.error +=
            " (the previous contents could not be written back; they are kept in " + copy + ")";
        settled = false;
    }
    if (::close(fd) != 0 && result.ok) result = failure(path);
    if (settled) ::unlink(copy.c_str());
    return result;
}

// Temporary files of a target start with this, followed by six characters
// of mkstemp. The name is cut so that the whole stays within a file name's
// limit.
constexpr size_t kMaxTempBaseName = 200;
std::string tempPrefix(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.size() > kMaxTempBaseName) base.resize(kMaxTempBaseName);
    return "." + base + ".tarvo-";
}
constexpr size_t kTempSuffixLength = 6;

// Removes the temporary files of saves of `path` that never finished (their
// program was killed). A save in progress holds a lock on its temporary
// file, so only abandoned ones can be locked here.
void removeAbandonedTempFiles(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || name.size() != prefix.size() + kTempSuffixLength) continue;
        int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

bool folderRefusesNewFiles(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

FileResult writeFileSafely(const std::string& given, std::string_view data, Durability durability,
                           Links links) {
    std::string path = given;
    if (links == Links::Follow && !resolveLinks(given, path)) return failure(given);

    // With Replace a link counts as no file: the new one is renamed over it.
    struct stat st {};
    const bool exists = ::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode);
    if (exists && !S_ISREG(st.st_mode)) return failure(given, "not a regular file");

    // A rewrite in place cut short is undone before anything else happens.
    if (exists) {
        if (FileResult undone = restoreUnfinishedWrite(path); !undone.ok) return undone;
    }
    const std::string folder = folderOf(path);
    const std::string prefix = tempPrefix(path);
    removeAbandonedTempFiles(folder, prefix);
    std::string tmpl = folder + "/" + prefix + "XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    // Held until the file is closed: another save's clean-up leaves it alone.
    if (fd >= 0) ::flock(fd, LOCK_EX);
    if (fd < 0) {
        // A folder that refuses new files can still hold a writable file.
        if (exists && folderRefusesNewFiles(errno) && ::access(path.c_str(), W_OK) == 0)
            return writeInPlace(path, data, durability);
        return failure(given);
    }
    auto discard = [&](FileResult r) {
        ::close(fd);
        ::unlink(name.data());
        return r;
    };

    // Keep the owner, group and permissions of the file we replace; a new file
    // gets 0666 & ~umask. When the owner cannot be given to the new file (a
    // file of another user), rewriting in place keeps it.
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
        struct stat mine {};
        if (::fstat(fd, &mine) != 0) return discard(failure(given));
        if ((mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) &&
            ::fchown(fd, st.st_uid, st.st_gid) != 0) {
            discard({});
            return writeInPlace(path, data, durability);
        }
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return discard(failure(given));

    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return discard(failure(given));
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (durability == Durability::Flushed && ::fsync(fd) != 0) return discard(failure(given));
    if (::close(fd) != 0) {
        FileResult r = failure(given);
        ::unlink(name.data());
        return r;
    }
    if (::rename(name.data(), path.c_str()) != 0) {
        FileResult r = failure(given);
        ::unlink(name.data());
        return r;
    }
    return FileResult{true, {}};
}

FileResult rewriteFileInPlace(const std::string& path, std::string_view data,
                              Durability durability) {
    std::string resolved;
    if (!resolveLinks(path, resolved)) return failure(path);
    struct stat st {};
    if (::stat(resolved.c_str(), &st) != 0) return failure(path);
    if (!S_ISREG(st.st_mode)) return failure(path, "not a regular file");
    if (FileResult undone = restoreUnfinishedWrite(resolved); !undone.ok) return undone;
    return writeInPlace(resolved, data, durability);
}

std::string unfinishedWriteCopy(const std::string& path) {
    // FNV-1a: a name that stays the same from one run and build to the next.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char name[40];
    std::snprintf(name, sizeof name, "unfinished-%016llx.copy",
                  static_cast<unsigned long long>(hash));
    return joinPath(userStateDir(), name);
}

FileResult restoreUnfinishedWrite(const std::string& given, bool* restored) {
    if (restored) *restored = false;
    std::string path;
    if (!resolveLinks(given, path)) return failure(given);
    const std::string copy = unfinishedWriteCopy(path);
    struct stat st {};
    if (::lstat(copy.c_str(), &st) != 0) return FileResult{true, {}};
    std::string kept;
    if (FileResult r = readWholeFile(copy, kept, kMaxReadFileBytes); !r.ok)
        return failure(given, "its unfinished save cannot be undone: " + r.error);
    const std::string heading = std::string(kCopyHeading) + path + "\n";
    // Another file whose name gives the same copy name: not ours to touch.
    if (!std::string_view(kept).starts_with(heading)) return FileResult{true, {}};
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return failure(
            given, "its unfinished save cannot be undone: " + std::string(std::strerror(errno)));
    const bool ok =
        overwrite(fd, std::string_view(kept).substr(heading.size()), Durability::Flushed);
    FileResult result = ok ? FileResult{true, {}}
                           : failure(given, "its unfinished save cannot be undone: " +
                                                std::string(std::strerror(errno)));
    if (::close(fd) != 0 && result.ok) result = failure(given);
    if (!result.ok) return result;
    ::unlink(copy.c_str());
    if (restored) *restored = true;
    return result;
}

FileResult readWholeFile(const std::string& path, std::string& data, std::size_t maxBytes,
                         std::size_t spare) {
    data.clear();
    // Non-blocking, so a named pipe without a writer cannot hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return withProblem(failure(path), ReadProblem::CannotOpen);
    auto fail = [&](FileResult r, ReadProblem problem) {
        ::close(fd);
        data.clear();
        return withProblem(std::move(r), problem);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(failure(path), ReadProblem::CannotRead);
    if (!S_ISREG(st.st_mode))
        return fail(failure(path, "not a regular file"), ReadProblem::NotRegularFile);
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return fail(failure(path, tooLarge), ReadProblem::TooLarge);
    // Read straight into the text, one byte more than the file holds so its end
    // shows without growing the text.
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    data.reserve(size + 1 + spare);
    populatePages(data.data(), data.capacity());
    data.resize(size + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == data.size()) {
            // The file grows while it is read: on, up to one byte past the limit.
            data.resize(have + std::min<std::size_t>(65536, maxBytes - have) + 1);
        }
        ssize_t n = ::read(fd, data.data() + have, data.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(failure(path), ReadProblem::CannotRead);
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
        if (have > maxBytes) return fail(failure(path, tooLarge), ReadProblem::TooLarge);
    }
    data.resize(have);
    ::close(fd);
    return FileResult{true, {}};
}

}  // namespace tarvo
