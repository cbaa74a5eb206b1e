// Placeholder filling for the message tables.
#include "tarvo/common/message_text.h"

namespace tarvo {

std::string fillMessage(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd')) {
            if (next < args.size()) out += args[next++];
            ++i;
            continue;
        }
        out += text[i];
    }
    for (; next < args.size(); ++next) {
        if (!args[next].empty()) out += ": " + args[next];
    }
    return out;
}

}  // namespace tarvo
