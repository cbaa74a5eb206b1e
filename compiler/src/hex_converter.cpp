// Image conversion driven by the branch-target positions the code generator recorded,
// so operands and glyph words are never taken for codes and never replaced.
#include "hex_converter.h"

#include <algorithm>
#include <utility>

#include "tarvo/common/hex_record.h"

#include "symbol_table.h"

namespace tarvo::compiler {
namespace {

void appendHeader(std::string& out, const ConversionInput& input) {
    const uint8_t zeros[4] = {0, 0, 0, 0};
    appendRecordLine(out, 0, tarvo::kHexEndOfFile, zeros);
    const uint8_t count[2] = {static_cast<uint8_t>((input.nodeCount >> 8) & 0xFF),
                              static_cast<uint8_t>(input.nodeCount & 0xFF)};
    appendRecordLine(out, 0, tarvo::kHexEndOfFile, count);
    if (input.modelText == "Strix VK61" || input.modelText == "Strix VK81") {
        const char* tag = input.modelText == "Strix VK61" ? "VK61" : "VK81";
        appendRecordLine(out, 0, tarvo::kHexEndOfFile, {reinterpret_cast<const uint8_t*>(tag), 4});
    }
}

}  // namespace

void appendImage(const ConversionInput& input, std::string& out) {
    out.reserve(out.size() + input.records.size() * kRecordLineBytes + 128);
    appendHeader(out, input);
    appendLoadSegmentLine(out);
    // Record by record: the branch targets that fall in it get their label addresses, the
    // end-of-code record its checksum over the resolved bytes before it, and every word is
    // swapped, as the terminal reads words low byte first.
    const size_t* nextResolved = input.resolvedWords.data();
    const size_t* const resolvedEnd = nextResolved + input.resolvedWords.size();
    uint32_t byteSum = 0;
    for (size_t r = 0; r < input.records.size(); ++r) {
        const DataRecord& record = input.records[r];
        uint8_t data[kMaxRecordBytes];
        std::span<const uint8_t> written = input.bytes.subspan(record.offset, record.length);
        std::copy(written.begin(), written.end(), data);
        for (; nextResolved != resolvedEnd && 2 * *nextResolved < record.offset + record.length;
             ++nextResolved) {
            size_t at = 2 * *nextResolved - record.offset;
            int slot = (data[at] << 8 | data[at + 1]) - kFirstSymbol;
            if (slot < 0 || slot >= static_cast<int>(input.labels.size())) continue;
            data[at] = static_cast<uint8_t>(input.labels[slot] >> 8);
            data[at + 1] = static_cast<uint8_t>(input.labels[slot] & 0xFF);
        }
        size_t summed = record.length;
        if (static_cast<int>(r) == input.endOfCodeRecord && record.length >= 2) summed -= 2;
        for (size_t i = 0; i < summed; ++i) byteSum += data[i];
        if (summed != record.length) {
            uint16_t checksum = static_cast<uint16_t>(0x100 - (byteSum & 0xFF));
            data[summed] = static_cast<uint8_t>(checksum >> 8);
            data[summed + 1] = static_cast<uint8_t>(checksum & 0xFF);
        }
        for (size_t i = 0; i + 1 < record.length; i += 2) std::swap(data[i], data[i + 1]);
        appendRecordLine(out, record.address, tarvo::kHexData, {data, record.length});
    }
    appendEndOfFileLine(out);
}

}  // namespace tarvo::compiler
