// Turns the written records into the final image: headers, resolved branch targets, byte swap.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "record_writer.h"

namespace tarvo::compiler {

// Views of the code generator's and the record writer's results, which outlive the conversion.
struct ConversionInput {
    std::span<const uint8_t> bytes;         // the data bytes in the order written
    std::span<const DataRecord> records;    // the data records they form
    std::span<const uint16_t> labels;       // label address per symbol (index = symbol - 369)
    std::span<const size_t> resolvedWords;  // word indexes holding branch-target symbols, ascending
    int endOfCodeRecord = -1;               // index of the end-of-code data record
    int nodeCount = 0;
    std::string_view modelText;
};

// Appends the image text to `out`.
void appendImage(const ConversionInput& input, std::string& out);

}  // namespace tarvo::compiler
