// Populated blocks through mmap: the kernel maps every page of a block in one go.
#include "populated_memory.h"

#include <sys/mman.h>

#include <new>

namespace tarvo::compiler {
namespace {

constexpr std::size_t kPageBytes = 4096;

std::size_t roundedToPages(std::size_t bytes) {
    return (bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
}

}  // namespace

void* PopulatedMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (alignment > kPageBytes) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    void* block = ::mmap(nullptr, roundedToPages(bytes), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}

void PopulatedMemory::do_deallocate(void* block, std::size_t bytes, std::size_t alignment) {
    if (alignment > kPageBytes) {
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
        return;
    }
    ::munmap(block, roundedToPages(bytes));
}

PopulatedMemory* populatedMemory() {
    static PopulatedMemory memory;
    return &memory;
}

}  // namespace tarvo::compiler
