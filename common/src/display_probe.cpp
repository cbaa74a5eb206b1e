// Connects to the display the way Qt's platform would, and lets go again.
#include "tarvo/common/display_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace tarvo {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The check is false as soon as DISPLAY is unset. Otherwise xcb_connect reads DISPLAY itself. A
// failed connect still returns a connection whose error flag is tested, and that connection is
// released either way.
bool xServerReachable() {
    if (environment("DISPLAY").empty()) return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok;
}

bool waylandReachable() {
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty()) name = "wayland-0";
    // An absolute WAYLAND_DISPLAY is used as the socket path. Any other name is joined to
    // XDG_RUNTIME_DIR. For example, "wayland-1" with XDG_RUNTIME_DIR "/run/user/5" gives
    // "/run/user/5/wayland-1".
    std::string path = name[0] == '/' ? name : environment("XDG_RUNTIME_DIR") + "/" + name;
    sockaddr_un address{};
    // The size limit leaves room in sun_path for the terminating NUL that the memcpy below copies.
    // A relative XDG_RUNTIME_DIR produces a path without a leading '/', which is refused here.
    if (path.size() >= sizeof address.sun_path || path[0] != '/') return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// Tries the listed platforms in order and returns true at the first one that can be reached. When
// QT_QPA_PLATFORM is unset, only the X server is tried.
bool displayReachable() {
    // QT_QPA_PLATFORM may list platforms ("wayland;xcb") and give arguments ("xcb:...").
    std::string platforms = environment("QT_QPA_PLATFORM");
    if (platforms.empty()) return xServerReachable();
    size_t start = 0;
    // Uses `<=` so that the text after the last ';' is visited too. "wayland;xcb" checks
    // "wayland", then "xcb". A trailing ';' adds one empty entry, which is skipped.
    while (start <= platforms.size()) {
        size_t end = platforms.find(';', start);
        if (end == std::string::npos) end = platforms.size();
        std::string platform = platforms.substr(start, end - start);
        // Drops the platform arguments, so "xcb:foo" becomes "xcb".
        platform = platform.substr(0, platform.find(':'));
        if (platform == "xcb") {
            if (xServerReachable()) return true;
        } else if (platform.rfind("wayland", 0) == 0) {
            if (waylandReachable()) return true;
        } else if (!platform.empty()) {
            return true;  // offscreen, minimal, vnc ...: no display to reach
        }
        start = end + 1;
    }
    // This is reached only when every entry was empty, or was xcb or wayland and could not be
    // reached.
    return false;
}

}  // namespace tarvo
