// Memory handed out with its pages already in place.
#pragma once

#include <cstddef>
#include <memory_resource>

namespace tarvo::compiler {

// Blocks for a growing store that fills them at once: each block comes from the
// system with all its pages mapped in one call, instead of one page fault per
// page as the store first touches it. (Alignments beyond a page, which the
// store never asks for, go to the default resource.)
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

}  // namespace tarvo::compiler
