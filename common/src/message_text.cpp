// Placeholder filling for the message tables.
#include "tarvo/common/message_text.h"

#include <algorithm>

namespace tarvo {

// Fills "%s" and "%d", each with an optional width digit from 1 to 9, from args in order. "%3d"
// with "7" gives "  7". Missing args give empty text. A '%' followed by anything else is copied as
// is. Returns the number of args used.
std::size_t fillPlaceholders(std::string& out, std::string_view text,
                             std::span<const std::string_view> args) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' that is the last character also takes this plain path.
        if (text[i] != '%' || i + 1 >= text.size()) {
            // The plain text up to the next '%' at once.
            std::size_t end = std::min(text.find('%', i + 1), text.size());
            out.append(text.substr(i, end - i));
            // Uses end - 1 because the loop's ++i then lands on the next '%'.
            i = end - 1;
            continue;
        }
        std::size_t width = 0;
        std::size_t at = i + 1;
        // When a width digit ends the text, no placeholder is found. The '%' is copied here, and
        // the digit is copied on the next pass.
        if (text[at] >= '1' && text[at] <= '9') width = std::size_t(text[at++] - '0');
        if (at < text.size() && (text[at] == 's' || text[at] == 'd')) {
            std::string_view arg = next < args.size() ? args[next++] : std::string_view();
            if (arg.size() < width) out.append(width - arg.size(), ' ');
            out += arg;
            i = at;
        } else {
            out += text[i];
        }
    }
    return next;
}

std::string fillMessage(std::string_view text, const std::vector<std::string>& args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::string out;
    // Args left over after the placeholders are appended as ": arg", and empty ones are skipped.
    // For example, "Cannot open %s" with "a.hex" and "denied" gives "Cannot open a.hex: denied".
    for (std::size_t next = fillPlaceholders(out, text, views); next < args.size(); ++next) {
        if (!args[next].empty()) out += ": " + args[next];
    }
    return out;
}

std::string groupedDigits(unsigned long long value) {
    const std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose count of remaining digits is a multiple of three.
        // For example, 1234567 becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace tarvo
