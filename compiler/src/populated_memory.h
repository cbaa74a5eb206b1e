// Memory handed out with its pages already in place.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace tarvo::compiler {

// Blocks for containers filled at once: each block comes from the system with
// all its pages mapped in one call, instead of one page fault per page as it is
// first written. (Alignments beyond a page go to the default resource.)
class PopulatedMemory : public std::pmr::memory_resource {
  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

// The process's one instance.
PopulatedMemory* populatedMemory();

// A store that only grows and gives everything back at once, as the parse tree
// needs: it hands out memory from a large reserved range and maps the range's
// pages a chunk at a time just ahead of use, so the tree costs neither a page
// fault per page nor pages it never uses.
class PopulatedArena : public std::pmr::memory_resource {
  public:
    // Address space is reserved `firstRangeBytes` at first, twice as much each time after.
    explicit PopulatedArena(std::size_t firstRangeBytes = std::size_t{16} << 20)
        : nextRangeBytes_(firstRangeBytes) {}
    PopulatedArena(const PopulatedArena&) = delete;
    PopulatedArena& operator=(const PopulatedArena&) = delete;
    ~PopulatedArena() override;

  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
    void reserveRange(std::size_t atLeast);

    struct Range {
        char* start;
        std::size_t bytes;
    };
    std::vector<Range> ranges_;
    char* next_ = nullptr;       // first free byte of the current range
    char* populated_ = nullptr;  // end of its pages mapped so far
    char* end_ = nullptr;
    std::size_t nextRangeBytes_;
};

}  // namespace tarvo::compiler
