// Symbol numbering with the two reserved system registers entered first.
#include "symbol_table.h"

namespace tarvo::compiler {
namespace {

// FNV-1a: names are short, and this spreads them well enough for linear probing.
uint32_t hashOf(std::string_view name) {
    // These are the standard 32-bit FNV-1a offset basis and prime.
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

}  // namespace

SymbolTable::SymbolTable() : slots_(kSlotCount) {
    entries_.reserve(kSymbolCapacity);
    names_.reserve(16 * kSymbolCapacity);
    // Entered first, these two names always get the numbers 369 and 370.
    symbolOf("VarRegSystem Date");
    symbolOf("VarRegSystem Time");
}

int SymbolTable::symbolOf(std::string_view name) {
    const uint32_t hash = hashOf(name);
    // The slot count is a power of two, so masking wraps the probe. Because there are at least
    // twice as many slots as entries, a free slot always ends the search.
    for (uint32_t i = hash & (kSlotCount - 1);; i = (i + 1) & (kSlotCount - 1)) {
        Slot& slot = slots_[i];
        if (slot.entry == 0) {
            // Names already entered are still found before a free slot is reached. Only new names
            // are refused once the table holds 2000 entries.
            if (entries_.size() >= kSymbolCapacity) {
                overflowed_ = true;
                return 0;
            }
            entries_.push_back(
                {static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size())});
            names_.append(name);
            // The entry is stored as index + 1, so 0 can mark a free slot.
            slot = {hash, static_cast<uint32_t>(entries_.size())};
            return kFirstSymbol + static_cast<int>(entries_.size()) - 1;
        }
        // Comparing hashes first skips most string comparisons on a collision run.
        if (slot.hash != hash) continue;
        const Entry& entry = entries_[slot.entry - 1];
        if (std::string_view(names_).substr(entry.offset, entry.length) == name)
            return kFirstSymbol + static_cast<int>(slot.entry) - 1;
    }
}

}  // namespace tarvo::compiler
