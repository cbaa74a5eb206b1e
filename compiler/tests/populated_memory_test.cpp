// The parse tree's arena and the populated blocks of the record writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <vector>

#include "populated_memory.h"

namespace tarvo::compiler {
namespace {

struct Block {
    unsigned char* at;
    size_t bytes;
    unsigned char fill;
};

// Every block is aligned as asked, and keeps what was written into it while
// the arena crosses its mapped chunks and then its reserved ranges.
TEST(PopulatedArena, BlocksStayAlignedAndIntactAcrossChunksAndRanges) {
    PopulatedArena arena(1 << 20);
    std::vector<Block> blocks;
    const size_t sizes[] = {1, 7, 56, 4096, 70000, 300000};
    const size_t alignments[] = {1, 8, 16, 64};
    size_t total = 0;
    for (int round = 0; total < (4u << 20); ++round) {
        size_t bytes = sizes[round % 6];
        size_t alignment = alignments[round % 4];
        auto* at = static_cast<unsigned char*>(arena.allocate(bytes, alignment));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u);
        unsigned char fill = static_cast<unsigned char>(round);
        std::memset(at, fill, bytes);
        blocks.push_back({at, bytes, fill});
        total += bytes;
    }
    // One block larger than any range reserved so far.
    auto* large = static_cast<unsigned char*>(arena.allocate(20u << 20, 16));
    large[0] = 1;
    large[(20u << 20) - 1] = 2;
    for (const Block& block : blocks) {
        ASSERT_EQ(block.at[0], block.fill);
        ASSERT_EQ(block.at[block.bytes - 1], block.fill);
    }
}

TEST(PopulatedMemory, GrowingVectorKeepsItsContents) {
    std::pmr::vector<uint32_t> values(populatedMemory());
    for (uint32_t i = 0; i < 300000; ++i) values.push_back(i);
    for (uint32_t i = 0; i < 300000; i += 997) ASSERT_EQ(values[i], i);
}

}  // namespace
}  // namespace tarvo::compiler
