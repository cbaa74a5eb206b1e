// The device logs of the terminal.
#include <algorithm>

#include "tarvo/run/terminal.h"

namespace tarvo::run {

// Each log keeps only its last kMaxDeviceLogBytes bytes, while deviceBytesSent counts every byte
// ever sent.
void Terminal::send(Device d, std::string_view bytes) {
    const auto i = static_cast<std::size_t>(d);
    Bytes& log = deviceLogs[i];
    log += bytes;
    deviceBytesSent[i] += bytes.size();
    if (log.size() > kMaxDeviceLogBytes) log.erase(0, log.size() - kMaxDeviceLogBytes);
}

// Returns the bytes sent after sentBefore, limited to what the log still holds; a count above the
// total gives nothing.
Bytes Terminal::sentSince(Device d, std::uint64_t sentBefore) const {
    const auto i = static_cast<std::size_t>(d);
    const std::uint64_t fresh = deviceBytesSent[i] - std::min(sentBefore, deviceBytesSent[i]);
    const Bytes& log = deviceLogs[i];
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(fresh, log.size()));
    return log.substr(log.size() - n);
}

}  // namespace tarvo::run
