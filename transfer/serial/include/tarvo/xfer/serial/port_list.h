// PortList: the serial devices of this machine, numbered as users know them.
#pragma once
#include <string>
#include <vector>

namespace tarvo::xfer {

struct PortEntry {
    std::string name;    // "ttyS0", "ttyUSB0", ...
    std::string device;  // "/dev/ttyS0"
    int number = 0;      // 1-based
};

/// Whether a built-in serial device (ttyS) has a UART behind it: the kernel
/// makes a ttyS device for every possible port, most of them empty.
using UartCheck = bool (*)(const std::string& device, const std::string& sysClassTty);

/// Asks the driver (TIOCGSERIAL: type unknown means no port); when the device
/// cannot be opened (no permission, held by another program), reads the type
/// the kernel shows in `sysClassTty`/ttySN/type. True when neither can tell.
bool driverReportsUart(const std::string& device, const std::string& sysClassTty);

/// Serial devices listed in `sysClassTty`: ttyS<N> with a UART is port N+1;
/// USB adapters (ttyUSB) and then ACM modems (ttyACM) follow the highest
/// listed ttyS number, each kind in the order of its own number. Devices
/// without a "device" entry (virtual consoles, pseudo-terminals) are not
/// serial ports.
std::vector<PortEntry> listPorts(const std::string& sysClassTty = "/sys/class/tty",
                                 const std::string& devDir = "/dev",
                                 UartCheck hasUart = driverReportsUart);

/// True when `device` exists and, for a built-in serial port (ttyS), has a UART.
bool serialDeviceExists(const std::string& device,
                        const std::string& sysClassTty = "/sys/class/tty",
                        UartCheck hasUart = driverReportsUart);

/// The device of a port number: the listed one, else /dev/ttyS<number-1>.
std::string portDevice(int number, const std::vector<PortEntry>& ports);

}  // namespace tarvo::xfer
