// Script messages: looked up in the generator's message table.
#include "tarvo/script/script_messages.h"

#include <algorithm>
#include <vector>

namespace tarvo::script {

std::string_view messageText(int id) {
    std::string_view text = generatorString(id);
    return text.empty() ? kUnknownMessageText : text;
}

std::string formatMessage(int id, std::string_view detail) {
    const std::string_view text = messageText(id);
    std::vector<std::string> args;
    if (text.find('%') == std::string_view::npos) {
        if (!detail.empty()) args.emplace_back(detail);
    } else {
        // One placeholder per line of the detail; lines beyond them are dropped.
        const std::size_t placeholders =
            static_cast<std::size_t>(std::count(text.begin(), text.end(), '%'));
        std::size_t start = 0;
        while (args.size() < placeholders) {
            const std::size_t newline = detail.find('\n', start);
            args.emplace_back(detail.substr(start, newline - start));
            if (newline == std::string_view::npos) break;
            start = newline + 1;
        }
    }
    return formatGeneratorMessage(id, args);
}

}  // namespace tarvo::script
