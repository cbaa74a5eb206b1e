// Program, data and settings locations.
#include "tarvo/common/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace tarvo {

namespace {

// stat follows links, so a dangling link counts as missing.
bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// mkdir -p: creates every missing folder of `dir`.
void makeDirs(const std::string& dir) {
    // Starting at 1 skips the root '/'. "/a/b" creates "/a", then "/a/b". mkdir failures are
    // ignored.
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            std::string part = dir.substr(0, i);
            if (!exists(part)) ::mkdir(part.c_str(), 0755);
        }
    }
}

// The folder of the running program's file.
std::string readProgramDir() {
    char buf[PATH_MAX];
    // readlink writes no NUL, so the returned length n is used. A failure gives ".".
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/usr/bin/prog" gives "/usr/bin". A program in the root folder gives "/".
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The program's file does not move while it runs: it is looked up once.
std::string programDir() {
    // The function-local static is set up once, even with several threads calling.
    static const std::string dir = readProgramDir();
    return dir;
}

// XDG_CONFIG_HOME is used only when it is absolute. Otherwise the base is HOME/.config, or
// /tmp/.config when HOME is unset or empty. The folder is created on every call.
std::string userConfigDir() {
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = joinPath(home && home[0] ? home : "/tmp", ".config");
    }
    std::string dir = joinPath(base, "tarvo");
    makeDirs(dir);
    return dir;
}

bool isWritableDir(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // access() checks write and search permission for the real user id.
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string settingsDir() {
    std::string prog = programDir();
    // The program's folder is used when it is writable. Otherwise the per-user config folder is
    // used, and it is created there.
    return isWritableDir(prog) ? prog : userConfigDir();
}

std::vector<std::string> dataDirs() {
    // "/usr/bin" gives "/usr/bin" and "/usr/bin/../share/tarvo", searched in that order.
    return {programDir(), joinPath(programDir(), "../share/tarvo")};
}

std::string findDataFile(const std::string& name) {
    const std::vector<std::string> dirs = dataDirs();
    for (const std::string& dir : dirs) {
        std::string path = joinPath(dir, name);
        if (exists(path)) return path;
    }
    // When the file is in neither folder, the program-folder path is returned, even though nothing
    // exists there.
    return joinPath(dirs.front(), name);
}

std::string tempDir() {
    const char* t = std::getenv("TMPDIR");
    // TMPDIR is used only when it is absolute.
    if (t && t[0] == '/') return t;
    return "/tmp";
}

}  // namespace tarvo
