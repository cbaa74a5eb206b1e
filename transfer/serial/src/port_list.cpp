// Building the port list from the kernel's tty class folder.
#include "tarvo/xfer/serial/port_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tarvo::xfer {

namespace {
// Kinds in the order they are numbered.
constexpr const char* kKinds[] = {"ttyS", "ttyUSB", "ttyACM"};

// The kind index and trailing number of a name such as "ttyUSB3"; false for others.
bool classify(const std::string& name, int& kind, int& index) {
    // Prefixes are tried in kKinds order, but once one matches, bad digits end the search:
    // "ttyS1a" answers false without trying the other kinds.
    for (int k = 0; k < 3; ++k) {
        std::string prefix = kKinds[k];
        // A name no longer than the prefix, such as plain "ttyS", has no number and is passed
        // over.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string digits = name.substr(prefix.size());
        // At most six digits keep std::stoi within int.
        if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(),
                                              [](unsigned char c) { return std::isdigit(c); }))
            return false;
        kind = k;
        index = std::stoi(digits);
        return true;
    }
    return false;
}
}  // namespace

// Asks the driver first. When the device won't open or refuses TIOCGSERIAL, it falls back to the
// sysfs type file of the same name.
bool driverReportsUart(const std::string& device, const std::string& sysClassTty) {
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        serial_struct info{};
        bool asked = ::ioctl(fd, TIOCGSERIAL, &info) == 0;
        ::close(fd);
        if (asked) return info.type != PORT_UNKNOWN;
    }
    std::ifstream type(sysClassTty + "/" + std::filesystem::path(device).filename().string() +
                       "/type");
    int uart = 0;
    // A missing or unreadable type file counts as a UART, so only a reported PORT_UNKNOWN hides
    // the port.
    return !(type >> uart) || uart != PORT_UNKNOWN;
}

std::vector<PortEntry> listPorts(const std::string& sysClassTty, const std::string& devDir,
                                 UartCheck hasUart) {
    struct Found {
        int kind;
        int index;
        std::string name;
    };
    std::vector<Found> found;
    std::error_code ec;
    // Because an error code is passed, a missing folder yields an empty list instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(sysClassTty, ec)) {
        std::string name = entry.path().filename().string();
        int kind = 0, index = 0;
        if (!classify(name, kind, index)) continue;
        // Entries without a device link are skipped, and only ttyS entries pay for the UART check.
        if (!std::filesystem::exists(entry.path() / "device", ec)) continue;
        if (kind == 0 && !hasUart(devDir + "/" + name, sysClassTty)) continue;
        found.push_back({kind, index, name});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.index < b.index;
    });
    std::vector<PortEntry> ports;
    // ttyS ports keep their index plus one. ttyUSB and ttyACM ports follow the highest ttyS
    // number, because the sort puts ttyS first: ttyS0, ttyS3, ttyUSB0 and ttyACM0 become 1, 4, 5
    // and 6.
    int next = 1;
    for (const auto& f : found) {
        int number = 0;
        if (f.kind == 0) {
            number = f.index + 1;
            next = std::max(next, number + 1);
        } else {
            number = next++;
        }
        ports.push_back({f.name, devDir + "/" + f.name, number});
    }
    return ports;
}

bool serialDeviceExists(const std::string& device, const std::string& sysClassTty,
                        UartCheck hasUart) {
    std::error_code ec;
    if (!std::filesystem::exists(device, ec)) return false;
    std::string name = std::filesystem::path(device).filename().string();
    int kind = 0, index = 0;
    // Names outside the three kinds, and ttyUSB or ttyACM names, count as present once the path
    // exists; only ttyS asks hasUart.
    if (!classify(name, kind, index) || kind != 0) return true;
    return hasUart(device, sysClassTty);
}

std::string portDevice(int number, const std::vector<PortEntry>& ports) {
    for (const auto& p : ports)
        if (p.number == number) return p.device;
    // An unlisted number maps to the ttyS one below it, so 5 gives /dev/ttyS4; zero and negative
    // numbers give /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(number > 0 ? number - 1 : 0);
}

}  // namespace tarvo::xfer
