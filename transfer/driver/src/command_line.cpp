// Parsing the tarvoxfer command line.
#include "tarvo/xfer/driver/command_line.h"

#include <cctype>
#include <cstdint>

#include "tarvo/common/transfer_strings.h"
#include "tarvo/xfer/image/image_path.h"
#include "tarvo/xfer/protocol/step_table.h"
#include "tarvo/xfer/protocol/transfer_session.h"

namespace tarvo::xfer {

// The usage text is a single message from the shared transfer strings; both --help and the
// refusals print it.
std::string usageText() {
    return transferMessage(msg::kUsage);
}

// Checks only that a number starts: "0x1F" and "7" pass, "0x", "x5" and "" fail. Used for -P,
// where parseOptionNumber would answer 0 for text with no digits.
bool hasOptionDigits(std::string_view text) {
    bool hex = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (!hex) return !text.empty() && text[0] >= '0' && text[0] <= '9';
    return text.size() > 2 && std::isxdigit(static_cast<unsigned char>(text[2]));
}

// C-style base: "0x1F" reads as 31 (hex), "017" reads as 15 (octal), "12" reads as 12. Reading
// stops at the first character that is not a digit of the base, so "09" reads as 0 and "12ab"
// reads as 12. Empty text answers 0.
unsigned parseOptionNumber(std::string_view text) {
    unsigned base = 10;
    std::size_t i = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        i = 2;
    } else if (!text.empty() && text[0] == '0') {
        base = 8;
    }
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            break;
        // A letter digit is also refused in base 10 or 8: 'a' gives 10, which is not below 10.
        if (digit >= base) break;
        value = value * base + digit;
        // Clamping at each step keeps value within 32 bits plus one digit, so the multiply on the
        // next step cannot overflow 64 bits.
        if (value > 0xFFFFFFFFu) value = 0xFFFFFFFFu;  // saturate instead of wrapping
    }
    return unsigned(value);
}

// Splits only at a space that comes right before '-' or '/', so spaces inside an image path
// survive. For example, "my file.hex  -A2" gives "my file.hex " and "-A2", and the trim below
// removes the trailing space. Always answers at least one piece.
std::vector<std::string> splitCommandLine(std::string_view text) {
    std::vector<std::string> pieces;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A trailing space has no next character, so it never splits.
        if (text[i] == ' ' && i + 1 < text.size() && (text[i + 1] == '-' || text[i + 1] == '/')) {
            pieces.push_back(current);
            current.clear();
            continue;
        }
        current += text[i];
    }
    pieces.push_back(current);
    for (auto& p : pieces)
        while (!p.empty() && p.back() == ' ') p.pop_back();
    return pieces;
}

namespace {
// On Linux an image path starts with "/" too: a piece beginning with "/" is an
// option only when it holds no other "/" and no "." (such as "/A2" or "/?").
bool isOption(const std::string& piece) {
    // A lone "-" or "/" counts as an option. It is then refused below because it has no letter.
    if (piece.size() < 2) return !piece.empty() && (piece[0] == '-' || piece[0] == '/');
    if (piece[0] == '-') return true;
    if (piece[0] != '/') return false;
    return piece.find('/', 1) == std::string::npos && piece.find('.') == std::string::npos;
}
}  // namespace

