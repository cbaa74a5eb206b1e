// Safe file replacement through a temporary file and rename, or in place with
// the old contents held back when no new file can take the target's place.
#include "tarvo/common/safe_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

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

// Rewrites an existing file through its own descriptor, which keeps its
// owner, group, mode and links. The old contents stay in memory until the new
// ones have reached the disk and read back unchanged; any failure writes them
// back.
FileResult writeInPlace(const std::string& path, std::string_view data, Durability durability) {
    auto flush = [&](int fd) { return durability == Durability::Cached || ::fsync(fd) == 0; };
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return failure(path);
    std::string old;
    if (!readAllAt(fd, old)) {
        FileResult r = failure(path);
        ::close(fd);
        return r;
    }
    FileResult result{true, {}};
    std::string back;
    if (!writeAllAt(fd, data) || ::ftruncate(fd, static_cast<off_t>(data.size())) != 0 ||
        !flush(fd) || !readAllAt(fd, back)) {
        result = failure(path);
    } else if (back != data) {
        result = failure(path, "the file did not read back as written");
    }
    if (!result.ok) {
        bool restored = writeAllAt(fd, old) &&
                        ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 && flush(fd);
        if (!restored) result.error += " (the previous contents could not be written back)";
    }
    if (::close(fd) != 0 && result.ok) result = failure(path);
    return result;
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

    std::string tmpl = folderOf(path) + "/.tarvo-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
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
