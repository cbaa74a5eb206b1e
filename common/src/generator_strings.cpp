// GeneratorStrings: the generator's texts behind the shared lookup.
#include "tarvo/common/generator_strings.h"

#include <algorithm>

#include "tarvo/common/message_table.h"

namespace tarvo {
namespace {

constexpr MessageEntry kEntries[] = {TARVO_GENERATOR_MESSAGES(TARVO_MESSAGE_ENTRY)};
constexpr MessageTable kTable(kEntries);
static_assert(kTable.sortedById(), "the message table must list its ids once, in ascending order");

}  // namespace

std::string_view generatorString(int id) {
    return kTable.text(id);
}

bool hasGeneratorString(int id) {
    return !generatorString(id).empty();
}

std::vector<int> generatorStringIds() {
    return kTable.ids();
}

std::string formatGeneratorMessage(int id, const std::vector<std::string>& args) {
    return kTable.format(id, args);
}

std::string_view generatorMessageText(int id) {
    std::string_view text = generatorString(id);
    return text.empty() ? kUnknownMessageText : text;
}

std::string formatGeneratorMessageDetail(int id, std::string_view detail) {
    const std::string_view text = generatorMessageText(id);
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

}  // namespace tarvo
