// Terminal: everything a running application reads and changes besides its
// flowchart — screen, registers, files, device logs, clock and call stack.
#pragma once

#include <cstdint>
#include <array>
#include <map>
#include <string_view>
#include <string>
#include <vector>

#include "tarvo/run/screen.h"

namespace tarvo {
class CCallNode;
}

namespace tarvo::run {

/// Register contents and file records are bytes (Windows-1252 text).
using Bytes = std::string;
using Record = std::string;
using RecordList = std::vector<Record>;

/// A file holds at most this many records: a loop that appends without end
/// ends in the file's error link, not in exhausted memory.
inline constexpr std::size_t kMaxFileRecords = 100000;
/// The longest file record (a register's size bounds most values; a record
/// can only be built from registers and literals).
inline constexpr std::size_t kMaxRecordLength = 4096;
/// Each device log keeps at most this many bytes (the oldest are dropped).
inline constexpr std::size_t kMaxDeviceLogBytes = 1 << 20;

/// The output devices that keep a log (the display is the screen).
enum class Device : std::uint8_t { Serial = 0, System = 1, Wedge = 2 };
inline constexpr std::size_t kLoggedDeviceCount = 3;

/// Seconds since 1970-01-01 00:00:00 of the terminal's own (local) clock.
struct SimulatedClock {
    std::int64_t seconds = 0;
};

/// Builds a clock reading from a civil date and time; false when a part is
/// out of range.
bool makeClock(int year, int month, int day, int hour, int minute, int second,
               SimulatedClock& clock);
/// "MM/DD/YY" and "HH:MM:SS", as the System Date and System Time registers read.
Bytes clockDate(const SimulatedClock& clock);
Bytes clockTime(const SimulatedClock& clock);

struct Terminal {
    Screen screen;
    /// Contents by register name; a register not listed is empty.
    std::map<std::u16string, Bytes> registers;
    /// Records by file name; a file not listed is empty.
    std::map<std::u16string, RecordList> files;
    /// The latest bytes sent to the serial port, the system and the keyboard
    /// wedge (at most kMaxDeviceLogBytes each), and how many were ever sent.
    std::array<Bytes, kLoggedDeviceCount> deviceLogs;
    std::array<std::uint64_t, kLoggedDeviceCount> deviceBytesSent{};
    SimulatedClock clock;
    /// The Call nodes whose subroutines are running, innermost last.
    std::vector<const CCallNode*> callStack;

    const Bytes& deviceLog(Device d) const { return deviceLogs[static_cast<std::size_t>(d)]; }
    /// Appends to a device's log; the oldest bytes go beyond the limit.
    void send(Device d, std::string_view bytes);
    /// What was sent to `d` since `sentBefore` bytes had been sent (as much
    /// of it as the log still holds).
    Bytes sentSince(Device d, std::uint64_t sentBefore) const;
};

}  // namespace tarvo::run
