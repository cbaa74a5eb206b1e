/*
 * Tests the Intel HEX record helpers: formatting a record from address, type and data, parsing a
 * line back into its fields with flags for truncation and checksum, and the checksum and hex-digit
 * functions. Formatting and parsing are checked against each other over several data lengths, and
 * the parser against damaged lines.
 */
#include "tarvo/common/hex_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tarvo {
namespace {

TEST(HexRecord, FormatsKnownRecords) {
    const struct {
        std::uint16_t address;
        std::uint8_t type;
        std::vector<std::uint8_t> data;
        const char* line;
    } cases[] = {
        {0x0000, kHexEndOfFile, {}, ":00000001FF"},
        {0x0000, kHexExtendedSegment, {0x30, 0x00}, ":020000023000CC"},
        {0x8000, kHexData, {0x01, 0x70, 0x01, 0x70}, ":04800000017001709A"},
        {0xFFFF, kHexData, {0xFF}, ":01FFFF00FF02"},
    };
    // In :01FFFF00FF02 the byte sum 01+FF+FF+00+FF is 0x2FE; only the low byte FE is negated,
    // giving 02.
    for (const auto& c : cases) EXPECT_EQ(formatHexRecord(c.address, c.type, c.data), c.line);
    std::string out = "x";
    appendHexRecord(out, 0, kHexEndOfFile, {});
    EXPECT_EQ(out, "x:00000001FF") << "appending keeps what was there";
    // A type outside the named constants is still written as given; 01+00+00+F4+05 is 0xFA, so the
    // checksum is 06.
    EXPECT_EQ(formatHexRecord(0, 0xF4, {0x05}), ":010000F40506") << "data written in place";
}

TEST(HexRecord, RoundTripsEveryDataLength) {
    for (std::size_t length :
         {std::size_t(0), std::size_t(1), std::size_t(32), kMaxHexRecordData}) {
        std::vector<std::uint8_t> data(length);
        // i*37+11 wraps modulo 256, so the bytes vary across the record.
        for (std::size_t i = 0; i < length; ++i) data[i] = std::uint8_t(i * 37 + 11);
        // The parser must accept the trailing CR LF a line read from a file carries.
        auto record = parseHexRecord(formatHexRecord(0x1234, kHexData, data) + "\r\n");
        ASSERT_TRUE(record) << length;
        EXPECT_EQ(record->count, length);
        EXPECT_EQ(record->address, 0x1234);
        EXPECT_EQ(record->data, data);
        EXPECT_TRUE(record->complete && record->checksumOk);
        // endAddress is the start plus the byte count, e.g. 0x1234 + 32 = 0x1254.
        EXPECT_EQ(record->endAddress(), 0x1234u + length);
    }
}

TEST(HexRecord, ParsesDamagedAndUnusualLines) {
    const struct {
        const char* text;
        bool upperOnly;
        bool parsed;
        bool complete;
        bool checksumOk;
        std::size_t dataBytes;
    } cases[] = {
        {"junk:04800000017001709A", false, true, true, true, 4},  // text before the colon
        {":04800000017001709B", false, true, true, false, 4},     // wrong checksum
        {":048000000170017", false, true, false, false, 3},       // data cut short
        {":0480000001700170", false, true, false, false, 4},      // checksum missing
        {":0480000", false, false, false, false, 0},              // header cut short
        {"04800000017001700A", false, false, false, false, 0},    // no colon
        {":020000023000cc", false, true, true, true, 2},          // lower case
        {":020000023000cc", true, true, false, false, 2},         // lower case refused
        {":0G0000023000CC", false, false, false, false, 0},       // not a hex digit
    };
    // A record is returned once count, address and type are readable; missing data or checksum
    // digits only clear complete, and checksumOk is then false too. With upperOnly, lower-case cc
    // stops the read as if the checksum were missing, while the digits 3000 still give two bytes.
    for (const auto& c : cases) {
        auto record = parseHexRecord(c.text, c.upperOnly);
        ASSERT_EQ(record.has_value(), c.parsed) << c.text;
        if (!record) continue;
        EXPECT_EQ(record->complete, c.complete) << c.text;
        EXPECT_EQ(record->checksumOk, c.checksumOk) << c.text;
        EXPECT_EQ(record->data.size(), c.dataBytes) << c.text;
    }
}

TEST(HexRecord, ChecksumIsTwosComplementOfTheLowByte) {
    EXPECT_EQ(hexChecksum(std::vector<std::uint8_t>{}), 0x00);
    EXPECT_EQ(hexChecksum(std::vector<std::uint8_t>{0x02, 0x00, 0x00, 0x02, 0x30, 0x00}), 0xCC);
    EXPECT_EQ(hexChecksum(std::vector<std::uint8_t>{0x80, 0x80}), 0x00);  // sum 0x100
    EXPECT_EQ(hexDigitValue('f'), 15);
    // With the second argument true, only upper-case digits count.
    EXPECT_EQ(hexDigitValue('f', true), -1);
    EXPECT_EQ(hexDigitValue('g'), -1);
}

}  // namespace
}  // namespace tarvo
