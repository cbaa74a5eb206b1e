// Record writer: 32-byte records from 0x8000, wrapping to 0x0000, end-of-code checksum.
#include "record_writer.h"

#include "tarvo/common/hex_record.h"
#include "tarvo/compiler/script_compiler.h"

namespace tarvo::compiler {

void appendRecordLine(std::string& out, uint16_t address, uint8_t type,
                      std::span<const uint8_t> data) {
    // Each record line gets the CR LF line end after the formatted record.
    tarvo::appendHexRecord(out, address, type, data);
    out += "\r\n";
}

void appendLoadSegmentLine(std::string& out) {
    // The segment goes high byte first, so 0x3000 becomes the bytes 0x30, 0x00.
    const uint8_t segment[2] = {static_cast<uint8_t>(kLoadSegment >> 8),
                                static_cast<uint8_t>(kLoadSegment & 0xFF)};
    appendRecordLine(out, 0, tarvo::kHexExtendedSegment, segment);
}

void appendEndOfFileLine(std::string& out) {
    appendRecordLine(out, 0, tarvo::kHexEndOfFile, {});
}

RecordWriter::RecordWriter(CompileMessages& messages, int languageIndex)
    : messages_(messages), languageIndex_(languageIndex) {
    // Room for an image at the size limit, so the bytes are not copied as they grow.
    bytes_.reserve(kMaxImageBytes + kMaxRecordBytes);
    records_.reserve(kMaxImageBytes / kMaxRecordBytes + 64);
}

void RecordWriter::writeWord(uint16_t word) {
    // A word never straddles two records or wraps past 0xFFFF inside one. The open record is
    // closed first when two more bytes would pass 32 bytes or reach beyond address 0xFFFF.
    if (openBytes() + 2 > kMaxRecordBytes || recordStart_ + openBytes() + 2 > 0x10000)
        closeRecord();
    // Both bytes fit the open record now; the second may fill it.
    const uint8_t high = static_cast<uint8_t>(word >> 8);
    const uint8_t low = static_cast<uint8_t>(word & 0xFF);
    bytes_.push_back(high);
    bytes_.push_back(low);
    byteSum_ += high + low;
    // Closing at exactly 32 bytes means the next write starts a fresh record at the following
    // address.
    if (openBytes() == kMaxRecordBytes) closeRecord();
}

void RecordWriter::makeRoomForText(size_t length) {
    // The condition is equivalent to open + length ≥ 32. With 20 bytes open, a 12-byte text starts
    // a new record, while an 11-byte text joins the open one.
    if (2 * openBytes() + 2 * length > 63) closeRecord();
}

void RecordWriter::writeTextBytes(std::span<const uint8_t> bytes) {
    makeRoomForText(bytes.size());
    for (uint8_t byte : bytes) writeByte(byte);
}

void RecordWriter::writeTerminatedText(std::span<const uint8_t> text) {
    // The length counts the NUL and rounds down to even. For example, 5 characters give 6 bytes
    // (one NUL) and 4 characters give 6 bytes (two NULs).
    size_t padded = (text.size() + 2) & ~size_t{1};
    makeRoomForText(padded);
    for (uint8_t byte : text) writeByte(byte);
    for (size_t i = text.size(); i < padded; ++i) writeByte(0);
}

void RecordWriter::writeBlock(std::span<const uint8_t> bytes) {
    writeTextBytes(bytes);
    closeRecord();
}

void RecordWriter::closeRecord() {
    size_t length = openBytes();
    if (length == 0) return;
    // The warning is given at most once per writer, and only for language index 5, when a record
    // starts below 0x8000 because the addresses have wrapped.
    if (recordStart_ < kCodeStartAddress && languageIndex_ == 5 && !warned_) {
        messages_.report(Msg::RamWarning);
        warned_ = true;
    }
    records_.push_back({static_cast<uint16_t>(recordStart_), static_cast<uint32_t>(recordOffset_),
                        static_cast<uint32_t>(length)});
    // Addresses wrap at 64 KiB: a 32-byte record at 0xFFE0 leaves the next one starting at 0x0000.
    recordStart_ = (recordStart_ + static_cast<uint32_t>(length)) & 0xFFFF;
    recordOffset_ = bytes_.size();
}

void RecordWriter::writeEndOfCode() {
    closeRecord();
    writeWord(0x0170);
    writeWord(0x0170);
    // The sum covers every byte written, including both 0x0170 words. With a low byte of 0x3A, the
    // word is 0x00C6, and its bytes bring the sum's low byte to zero.
    unsigned low = byteSum_ & 0xFF;
    writeWord(static_cast<uint16_t>(0x100 - low));
    // This is taken before the closeRecord below pushes the record, so it is the index of the
    // record holding the closing words.
    endOfCodeRecord_ = static_cast<int>(records_.size());
    closeRecord();
}

void RecordWriter::finish() {
    closeRecord();
}

std::string RecordWriter::recordText() const {
    std::string text;
    text.reserve(records_.size() * kRecordLineBytes + 32);
    appendLoadSegmentLine(text);
    for (const DataRecord& record : records_)
        appendRecordLine(text, record.address, tarvo::kHexData,
                         bytes().subspan(record.offset, record.length));
    appendEndOfFileLine(text);
    return text;
}

}  // namespace tarvo::compiler
