// Intel HEX records: the one reader and writer of record lines for the compiler
// and the transfer utility.
//
// A record line is ":" count address type data checksum, each field in hex
// digits (count and type one byte, address two bytes, big-endian). The checksum
// is the two's complement of the low byte of the sum of every byte before it.
// Line ends are the caller's business: formatting never adds one, parsing
// ignores whatever follows the checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

/// The longest record data a record can hold (the count field is one byte).
inline constexpr std::size_t kMaxHexRecordData = 255;

/// Record types used by the tool chain's images.
enum HexRecordType : std::uint8_t {
    kHexData = 0x00,
    kHexEndOfFile = 0x01,
    kHexExtendedSegment = 0x02,
};

struct HexRecord {
    std::uint8_t count = 0;
    std::uint16_t address = 0;
    std::uint8_t type = 0;
    std::vector<std::uint8_t> data;  // as many data bytes as the text held, at most count
    bool complete = false;           // all `count` data bytes and the checksum were present
    bool checksumOk = false;         // complete and the checksum matches

    /// Address plus byte count: where the next record of the image starts.
    std::uint32_t endAddress() const { return std::uint32_t(address) + count; }
};

/// Reads the record that starts at the first ':' of `text`. Hex digits may be
/// upper or lower case unless `upperOnly`. Answers nothing when there is no ':'
/// or the header (count, address, type) is not complete; short data still
/// answers the header, with `complete` false.
std::optional<HexRecord> parseHexRecord(std::string_view text, bool upperOnly = false);

/// Two's complement of the low byte of the sum of `bytes`.
std::uint8_t hexChecksum(std::span<const std::uint8_t> bytes);

/// Appends one record (upper-case hex, no line end) to `out`. `data` holds at
/// most kMaxHexRecordData bytes; the caller keeps to that limit.
void appendHexRecord(std::string& out, std::uint16_t address, std::uint8_t type,
                     std::span<const std::uint8_t> data);

/// One record as its own string; see appendHexRecord.
std::string formatHexRecord(std::uint16_t address, std::uint8_t type,
                            std::span<const std::uint8_t> data);
/// The same for data written out in place, as in formatHexRecord(0, 0xF4, {0x05}).
std::string formatHexRecord(std::uint16_t address, std::uint8_t type,
                            std::initializer_list<std::uint8_t> data);

/// Value of one hex digit, -1 for any other character.
int hexDigitValue(char c, bool upperOnly = false);

}  // namespace tarvo
