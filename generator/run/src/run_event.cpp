// Events-file lines and the text conversions of terminal bytes.
#include "tarvo/run/run_event.h"

#include <charconv>

#include "tarvo/model/node_key.h"
#include "tarvo/script/ansi_codec.h"

namespace tarvo::run {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The trailing side also drops '\r', so lines with Windows line ends trim the same way.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Decodes UTF-8 into 16-bit text; false on a malformed sequence or a
// character beyond the 16-bit range (no terminal byte stands for one).
bool decodeUtf8(std::string_view in, std::u16string& out) {
    for (std::size_t i = 0; i < in.size();) {
        const auto lead = static_cast<unsigned char>(in[i]);
        // Only sequences of 1 to 3 bytes are accepted. A 4-byte lead gives -1, since its character
        // would lie beyond 16 bits.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : -1;
        // The check refuses a sequence whose continuation bytes would run past the end of the
        // input.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= in.size()) return false;
        char32_t code = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : (lead & 0x0F);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 2) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // C3 A9 decodes to 0x03 << 6 | 0x29 = 0xE9. C0 80 decodes to 0, below 0x80, so it is
        // overlong and refused. Surrogate code points are refused too.
        const bool overlong = (extra == 1 && code < 0x80) || (extra == 2 && code < 0x800);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF)) return false;
        out += static_cast<char16_t>(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

std::string bytesToUtf8(std::string_view bytes) {
    return toUtf8(script::ansiToWide(bytes));
}

// bytes is assigned only on success, so a refused text leaves it unchanged.
bool utf8ToBytes(std::string_view utf8, Bytes& bytes) {
    std::u16string wide;
    if (!decodeUtf8(utf8, wide) || !script::isAnsiRepresentable(wide)) return false;
    bytes = script::wideToAnsi(wide);
    return true;
}

namespace {
// The word, then its value. Appended rather than `"word" + value`: GCC 12 at
// -O3 takes the literal-plus-string for an overlapping copy (a false
// -Wrestrict) and fails the Release build.
std::string joined(std::string_view word, const std::string& value) {
    std::string text(word);
    text += value;
    return text;
}
}  // namespace

std::string functionKeyName(int key) {
    return joined("F", std::to_string(key));
}

// Gives the events-file form of an event, so parseEventLine reads it back; F3 gives "F3" and a
// 5-second wait gives "wait 5".
std::string eventText(const RunEvent& event) {
    switch (event.kind) {
        case EventKind::FunctionKey:
            return functionKeyName(event.key);
        case EventKind::Keys:
            return joined("keys ", bytesToUtf8(event.text));
        case EventKind::Scan:
            return joined("scan ", bytesToUtf8(event.text));
        case EventKind::Serial:
            return joined("serial ", bytesToUtf8(event.text));
        case EventKind::Wait:
            return joined("wait ", std::to_string(event.seconds));
    }
    return {};
}

// Empty lines and lines starting with '#' give neither an event nor an error.
ParsedEventLine parseEventLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == '#') return {};
    // Only one digit from 1 to kFunctionKeyCount is matched here; any other F word falls through
    // to the unknown-event error.
    if (text.size() == 2 && text[0] == 'F' && text[1] >= '1' && text[1] < '1' + kFunctionKeyCount)
        return {RunEvent::functionKey(text[1] - '0'), {}};
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    // The data keeps its inner and trailing blanks as typed.
    std::string_view data;
    // data is cut from the untrimmed line after the first space, so "keys  ab " gives " ab ",
    // keeping its inner and trailing blanks.
    if (space != std::string_view::npos)
        data = line.substr(static_cast<std::size_t>(text.data() - line.data()) + space + 1);
    if (word == "wait") {
        const std::string_view digits = trimmed(data);
        std::int64_t seconds = 0;
        // from_chars takes no '+' sign. "-1" parses but fails the range check, and any trailing
        // non-digit fails the end check.
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
            seconds < 0 || seconds > kMaxWaitSeconds)
            return {std::nullopt,
                    "wait needs a number of seconds from 0 to " + std::to_string(kMaxWaitSeconds)};
        return {RunEvent::wait(seconds), {}};
    }
    RunEvent event;
    if (word == "keys")
        event.kind = EventKind::Keys;
    else if (word == "scan")
        event.kind = EventKind::Scan;
    else if (word == "serial")
        event.kind = EventKind::Serial;
    else
        return {std::nullopt, "unknown event \"" + std::string(word) +
                                  "\" (expected F1..F8, keys, scan, serial or wait)"};
    // A word with no data, such as "keys" alone, gives an empty text, because an empty string
    // converts without error.
    if (!utf8ToBytes(data, event.text))
        return {std::nullopt, "the text holds a character the terminal cannot show"};
    return {event, {}};
}

}  // namespace tarvo::run
