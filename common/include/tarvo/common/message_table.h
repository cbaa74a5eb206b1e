// MessageTable: the lookup shared by the programs' message tables. Each
// program keeps its own ids and texts as one X-macro list of
// X(constantName, id, "text") rows; this file turns such a list into id
// constants and a sorted table, finds a text by its id and fills it in.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

/// One message of a table: its id and its text.
struct MessageEntry {
    int id;
    std::string_view text;
};

// The two uses of a row of a program's list: `namespace msg {
// LIST(TARVO_MESSAGE_ID) }` names every id, and `MessageEntry entries[] = {
// LIST(TARVO_MESSAGE_ENTRY) }` lists the texts under their ids.
#define TARVO_MESSAGE_ID(name, id, text) inline constexpr int name = id;
#define TARVO_MESSAGE_ENTRY(name, id, text) {id, text},

/// Shown for an id a table lacks.
inline constexpr std::string_view kUnknownMessageText = "Unknown message";

/// A program's messages, listed by ascending id with each id once; each table
/// checks that at compile time with static_assert(table.sortedById()).
class MessageTable {
  public:
    constexpr explicit MessageTable(std::span<const MessageEntry> entries) : entries_(entries) {}

    /// True when every id stands once, in ascending order, as the lookup needs.
    constexpr bool sortedById() const {
        for (std::size_t i = 1; i < entries_.size(); ++i)
            if (entries_[i - 1].id >= entries_[i].id) return false;
        return true;
    }

    /// The text of `id`, or an empty view when the table lacks it.
    std::string_view text(int id) const;
    /// Every id of the table, in ascending order.
    std::vector<int> ids() const;
    /// The text of `id` (kUnknownMessageText when the table lacks it) with its
    /// placeholders filled from `args` as fillMessage does.
    std::string format(int id, const std::vector<std::string>& args) const;

  private:
    std::span<const MessageEntry> entries_;
};

}  // namespace tarvo
