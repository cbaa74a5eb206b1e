// Lookup and formatting over a program's message table.
#include "tarvo/common/message_table.h"

#include <algorithm>

#include "tarvo/common/message_text.h"

namespace tarvo {

// The binary search relies on the entries being sorted by ascending id. A missing id gives an
// empty view, which callers treat the same as an entry whose text is empty.
std::string_view MessageTable::text(int id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const MessageEntry& e, int wanted) { return e.id < wanted; });
    if (it == entries_.end() || it->id != id) return {};
    return it->text;
}

std::vector<int> MessageTable::ids() const {
    std::vector<int> ids;
    ids.reserve(entries_.size());
    for (const MessageEntry& e : entries_) ids.push_back(e.id);
    return ids;
}

std::string MessageTable::format(int id, const std::vector<std::string>& args) const {
    std::string_view found = text(id);
    // An unknown id still gets its arguments filled in, using kUnknownMessageText as the pattern.
    return fillMessage(found.empty() ? kUnknownMessageText : found, args);
}

}  // namespace tarvo
