// TransferStrings: the transfer utility's texts behind the shared lookup.
#include "tarvo/common/transfer_strings.h"

#include "tarvo/common/message_table.h"

namespace tarvo::xfer {
namespace {

// The entries come from expanding TARVO_TRANSFER_MESSAGES with TARVO_MESSAGE_ENTRY, so the list of
// texts is kept in that macro.
constexpr MessageEntry kEntries[] = {TARVO_TRANSFER_MESSAGES(TARVO_MESSAGE_ENTRY)};
constexpr MessageTable kTable(kEntries);
// A duplicate or out-of-order id in the macro list stops the build.
static_assert(kTable.sortedById(), "the message table must list its ids once, in ascending order");

}  // namespace

std::string_view transferString(int id) {
    return kTable.text(id);
}

std::vector<int> transferStringIds() {
    return kTable.ids();
}

// Placeholders are filled from args by the shared table's rules.
std::string transferMessage(int id, const std::vector<std::string>& args) {
    return kTable.format(id, args);
}

}  // namespace tarvo::xfer
