// PortSettings: the serial port remembered between runs ("SerialPort" in the
// settings file of the user's config folder): a port number or a device path.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::xfer {

/// The port name that makes tarvoxfer start its own virtual terminal.
inline constexpr const char* kVirtualPortName = "virtual";
/// Port numbers a port choice takes (option P, the settings file).
inline constexpr unsigned kFirstPort = 1;
inline constexpr unsigned kLastPort = 254;

/// True when `value` names a port by its device (a path, or the virtual
/// port) rather than by a number.
bool namesPortDevice(std::string_view value);

struct PortChoice {
    int number = 1;      // used when device is empty
    std::string device;  // "/dev/ttyUSB0", "virtual", or empty
};

class PortSettings {
  public:
    /// The settings file; by default tarvoxfer.ini in the user's config folder.
    explicit PortSettings(std::string path = defaultPath());
    /// The stored port; nothing when no port was saved yet (the value is
    /// missing, 0 or not a port): the user is to choose one.
    std::optional<PortChoice> load() const;
    bool save(const PortChoice& choice) const;
    static std::string defaultPath();

  private:
    std::string path_;
};

}  // namespace tarvo::xfer
