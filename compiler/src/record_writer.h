// Packs the word stream into the data records of the intermediate record file.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <vector>

#include "populated_memory.h"

#include "tarvo/compiler/compile_messages.h"

namespace tarvo::compiler {

inline constexpr int kMaxRecordBytes = 32;
// Characters of one data record line at most: the colon, length, address,
// type and checksum (11), two digits per byte, and the line end.
inline constexpr size_t kRecordLineBytes = 11 + 2 * kMaxRecordBytes + 2;
inline constexpr uint32_t kCodeStartAddress = 0x8000;
// The segment the record file and the image load into (an extended segment record).
inline constexpr uint16_t kLoadSegment = 0x3000;

// One data record: where it loads and which of the written bytes it holds.
struct DataRecord {
    uint16_t address = 0;
    uint32_t offset = 0;  // index of its first byte in the written bytes
    uint32_t length = 0;
};

// The records are kept as bytes and boundaries, not as text: the image is made
// from them directly, and the record file is formatted only when it is wanted.
class RecordWriter {
  public:
    RecordWriter(CompileMessages& messages, int languageIndex);

    void writeWord(uint16_t word);
    // Text bytes (even length), starting a new record unless they fit the open one.
    void writeTextBytes(std::span<const uint8_t> bytes);
    // A text with its terminating NUL, padded with a NUL to an even length.
    void writeTerminatedText(std::span<const uint8_t> text);
    void writeBlock(std::span<const uint8_t> bytes);  // one record of its own
    void closeRecord();
    void writeEndOfCode();
    void finish();

    // Address the next written byte will have, and its index in the word stream.
    uint16_t nextAddress() const {
        return static_cast<uint16_t>((recordStart_ + openBytes()) & 0xFFFF);
    }
    size_t nextWordIndex() const { return bytes_.size() / 2; }

    // Every data byte in the order written, and the records they form (once closed).
    std::span<const uint8_t> bytes() const { return bytes_; }
    std::span<const DataRecord> records() const { return records_; }
    // The record file: the load segment, the data records and the end record.
    std::string recordText() const;
    // After finish() every byte written stands in a closed record.
    uint64_t imageBytes() const { return bytes_.size(); }
    int endOfCodeRecord() const { return endOfCodeRecord_; }

  private:
    size_t openBytes() const { return bytes_.size() - recordOffset_; }
    // Closes the open record unless `length` more bytes fit it as a text block.
    void makeRoomForText(size_t length);
    void writeByte(uint8_t byte) {
        if (recordStart_ + openBytes() + 1 > 0x10000) closeRecord();
        bytes_.push_back(byte);
        byteSum_ += byte;
        if (openBytes() == kMaxRecordBytes) closeRecord();
    }

    CompileMessages& messages_;
    int languageIndex_;
    // Filled from start to end: populated blocks spare a page fault per page.
    std::pmr::vector<uint8_t> bytes_{populatedMemory()};
    std::pmr::vector<DataRecord> records_{populatedMemory()};
    size_t recordOffset_ = 0;  // first byte of the open record
    uint32_t recordStart_ = kCodeStartAddress;
    uint32_t byteSum_ = 0;
    int endOfCodeRecord_ = -1;
    bool warned_ = false;
};

// Appends one Intel HEX record line with its checksum and the CR LF line end of the image files.
void appendRecordLine(std::string& out, uint16_t address, uint8_t type,
                      std::span<const uint8_t> data);
// The record before the data records of the record file and the image.
void appendLoadSegmentLine(std::string& out);
// The record after them.
void appendEndOfFileLine(std::string& out);

}  // namespace tarvo::compiler
