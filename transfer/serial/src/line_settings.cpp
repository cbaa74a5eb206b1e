// Checks of line settings, shared by every port implementation.
#include "tarvo/xfer/serial/line_settings.h"

#include <array>

namespace tarvo::xfer {

// Checks parity, then data bits, then stop bits, and answers the first failure: parity 'X' with 9
// data bits answers kPortBadParity. Four data bits pass this check even though TermiosPort::apply
// refuses them.
PortError checkLineSettings(const LineSettings& s) {
    switch (s.parity) {
        case 'N':
        case 'O':
        case 'E':
        case 'M':
        case 'S':
            break;
        default:
            return kPortBadParity;
    }
    if (s.dataBits < 4 || s.dataBits > 8) return kPortBadDataBits;
    if (s.stopBits != 1 && s.stopBits != 2) return kPortBadStopBits;
    return kPortOk;
}

// Only an exact match counts, so 14400 answers false.
bool isKnownRate(int bitsPerSecond) {
    constexpr std::array<int, 8> kRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    for (int r : kRates)
        if (r == bitsPerSecond) return true;
    return false;
}

}  // namespace tarvo::xfer
