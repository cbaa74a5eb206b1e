// RunEvent: one thing that happens to the terminal from outside — a function
// key, typed data, a scan, serial data, or time passing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tarvo/run/terminal.h"

namespace tarvo::run {

enum class EventKind : std::uint8_t { FunctionKey, Keys, Scan, Serial, Wait };

inline constexpr int kFunctionKeyCount = 8;
/// The longest wait one event may ask for (a year of simulated seconds).
inline constexpr std::int64_t kMaxWaitSeconds = 366LL * 86400;

struct RunEvent {
    EventKind kind = EventKind::Wait;
    /// F1..F8 as 1..8 (FunctionKey).
    int key = 0;
    /// The data of Keys, Scan and Serial, as terminal bytes.
    Bytes text;
    /// Wait.
    std::int64_t seconds = 0;

    static RunEvent functionKey(int key) { return {EventKind::FunctionKey, key, {}, 0}; }
    static RunEvent keys(Bytes text) { return {EventKind::Keys, 0, std::move(text), 0}; }
    static RunEvent scan(Bytes text) { return {EventKind::Scan, 0, std::move(text), 0}; }
    static RunEvent serial(Bytes text) { return {EventKind::Serial, 0, std::move(text), 0}; }
    static RunEvent wait(std::int64_t seconds) { return {EventKind::Wait, 0, {}, seconds}; }

    bool operator==(const RunEvent&) const = default;
};

/// The events-file form of an event ("F1", "keys 42", "scan ABC", "serial
/// X", "wait 30"), UTF-8.
std::string eventText(const RunEvent& event);

/// "F1" to "F8": the name of function key `key`, as events and transcripts write it.
std::string functionKeyName(int key);

struct ParsedEventLine {
    /// None for a blank or comment line.
    std::optional<RunEvent> event;
    /// Why the line is not an event; empty when it is fine.
    std::string error;
};
/// Reads one line of an events file (UTF-8): `F1`..`F8`, `keys TEXT`, `scan
/// TEXT`, `serial TEXT`, `wait SECONDS`; blank lines and lines starting with
/// `#` hold nothing.
ParsedEventLine parseEventLine(std::string_view line);

/// Terminal bytes (Windows-1252) as UTF-8, and back: false when `utf8` is not
/// valid UTF-8 or holds a character the terminal has no byte for.
std::string bytesToUtf8(std::string_view bytes);
bool utf8ToBytes(std::string_view utf8, Bytes& bytes);

}  // namespace tarvo::run
