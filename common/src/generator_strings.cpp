// GeneratorStrings: the generator's texts behind the shared lookup.
#include "tarvo/common/generator_strings.h"

#include <algorithm>
#include <iterator>
#include <ostream>

#include "tarvo/common/message_table.h"
#include "tarvo/common/message_text.h"

namespace tarvo {
namespace {

// The TARVO_GENERATOR_MESSAGES list macro expands once per row into a MessageEntry.
constexpr MessageEntry kEntries[] = {TARVO_GENERATOR_MESSAGES(TARVO_GENERATOR_ENTRY)};
constexpr MessageTable kTable(kEntries);
// MessageTable::text finds ids by binary search, so the order is checked at compile time rather
// than failing lookups at run time.
static_assert(kTable.sortedById(), "the message table must list its ids once, in ascending order");

// The rows that are titles: a message id never finds a title's text, nor a
// title id a message's.
#define TARVO_TITLE_ROW(kind, name, id, text) TARVO_TITLE_ROW_##kind(id)
// A title row expands to its id followed by a comma, and a message row expands to nothing, so
// kTitleRows ends up holding only the title ids.
#define TARVO_TITLE_ROW_Title(id) id,
#define TARVO_TITLE_ROW_Message(id)
constexpr int kTitleRows[] = {TARVO_GENERATOR_MESSAGES(TARVO_TITLE_ROW)};

// This is a linear search over the title ids.
bool isTitleRow(int id) {
    return std::find(std::begin(kTitleRows), std::end(kTitleRows), id) != std::end(kTitleRows);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, MessageId id) {
    return out << static_cast<int>(id);
}

std::ostream& operator<<(std::ostream& out, TitleId id) {
    return out << static_cast<int>(id);
}

// This overload does not tell titles from messages. Any id missing from the table gives an empty
// view.
std::string_view generatorString(int id) {
    return kTable.text(id);
}

// A title's id passed as a MessageId gives an empty view, so hasGeneratorString is false for it.
std::string_view generatorString(MessageId id) {
    const int row = static_cast<int>(id);
    return isTitleRow(row) ? std::string_view() : generatorString(row);
}

std::string_view generatorString(TitleId id) {
    const int row = static_cast<int>(id);
    return isTitleRow(row) ? generatorString(row) : std::string_view();
}

bool hasGeneratorString(MessageId id) {
    return !generatorString(id).empty();
}

bool hasGeneratorString(TitleId id) {
    return !generatorString(id).empty();
}

std::vector<int> generatorStringIds() {
    return kTable.ids();
}

std::string formatGeneratorMessage(MessageId id, const std::vector<std::string>& args) {
    const std::string_view text = generatorString(id);
    // An unknown id, or a title's id, still formats its arguments, using kUnknownMessageText as
    // the pattern.
    return fillMessage(text.empty() ? kUnknownMessageText : text, args);
}

std::string_view generatorTitleText(TitleId id) {
    const std::string_view text = generatorString(id);
    return text.empty() ? kUnknownErrorText : text;
}

// Turns one detail string into arguments. Every '%' in the text counts as a placeholder. For
// example, two '%' with detail "a\nb\nc" give the args "a" and "b". When the text has no '%', the
// whole detail becomes one argument, which fillMessage appends after ": ".
std::string formatGeneratorMessageDetail(MessageId id, std::string_view detail) {
    std::string_view text = generatorString(id);
    if (text.empty()) text = kUnknownMessageText;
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
            // When no newline is left, newline is npos and substr takes the rest of the detail. An
            // empty detail therefore still yields one empty argument.
            args.emplace_back(detail.substr(start, newline - start));
            if (newline == std::string_view::npos) break;
            start = newline + 1;
        }
    }
    return formatGeneratorMessage(id, args);
}

}  // namespace tarvo
