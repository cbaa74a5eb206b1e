// Per-user folders and opening files without following links.
#include "tarvo/common/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "tarvo/common/paths.h"

namespace tarvo {

namespace {

// A folder of ours that no other user can put files into (or replace ours in).
bool isPrivateDir(const std::string& dir) {
    struct stat st {};
    if (dir.empty() || dir[0] != '/' || ::lstat(dir.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

// Creates every missing folder of `dir`, the new ones readable by the user alone.
bool makePrivateDirs(const std::string& dir) {
    for (std::size_t i = 1; i <= dir.size(); ++i) {
        if (i != dir.size() && dir[i] != '/') continue;
        std::string part = dir.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return isPrivateDir(dir);
}

std::string stateHome() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return joinPath(home, ".local/state");
}

}  // namespace

std::string userRuntimeDir() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && isPrivateDir(runtime)) return runtime;
    std::string state = stateHome();
    if (state.empty()) return {};
    std::string dir = joinPath(state, "tarvo");
    return makePrivateDirs(dir) ? dir : std::string();
}

int openForWritingNoFollow(const std::string& path, mode_t mode) {
    // O_NONBLOCK: opening a FIFO without a reader must not hang; the check
    // below refuses it anyway. O_TRUNC only after the check, so a device or
    // FIFO is never touched.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == ENXIO) errno = EINVAL;  // a FIFO or socket nobody reads
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
        int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::FILE* openStreamForWritingNoFollow(const std::string& path, mode_t mode) {
    int fd = openForWritingNoFollow(path, mode);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) {
        int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

}  // namespace tarvo
