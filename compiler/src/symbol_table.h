// Numbers every qualified name of a compile, from 369 upward, in order of first use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::compiler {

inline constexpr int kFirstSymbol = 369;
inline constexpr int kSymbolCapacity = 2000;

// A flat table sized once for every name a compile may have: the names are kept
// one after another in one text, the slots only point into it, so entering a
// name costs no allocation of its own.
class SymbolTable {
  public:
    SymbolTable();

    // Number of `name`, entering it when new; 0 once the table is full.
    int symbolOf(std::string_view name);
    bool overflowed() const { return overflowed_; }

  private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t entry = 0;  // 1 + index into entries_; 0 for a free slot
    };
    struct Entry {
        uint32_t offset;  // where the name starts in names_
        uint32_t length;
    };
    // Twice the capacity, rounded up to a power of two: probe runs stay short.
    static constexpr uint32_t kSlotCount = 4096;
    static_assert(kSlotCount >= 2 * kSymbolCapacity && (kSlotCount & (kSlotCount - 1)) == 0);

    std::vector<Slot> slots_;
    std::vector<Entry> entries_;  // in order of first use: symbol = kFirstSymbol + index
    std::string names_;
    bool overflowed_ = false;
};

}  // namespace tarvo::compiler
