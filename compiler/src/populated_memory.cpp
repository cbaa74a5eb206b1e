// Populated memory through mmap and madvise: the kernel maps many pages in one call.
#include "populated_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace tarvo::compiler {
namespace {

constexpr std::size_t kPageBytes = 4096;
// Pages of the arena are mapped this many bytes at a time.
constexpr std::size_t kPopulateChunkBytes = 64 * 1024;

std::size_t roundedUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

void* PopulatedMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (alignment > kPageBytes) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    void* block = ::mmap(nullptr, roundedUp(bytes, kPageBytes), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}

void PopulatedMemory::do_deallocate(void* block, std::size_t bytes, std::size_t alignment) {
    if (alignment > kPageBytes) {
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
        return;
    }
    ::munmap(block, roundedUp(bytes, kPageBytes));
}

PopulatedMemory* populatedMemory() {
    static PopulatedMemory memory;
    return &memory;
}

PopulatedArena::~PopulatedArena() {
    for (const Range& range : ranges_) ::munmap(range.start, range.bytes);
}

void PopulatedArena::reserveRange(std::size_t atLeast) {
    std::size_t bytes = roundedUp(std::max(atLeast, nextRangeBytes_), kPageBytes);
    // Address space only: pages are mapped as the range fills.
    void* start = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    ranges_.push_back({static_cast<char*>(start), bytes});
    next_ = populated_ = static_cast<char*>(start);
    end_ = next_ + bytes;
    nextRangeBytes_ = 2 * bytes;
}

void* PopulatedArena::do_allocate(std::size_t bytes, std::size_t alignment) {
    auto alignedNext = [&] {
        auto at = reinterpret_cast<std::uintptr_t>(next_);
        return reinterpret_cast<char*>((at + alignment - 1) / alignment * alignment);
    };
    char* block = alignedNext();
    if (!next_ || static_cast<std::size_t>(end_ - block) < bytes) {
        reserveRange(bytes + alignment);
        block = alignedNext();
    }
    next_ = block + bytes;
    if (next_ > populated_) {
        std::size_t chunk =
            roundedUp(static_cast<std::size_t>(next_ - populated_), kPopulateChunkBytes);
        if (chunk > static_cast<std::size_t>(end_ - populated_))
            chunk = static_cast<std::size_t>(end_ - populated_);
        // A hint: where the kernel cannot, the pages fault in as they are written.
        ::madvise(populated_, chunk, MADV_POPULATE_WRITE);
        populated_ += chunk;
    }
    return block;
}

}  // namespace tarvo::compiler
