// CommandLine: the options of tarvoxfer as typed after the program name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tarvo/xfer/driver/port_settings.h"
#include "tarvo/xfer/protocol/session_host.h"

namespace tarvo::xfer {

/// A command line this long or longer (not counting an image path given as
/// the first argument) is refused as a bad command line.
inline constexpr std::size_t kMaxCommandLine = 780;
/// Option U turns on the trace file only with this access code.
inline constexpr unsigned kTraceAccessCode = 58306;
/// Option D's probe time limit in seconds stops growing here (more than 11 days).
inline constexpr unsigned kMaxProbeLimitSeconds = 1'000'000;
inline constexpr int kPortNotGiven = 255;

std::string usageText();

struct CommandLine {
    bool empty = true;      // nothing after the program name
    bool valid = true;      // false: an unknown option letter
    bool tooLong = false;   // the line, the image path or an option value is too long
    std::string imagePath;  // first piece, unless it is an option
    bool compact = false;   // image given (or X): small window, exit after the transfer
    int loadSlot = 255;     // 0..3, 255 = ask
    bool showSlotDialog = true;
    int launchSlot = 0;
    bool launchGiven = false;
    int port = kPortNotGiven;
    std::string portDevice;  // a device path or "virtual" given with option P
    std::string osImagePath;
    bool showUsage = false;
    int overrideFlags = 0;
    int maxBaud = 0;
    bool fileMode = false;
    int traceLevel = 0;
    bool batch = false;
    int probeLimitSeconds = 0;

    /// A launch slot above 4, or 0 given with option L.
    bool launchSlotInvalid() const {
        return launchSlot > kLoadSlots || (launchGiven && launchSlot == 0);
    }
};

/// Reads an unsigned number: hexadecimal after "0x", octal after a leading 0,
/// decimal otherwise; reading stops at the first character that does not fit.
unsigned parseOptionNumber(std::string_view text);

/// True when `text` starts with a digit of its base ("0x" needs a hex digit after it).
bool hasOptionDigits(std::string_view text);

/// Splits at every blank followed by "-" or "/".
std::vector<std::string> splitCommandLine(std::string_view text);

CommandLine parseCommandLine(std::string_view text);

/// The program's arguments joined with single blanks, as one command line.
std::string joinArguments(int argc, const char* const* argv, int first = 1);

/// The program's arguments as a command line. A first argument that names an
/// existing file is the image path whole, even when it holds " -" (a folder
/// such as "Orders - Copy"), because the compiler passes it as one argument;
/// the other arguments are split into options as a typed command line is.
CommandLine parseArguments(int argc, const char* const* argv,
                           bool (*isFile)(const std::string& path));

}  // namespace tarvo::xfer
