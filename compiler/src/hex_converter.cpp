// Image conversion driven by the branch-target positions the code generator recorded,
// so operands and glyph words are never taken for codes and never replaced.
#include "hex_converter.h"

#include <string_view>

#include "tarvo/common/hex_record.h"

#include "record_writer.h"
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

std::string convertToImage(const ConversionInput& input) {
    std::string out;
    out.reserve(input.recordText.size() + 128);
    appendHeader(out, input);

    size_t wordIndex = 0;
    size_t nextResolved = 0;
    uint32_t byteSum = 0;
    int dataRecord = 0;
    size_t start = 0;
    while (start < input.recordText.size()) {
        size_t end = input.recordText.find('\n', start);
        if (end == std::string::npos) end = input.recordText.size();
        std::string_view line(input.recordText.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        auto record = tarvo::parseHexRecord(line);
        if (!record || line[0] != ':' || !record->checksumOk) return {};
        if (record->type != tarvo::kHexData) {
            out += line;
            out += "\r\n";
            continue;
        }
        if (record->data.size() % 2 != 0) return {};
        std::vector<uint8_t>& data = record->data;
        for (size_t i = 0; i + 1 < data.size(); i += 2, ++wordIndex) {
            while (nextResolved < input.resolvedWords.size() &&
                   input.resolvedWords[nextResolved] < wordIndex)
                ++nextResolved;
            if (nextResolved < input.resolvedWords.size() &&
                input.resolvedWords[nextResolved] == wordIndex) {
                int symbol = data[i] << 8 | data[i + 1];
                int slot = symbol - kFirstSymbol;
                if (slot >= 0 && slot < static_cast<int>(input.labels.size())) {
                    data[i] = static_cast<uint8_t>(input.labels[slot] >> 8);
                    data[i + 1] = static_cast<uint8_t>(input.labels[slot] & 0xFF);
                }
            }
        }
        size_t summed = data.size();
        if (dataRecord == input.endOfCodeRecord && data.size() >= 2) {
            summed -= 2;
            for (size_t i = 0; i < summed; ++i) byteSum += data[i];
            uint16_t checksum = static_cast<uint16_t>(0x100 - (byteSum & 0xFF));
            data[data.size() - 2] = static_cast<uint8_t>(checksum >> 8);
            data[data.size() - 1] = static_cast<uint8_t>(checksum & 0xFF);
        } else {
            for (size_t i = 0; i < summed; ++i) byteSum += data[i];
        }
        for (size_t i = 0; i + 1 < data.size(); i += 2) std::swap(data[i], data[i + 1]);
        appendRecordLine(out, record->address, tarvo::kHexData, data);
        ++dataRecord;
    }
    return out;
}

}  // namespace tarvo::compiler
