// Reading and writing the remembered serial port.
#include "tarvo/xfer/driver/port_settings.h"

#include "tarvo/common/ini_store.h"
#include "tarvo/common/paths.h"

namespace tarvo::xfer {

namespace {
constexpr const char* kSection = "TarvoXfer";
constexpr const char* kKey = "SerialPort";
}  // namespace

bool namesPortDevice(std::string_view value) {
    return !value.empty() && (value[0] == '/' || value == kVirtualPortName);
}

PortSettings::PortSettings(std::string path) : path_(std::move(path)) {}

std::string PortSettings::defaultPath() {
    return joinPath(userConfigDir(), "tarvoxfer.ini");
}

// Both kinds share one key. The string is tried first as a device path or the virtual name;
// otherwise it is read as a number. A number outside kFirstPort..kLastPort answers nullopt.
std::optional<PortChoice> PortSettings::load() const {
    IniStore ini;
    ini.load(path_);
    std::string value = ini.getString(kSection, kKey);
    PortChoice choice;
    if (namesPortDevice(value)) {
        choice.device = value;
        return choice;
    }
    long n = ini.getInt(kSection, kKey, 0);
    if (n < long(kFirstPort) || n > long(kLastPort)) return std::nullopt;
    choice.number = int(n);
    return choice;
}

// The file is loaded first so that other entries read from it are written back with the port.
bool PortSettings::save(const PortChoice& choice) const {
    IniStore ini;
    ini.load(path_);
    // A device name takes precedence over the port number.
    if (!choice.device.empty())
        ini.setString(kSection, kKey, choice.device);
    else
        ini.setInt(kSection, kKey, choice.number);
    return ini.save(path_);
}

}  // namespace tarvo::xfer