CommandLine parseCommandLine(std::string_view text) {
    CommandLine cl;
    if (text.size() >= kMaxCommandLine) {
        // Refused whole: keeping part of it could program another port or slot.
        cl.empty = false;
        cl.tooLong = true;
        return cl;
    }
    // Leading spaces are skipped here because splitCommandLine does not drop them.
    std::size_t first = text.find_first_not_of(' ');
    // A blank line returns before empty is cleared, which lets the window start idle.
    if (first == std::string_view::npos) return cl;
    cl.empty = false;
    auto pieces = splitCommandLine(text.substr(first));
    std::size_t i = 0;
    // Only the first piece may be an image path. A bare path seen later makes the whole line
    // invalid.
    if (!isOption(pieces[0])) {
        cl.imagePath = pieces[0];
        cl.compact = true;
        if (cl.imagePath.size() > kMaxImagePath) cl.tooLong = true;
        i = 1;
    }
    for (; i < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        if (p.size() < 2 || (p[0] != '-' && p[0] != '/')) {
            cl.valid = false;
            return cl;
        }
        // Option letters are case-insensitive: "-a2" is the same as "-A2".
        char letter = char(std::toupper(static_cast<unsigned char>(p[1])));
        std::string value = p.substr(2);
        unsigned n = parseOptionNumber(value);
        switch (letter) {
            case 'A':
                // Slots are 1-based on the line and 0-based in loadSlot, so "-A2" gives 1. A
                // number out of range is ignored and keeps the slot dialog.
                if (n >= 1 && n <= kLoadSlots) {
                    cl.loadSlot = int(n - 1);
                    cl.showSlotDialog = false;
                }
                break;
            case 'L':
                // Clamped, so "-L0x400" gives 255.
                cl.launchSlot = n > 255 ? 255 : int(n);
                cl.launchGiven = true;
                break;
            case 'P':
                // "-P/dev/ttyS1" or the virtual name sets a device; "-P3" sets a number within
                // kFirstPort..kLastPort.
                if (namesPortDevice(value)) {
                    cl.portDevice = value;
                } else if (!hasOptionDigits(value) || n < kFirstPort || n > kLastPort) {
                    // "-P0x" or "-P0" names no port; guessing one would open a real device.
                    cl.valid = false;
                    return cl;
                } else {
                    cl.port = int(n);
                }
                break;
            // Later options win: "-P/dev/x -2" leaves port 2 and no device.
            case '1':
            case '2':
            case '3':
            case '4':
                cl.port = letter - '0';
                cl.portDevice.clear();
                break;
            case 'O':
                cl.osImagePath = value;  // the line's own limit keeps it short
                break;
            case '?':
                cl.showUsage = true;
                break;
            case 'S':
                // -S replaces the flags with both send bits. -$ flips the OS bit each time it
                // appears, so "-$ -$" leaves that bit as it started, and it always adds the
                // application bit.
                cl.overrideFlags = kOverrideSendOs | kOverrideSendApp;
                break;
            case '$':
                cl.overrideFlags = (cl.overrideFlags ^ kOverrideSendOs) | kOverrideSendApp;
                break;
            case '6':
                cl.maxBaud = kMaxBaud9600;
                break;
            case '7':
                cl.maxBaud = kMaxBaud19200;
                break;
            case '8':
                cl.maxBaud = kMaxBaud38400;
                break;
            case 'E':
                cl.maxBaud = kMaxBaudEmulator;
                break;
            case 'F':
                cl.fileMode = true;
                break;
            case 'T':
                cl.traceLevel = 1;
                break;
            case 'U':
                // Any other number is ignored without making the line invalid.
                if (n == kTraceAccessCode) cl.traceLevel = 2;
                break;
            case 'C':
                cl.batch = true;
                break;
            case 'D':
                cl.probeLimitSeconds = int(n > kMaxProbeLimitSeconds ? kMaxProbeLimitSeconds : n);
                break;
            case 'X':
                cl.compact = true;
                break;
            // Accepted and ignored.
            case 'B':
                break;
            default:
                cl.valid = false;
                return cl;
        }
    }
    return cl;
}

// Joined with single spaces, so splitCommandLine can split the pieces again. An argument that
// holds a space before '-' or '/' is split there too.
std::string joinArguments(int argc, const char* const* argv, int first) {
    std::string out;
    for (int i = first; i < argc; ++i) {
        if (i > first) out += ' ';
        out += argv[i];
    }
    return out;
}

CommandLine parseArguments(int argc, const char* const* argv,
                           bool (*isFile)(const std::string& path)) {
    // An existing regular file in argv[1] is taken whole as the image. This keeps a path such as
    // "/opt/img" from being read as an option or split at its spaces.
    if (argc < 2 || !isFile(argv[1])) return parseCommandLine(joinArguments(argc, argv));
    std::string path = argv[1];
    CommandLine cl = parseCommandLine(joinArguments(argc, argv, 2));
    // The remaining arguments must all be options; any non-option first piece makes the line
    // invalid.
    if (!cl.imagePath.empty()) cl.valid = false;  // a second image path is no option
    cl.empty = false;
    cl.imagePath = path;
    cl.compact = true;
    if (path.size() > kMaxImagePath) cl.tooLong = true;
    return cl;
}

}  // namespace tarvo::xfer
