// Intel HEX record parsing and formatting.
#include "tarvo/common/hex_record.h"

namespace tarvo {

namespace {

// Only uppercase digits are written, so formatted records are always uppercase.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Reads the byte written as two hex digits at `pos`; -1 when not possible.
int byteAt(std::string_view text, std::size_t pos, bool upperOnly) {
    // Fails when fewer than two characters remain at pos, which covers truncated lines.
    if (pos + 2 > text.size()) return -1;
    int high = hexDigitValue(text[pos], upperOnly);
    int low = hexDigitValue(text[pos + 1], upperOnly);
    if (high < 0 || low < 0) return -1;
    return high * 16 + low;
}

// Writes `byte` as two digits at `at` and adds it to `sum`.
char* putByte(char* at, unsigned byte, unsigned& sum) {
    at[0] = kHexDigits[(byte >> 4) & 0xF];
    at[1] = kHexDigits[byte & 0xF];
    sum += byte & 0xFF;
    return at + 2;
}

}  // namespace

// Returns 0 to 15, or -1. With upperOnly set, 'a' to 'f' are refused.
int hexDigitValue(char c, bool upperOnly) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (!upperOnly && c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Anything before the first ':' is ignored. The header bytes are the count, the address high byte,
// the address low byte and the type. For example, ":0300300002337A1E" gives count 3, address
// 0x0030, type 0 and data 02 33 7A. The sum 0xE2 plus the checksum 0x1E gives 0x100, whose low
// byte is 0.
std::optional<HexRecord> parseHexRecord(std::string_view text, bool upperOnly) {
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(colon + 1);
    int header[4];
    for (int i = 0; i < 4; ++i) {
        header[i] = byteAt(body, std::size_t(i) * 2, upperOnly);
        // nullopt is returned only for a bad or short header. Later problems return a partial
        // record instead.
        if (header[i] < 0) return std::nullopt;
    }
    HexRecord record;
    record.count = std::uint8_t(header[0]);
    record.address = std::uint16_t(header[1] * 256 + header[2]);
    record.type = std::uint8_t(header[3]);
    record.data.reserve(record.count);
    unsigned sum = unsigned(header[0] + header[1] + header[2] + header[3]);
    std::size_t pos = 8;
    for (unsigned i = 0; i < record.count; ++i, pos += 2) {
        int byte = byteAt(body, pos, upperOnly);
        if (byte < 0) return record;  // short data: the header still tells where it was
        record.data.push_back(std::uint8_t(byte));
        sum += unsigned(byte);
    }
    int check = byteAt(body, pos, upperOnly);
    // With the checksum missing, the record is returned with complete left unset.
    if (check < 0) return record;
    record.complete = true;
    // The low byte of the sum of all header, data and checksum bytes must be zero.
    record.checksumOk = ((sum + unsigned(check)) & 0xFF) == 0;
    return record;
}

std::uint8_t hexChecksum(std::span<const std::uint8_t> bytes) {
    unsigned sum = 0;
    for (auto byte : bytes) sum += byte;
    // This is the two's complement of the low byte. A sum of 0xE2 gives 0x1E, and a sum of 0 gives
    // 0.
    return std::uint8_t((0x100 - (sum & 0xFF)) & 0xFF);
}

void appendHexRecord(std::string& out, std::uint16_t address, std::uint8_t type,
                     std::span<const std::uint8_t> data) {
    // Formatted in place: the compiler writes thousands of records per image.
    std::size_t start = out.size();
    // The 11 fixed characters are ':' plus two digits each for the count, the two address bytes,
    // the type and the checksum. The record is appended after whatever out already holds.
    out.resize(start + 11 + 2 * data.size());
    char* at = out.data() + start;
    unsigned sum = 0;
    *at++ = ':';
    at = putByte(at, unsigned(data.size()), sum);
    at = putByte(at, unsigned(address >> 8), sum);
    at = putByte(at, unsigned(address & 0xFF), sum);
    at = putByte(at, type, sum);
    for (auto byte : data) at = putByte(at, byte, sum);
    // The checksum is derived from the sum so far. The sum that this call adds to afterwards is
    // not read again.
    putByte(at, (0x100 - (sum & 0xFF)) & 0xFF, sum);
}

std::string formatHexRecord(std::uint16_t address, std::uint8_t type,
                            std::span<const std::uint8_t> data) {
    std::string out;
    appendHexRecord(out, address, type, data);
    return out;
}

std::string formatHexRecord(std::uint16_t address, std::uint8_t type,
                            std::initializer_list<std::uint8_t> data) {
    // The span views the initializer list's array, which lives until the call returns.
    return formatHexRecord(address, type, std::span<const std::uint8_t>(data.begin(), data.size()));
}

}  // namespace tarvo
