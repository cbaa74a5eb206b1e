// TransferStrings: lookup and formatting over the one message table.
#include "tarvo/common/transfer_strings.h"

#include <algorithm>
#include <iterator>

#include "tarvo/common/message_text.h"

namespace tarvo::xfer {
namespace {

struct Entry {
    int id;
    std::string_view text;
};

constexpr Entry kStrings[] = {
#define TARVO_TRANSFER_MESSAGE_ENTRY(name, id, text) {id, text},
    TARVO_TRANSFER_MESSAGES(TARVO_TRANSFER_MESSAGE_ENTRY)
#undef TARVO_TRANSFER_MESSAGE_ENTRY
};

constexpr bool sortedById() {
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        if (kStrings[i - 1].id >= kStrings[i].id) return false;
    }
    return true;
}
static_assert(sortedById(), "the message table must list its ids once, in ascending order");

}  // namespace

std::string_view transferString(int id) {
    const auto* it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                      [](const Entry& e, int wanted) { return e.id < wanted; });
    if (it == std::end(kStrings) || it->id != id) return {};
    return it->text;
}

std::vector<int> transferStringIds() {
    std::vector<int> ids;
    for (const Entry& e : kStrings) ids.push_back(e.id);
    return ids;
}

std::string transferMessage(int id, const std::vector<std::string>& args) {
    std::string_view text = transferString(id);
    if (text.empty()) text = kUnknownTransferMessage;
    return fillMessage(text, args);
}

}  // namespace tarvo::xfer
