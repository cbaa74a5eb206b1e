// Word stream, symbols, record file, image conversion and font block of compiled scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "font_embedder.h"
#include "script_builder.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::compiler {
namespace {

using testing::compileText;
using testing::kReturnNode;
using testing::scriptWithNodes;

// A complete script with Portable, Language and SystemFontSize lines, four declarations, one frame
// whose three nodes run in a loop through a call to subroutine S1, and that subroutine. Its record
// text, image text and listing are compared exactly below, and srec_cat reads it again later. The
// raw string keeps every quote and backslash as written.
const char* const kWorkedExample = R"(/* example */
Portable "Strix VK81"
Language "Wst12"
SystemFontSize 12
Declarations (
    REG "Default Register".128,
    FILE "Default File",
    FIELD "Year".2,
    TEMPLATE "System Date Template" ( "Month", "Separator" )
)
Frame "test" ( Branch ( Display "test.D1" )
    Display "test.D1" ( Source( DISPLAYLITERAL "hello", NOLITERAL, NOLITERAL ), Special(), Destination(), Branch( Copy "test.C1" ) ),
    Copy "test.C1" ( Source( LITERAL "abc" ), Special(), Destination( REG "Default Register", OVERWRITE ), Branch( Call "test.K1" ) ),
    Call "test.K1" ( Source(), Special(), Destination(), Branch( Subroutine "S1", Display "test.D1" ) )
);
Subroutine "S1" ( Return "S1.R1" ( Source(), Special(), Destination(), Branch() ) )
)";

// Ends every record with CR LF so that expected texts match the generator's line endings byte for
// byte; for example {"a", "b"} gives "a\r\nb\r\n", and an empty list gives an empty string.
std::string lines(std::initializer_list<const char*> records) {
    std::string text;
    for (const char* record : records) text += std::string(record) + "\r\n";
    return text;
}

// One parsed Intel HEX line: the 16-bit load address, the record type and the data bytes. The
// length is implied by the size of data, and the checksum is not kept.
struct Record {
    unsigned address = 0;
    unsigned type = 0;
    std::vector<uint8_t> data;
};

// Our own reading of Intel HEX text.
std::vector<Record> readRecords(const std::string& text) {
    // Reads fixed columns after the leading ':': characters 1 to 2 give the byte count, 3 to 6 the
    // address, 7 to 8 the type, and data pairs start at 9. The trailing checksum is never read, so
    // records are split but not checked here.
    std::vector<Record> records;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline splits only on '\n', so the CR that lines() and the generator put before it must
        // be stripped. Blank lines are skipped instead of being parsed as records.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        Record record;
        // std::stoul throws on text that is not hex, so a malformed record ends the test with an
        // exception instead of giving wrong numbers.
        unsigned length = std::stoul(line.substr(1, 2), nullptr, 16);
        record.address = std::stoul(line.substr(3, 4), nullptr, 16);
        record.type = std::stoul(line.substr(7, 2), nullptr, 16);
        for (unsigned i = 0; i < length; ++i)
            record.data.push_back(
                static_cast<uint8_t>(std::stoul(line.substr(9 + 2 * i, 2), nullptr, 16)));
        records.push_back(record);
    }
    return records;
}

// The words of the data records, high byte first as in the record file.
std::vector<uint16_t> wordsOf(const std::string& recordText) {
    // Joins the data bytes of every type-0 record in file order, ignoring their addresses, then
    // pairs them high byte first. For example, record bytes 01 26 00 01 give the words 0x0126 and
    // 0x0001. An odd byte at the end is dropped because a pair needs i + 1 < size.
    std::vector<uint8_t> bytes;
    for (const Record& r : readRecords(recordText))
        if (r.type == 0) bytes.insert(bytes.end(), r.data.begin(), r.data.end());
    std::vector<uint16_t> words;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        words.push_back(static_cast<uint16_t>(bytes[i] << 8 | bytes[i + 1]));
    return words;
}

// True when run appears as one contiguous block, in order, anywhere in words; words before and
// after it are not checked.
bool containsRun(const std::vector<uint16_t>& words, const std::vector<uint16_t>& run) {
    return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

// Checks for generated hex without stopping the test (EXPECT rather than ASSERT) and shows the
// last log line, or nothing if the log is empty. The result is returned either way, so later
// checks still run and report their own failures.
CompileResult compiled(const std::string& script, CollectedMessages& messages,
                       bool listing = false) {
    CompileResult result = compileText(script, messages, listing);
    EXPECT_TRUE(result.hexGenerated) << (messages.logLines.empty() ? "" : messages.logLines.back());
    return result;
}

// Pins the whole output of the worked example: record text, image text, image size and a set of
// listing lines.
TEST(WorkedExample, RecordFileImageAndListing) {
    CollectedMessages messages;
    CompileResult result = compiled(kWorkedExample, messages, true);
    // The record text opens with an Intel HEX extended segment address record (type 02, segment
    // 0x3000, so base 0x30000), puts code from address 0x8000 in records of at most 0x20 bytes,
    // and ends with the end-of-file record.
    EXPECT_EQ(result.recordText,
              lines({":020000023000CC",
                     ":2080000001260001014F0001013B01730122008001190174011801750164000101220002EB",
                     ":2080200001500176016400020123017701230178011D0179016400010161017A0113017A6E",
                     ":2080400001640003012A68656C6C6F0001320132016400010161017B010D017B01640001DF",
                     ":20806000012A6162630001640002013B0173016B0135016400010161017C0106017C0164C8",
                     ":1280800000020161017D0161017A014D017D013F017EA4", ":06809200017001700014F2",
                     ":00000001FF"}));
    // The image holds the same words low byte first. Record bytes 01 26 00 01 01 4F appear here as
    // 26 01 01 00 4F 01, and text bytes are swapped within each pair in the same way. Three
    // type-01 records come before the segment record.
    EXPECT_EQ(
        result.imageText,
        lines({":0400000100000000FB", ":020000010004F9", ":04000001564B3831F1", ":020000023000CC",
               ":20800000260101004F0101003B0173012201800019017401180175016401010022010200EB",
               ":20802000500176016401020023017701230178011D0179016401010061013C8013017A012D",
               ":20804000640103002A0165686C6C006F3201320164010100610158800D017B016401010083",
               ":208060002A0162610063640102003B0173016B0135016401010061017A8006017C0164014B",
               ":12808000020061018A8061013C804D017D013F017E01D7", ":06809200700170012D00D9",
               ":00000001FF"}));
    // The count covers only data bytes: four 0x20-byte records plus 0x12 plus 0x06 gives 128 + 18
    // + 6 = 152 = 0x98.
    EXPECT_EQ(result.imageBytes, 0x98u);
    // Each line is found by substring search, so the order of lines and any lines not listed here
    // are unchecked. The trailing '\n' makes each entry match up to the end of a line. Node labels
    // join frame, node kind and node name, as in "testdisplaytest.D1".
    const char* expectedListing[] = {
        "\tREG$ 013B                ;Register symbol (hex)\n",
        "\tREG! 0173                ;Variable Name \"Default Register\"\n",
        "FRAME LABEL: 0179        ;frame \"test\"\n",
        "NODE LABEL : 017A          ;Display \"testdisplaytest.D1\"\n",
        "\tTXT! hello               ;string constant (actual)\n",
        "\tXTX$ 0132                ;No Literal text type symbol (hex) \n",
        "\tSWT! 0135                ;Switch parameter (decimal:309)\n",
        "\tNAM! 017D                ;label constant \"S1\" \n",
        "SUBROUTINE LABEL: 017D   ;subroutine \"S1\"\n",
        "NODE LABEL : 017E          ;Return \"S1returnS1.R1\"\n"};
    for (const char* line : expectedListing)
        EXPECT_NE(result.listingText.find(line), std::string::npos) << line;
}

// The listing flag of compiled() defaults to false, and then no listing text is produced at all.
TEST(WorkedExample, WithoutListingThereIsNoListingText) {
    CollectedMessages messages;
    EXPECT_TRUE(compiled(kWorkedExample, messages).listingText.empty());
}

// One word-stream case. gtest uses name as the suffix of the test name, so it must be unique and
// use only letters, digits or underscores.
struct CodeCase {
    const char* name;
    std::string script;
    std::vector<uint16_t> run;  // must appear in the word stream
};

// Empty fixture; it exists only so each CodeCase can run as its own parameterized test.
class CodeGeneration : public ::testing::TestWithParam<CodeCase> {};

// Compiles the case's script, turns the record text into words, and requires the case's run to
// appear in it. On failure the whole stream is printed in hex so the actual words can be compared
// with the run.
TEST_P(CodeGeneration, WritesWords) {
    CollectedMessages messages;
    auto words = wordsOf(compiled(GetParam().script, messages).recordText);
    std::ostringstream dump;
    for (uint16_t w : words) dump << std::hex << w << ' ';
    EXPECT_TRUE(containsRun(words, GetParam().run)) << dump.str();
}

// Builds a Copy node "F.C" from the given source to the given destination, branching to Return
// "F.R", and appends kReturnNode after it.
std::string copyTo(const std::string& source, const std::string& destination) {
    return "Copy \"F.C\" ( Source( " + source + " ), Special(), Destination( " + destination +
           " ), Branch( Return \"F.R\" ) ),\n" + kReturnNode;
}

// Each case only requires its run to appear somewhere in the stream. Runs mix hex, decimal (295,
// 307) and sums such as 0x0171 + 2; all of them are converted to uint16_t, so each form compares
// by value. The final lambda names each instance after CodeCase::name.
INSTANTIATE_TEST_SUITE_P(
    Items, CodeGeneration,
    ::testing::Values(
        CodeCase{"ReturnNodeIsTwoWordsAndFirstNameIs371",
                 scriptWithNodes(kReturnNode),
                 {0x013B, 0x0171 + 2, 0x0122, 0x0080, 0x011D, 0x0174, 0x013F, 0x0175, 0x0170}},
        CodeCase{
            "VK7100StartsWithFirstDeclaration", scriptWithNodes(kReturnNode), {0x013B, 0x0173}},
        CodeCase{"SystemDateRegisterIs369",
                 scriptWithNodes(copyTo("REG \"System Date\"", "REG \"System Time\"")),
                 {0x0164, 1, 0x013B, 0x0171, 0x0164, 1, 0x013B, 0x0172}},
        CodeCase{"EscapedTextAndPadding",
                 scriptWithNodes(copyTo("LITERAL \"A\\x41\"", "REG \"R\"")),
                 {0x0164, 1, 0x012A, 0x4141, 0x0000, 0x0164}},
        CodeCase{"EmptyText",
                 scriptWithNodes(copyTo("LITERAL \"\"", "REG \"R\"")),
                 {0x012A, 0x0000, 0x0164}},
        CodeCase{"FileRecordVariants",
                 scriptWithNodes(copyTo("FILERECORD \"f\".\"ix\"",
                                        "FILERECORDFIELD \"f\".Last.\"g\".3, APPEND")),
                 {0x0164, 2, 0x011A, 0x0176, 0x0161, 0x0177, 0x0164, 5, 0x011B, 0x0176, 0x016B, 295,
                  0x0161, 0x0178, 0x0122, 3, 0x016B, 258}},
        CodeCase{"RegisterFieldCountsThree",
                 scriptWithNodes(copyTo("REGFIELD \"R\".\"T\".2", "FILE \"f\"")),
                 {0x0164, 3, 0x013C, 0x0173, 0x0150, 0x0176, 0x0122, 2, 0x0164, 1, 0x0119, 0x0177}},
        CodeCase{"VerifyClassOnlyAndEmptyDestination",
                 scriptWithNodes("Verify \"F.V\" ( Source( REG \"R\" ), Special( NUMERIC ), "
                                 "Destination(), Branch( Return \"F.R\", Return \"F.R\" ) ),\n" +
                                 std::string(kReturnNode)),
                 {0x0164, 1, 0x016B, 307, 0x0164, 0, 0x0164, 2}},
        CodeCase{
            "VerifyRangeAndIgnoreCase",
            scriptWithNodes("Verify \"F.V\" ( Source( REG \"R\", ASCII ), Special( ALPHA, Range( "
                            "LITERAL \"a\", REG \"R\" ), IGNORECASE ), Destination( REG \"R\", "
                            "INSERT ), Branch( Return \"F.R\", Return \"F.R\" ) ),\n" +
                            std::string(kReturnNode)),
            {0x0164, 2,      0x013B, 0x0173, 0x016B, 259,    0x0164, 4,      0x016B, 257,    0x012A,
             0x6100, 0x013B, 0x0173, 0x016B, 287,    0x0164, 2,      0x013B, 0x0173, 0x016B, 289}},
        CodeCase{"InputChannelsTimeoutAndShow",
                 scriptWithNodes(
                     "Input \"F.I\" ( Source( WAND|KEYBOARD|Timeout(30) ), Special( REG \"R\", "
                     "OVERWRITE, Show( Row(1), Column(2), Clear(80) ) ), Destination( REG \"R\" ), "
                     "Branch( Return \"F.R\", Return \"F.R\" ) ),\n" +
                     std::string(kReturnNode)),
                 {0x0164, 4, 0x0159, 341, 0x0159, 292, 0x0159, 0x0151, 0x0122, 30,  0x0164, 5,
                  0x0122, 1, 0x0122, 2,   0x0122, 80,  0x013B, 0x0173, 0x016B, 309, 0x0164, 1}},
        CodeCase{"MathOperandBeforeOperation",
                 scriptWithNodes("Math \"F.M\" ( Source( REG \"R\" ), Special( MOD, LITERAL \"7\" "
                                 "), Destination( REG \"R\" ), Branch( Return \"F.R\" ) ),\n" +
                                 std::string(kReturnNode)),
                 {0x0164, 2, 0x012A, 0x3700, 0x016B, 302}},
        CodeCase{
            "ModifyReplace",
            scriptWithNodes(
                "Modify \"F.M\" ( Source( REG \"R\" ), Special( Replace( LITERAL \"a\", NOLITERAL, "
                "IGNORECASE ) ), Destination( REG \"R\" ), Branch( Return \"F.R\" ) ),\n" +
                std::string(kReturnNode)),
            {0x0164, 3, 0x012A, 0x6100, 0x0132, 0x016B, 287}},
        CodeCase{
            "OutputChannel",
            scriptWithNodes("Output \"F.O\" ( Source( LITERAL \"a\" ), Special(), Destination( "
                            "WEDGE ), Branch( Return \"F.R\", Return \"F.R\" ) ),\n" +
                            std::string(kReturnNode)),
            {0x0164, 1, 0x0159, 342, 0x0164, 2}},
        CodeCase{"SubroutineWithBranchListHasCodeTwice",
                 "Declarations (\nREG \"R\"\n)\nFrame \"F\" ( " + std::string(kReturnNode) +
                     " );\nSubroutine \"S\" ( Exit Frame \"F\" Return \"S.R\" ( Source(), "
                     "Special(), Destination(), Branch() ) )",
                 {0x014D, 0x0176, 0x0164, 1, 0x0161, 0x0174, 0x014D, 0x0176, 0x013F}},
        CodeCase{
            "DisplayLiteralWithoutLanguageIsHex",
            scriptWithNodes("Display \"F.D\" ( Source( DISPLAYLITERAL \"B0 A1 C4\", NOLITERAL, "
                            "NOLITERAL ), Special(), Destination(), Branch( Return \"F.R\" ) ),\n" +
                            std::string(kReturnNode)),
            {0x012A, 0xB0A1, 0xC400, 0x0132}},
        CodeCase{"OperandEqualToCallCodeIsNotResolved",
                 scriptWithNodes(copyTo("FILERECORD \"f\".262", "REG \"R\"")),
                 {0x011A, 0x0176, 0x0122, 262, 0x0164}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks that node symbols are numbered per frame, and shows how branch target names are built
// when a Language line is present.
TEST(Symbols, QualifiedNamesAndBranchTargets) {
    // Copy nodes named A in two frames and a field named A are three different symbols.
    std::string copyA =
        "Copy \"A\" ( Source( LITERAL \"x\" ), Special(), Destination( REG \"R\" ), Branch( Copy "
        "\"A\" ) )";
    // Both frames hold a Copy node named "A" that branches to itself, and a field is also named
    // "A". Any merging of these names would show up as shared numbers.
    std::string script = "Declarations (\nFIELD \"A\".1\n)\nFrame \"F1\" ( " + copyA +
                         " );\nFrame \"F2\" ( " + copyA + " )";
    CollectedMessages messages;
    auto words = wordsOf(compiled(script, messages, true).recordText);
    // VarFieldA 371, F1 372, F1copyA 373, VarRegR 374, F2 375, F2copyA 376
    EXPECT_TRUE(containsRun(words, {0x0118, 371}));
    // Each frame pairs its own frame symbol with its own copy symbol, so the same node name gets
    // 373 in F1 and 376 in F2.
    EXPECT_TRUE(containsRun(words, {0x011D, 372, 0x010D, 373}));
    EXPECT_TRUE(containsRun(words, {0x011D, 375, 0x010D, 376}));

    // With a Language line the target carries its frame in front of the node name.
    std::string withLanguage =
        "Portable \"VK7100\"\nLanguage \"Wst8\"\nSystemFontSize 8\n"
        "Declarations (\nREG \"R\"\n)\nFrame \"G\" ( Copy \"F.N1\" ( Source( LITERAL \"x\" ), "
        "Special(), Destination( REG \"R\" ), Branch( Copy \"F.N1\" ) ) )";
    // A fresh message collector keeps the second compile's log apart from the first one's.
    CollectedMessages more;
    auto result = compiled(withLanguage, more, true);
    // The target name takes "F" from the node name "F.N1", while the node defined in frame G is
    // listed with "G". Here the branch target and the node itself therefore end up as two
    // different labels.
    EXPECT_NE(result.listingText.find("label constant \"FcopyF.N1\""), std::string::npos);
    EXPECT_NE(result.listingText.find(";Copy \"GcopyF.N1\""), std::string::npos);
}

// 700 Copy nodes at four names each give 2800 names, well over the 2000-name limit, while the
// script still parses.
TEST(Symbols, MoreThan2000NamesStopTheCompile) {
    // Each Copy node brings four new names: the node, two files and its target.
    std::string nodes;
    for (int i = 0; i < 700; ++i) {
        std::string n = std::to_string(i);
        nodes += "Copy \"C" + n + "\" ( Source( FILE \"a" + n +
                 "\" ), Special(), Destination( FILE \"b" + n + "\" ), Branch( Copy \"T" + n +
                 "\" ) ),\n";
    }
    std::string script = scriptWithNodes(nodes + kReturnNode);
    CollectedMessages messages;
    // compileText is called directly because compiled() would record a failure for the missing hex
    // output that this test expects.
    auto result = compileText(script, messages);
    EXPECT_TRUE(result.accepted);
    EXPECT_FALSE(result.hexGenerated);
    EXPECT_TRUE(result.imageText.empty());
    // The limit error is the second-to-last log line, and the generic phase failure is always the
    // last.
    EXPECT_EQ(messages.logLines[messages.logLines.size() - 2],
              "Error: The program uses more than 2000 names.");
    EXPECT_EQ(messages.logLines.back(), "Program Failed HEX Code Generation Phase.");
}

// 70000 does not fit in a 16-bit word (largest 65535), so generation fails even though the script
// is otherwise valid.
TEST(Symbols, NumbersBeyond16BitsStopTheCompile) {
    CollectedMessages messages;
    auto result = compileText(
        "Declarations (\nREG \"R\".70000\n)\nFrame \"F\" ( " + std::string(kReturnNode) + " )",
        messages);
    EXPECT_FALSE(result.hexGenerated);
}

// A script of frames of Display nodes that all branch to the first one; `textLength`
// sets the size of each node's code.
std::string manyDisplays(int frames, int perFrame, int textLength, const std::string& header = "") {
    // With textLength 0 this gives LITERAL "", the empty-text form that the EmptyText case shows
    // as 0x012A, 0x0000.
    std::string text = "LITERAL \"" + std::string(textLength, 't') + "\"";
    std::string script = header + "Declarations (\nREG \"R\"\n)\n";
    for (int f = 0; f < frames; ++f) {
        std::string name = "F" + std::to_string(f);
        // Every frame after the first is preceded by ";\n", the same separator the worked example
        // puts between its frame and its subroutine.
        script += (f ? ";\nFrame \"" : "Frame \"") + name + "\" (\n";
        // Every Display has three identical text sources and branches to "F0.D0", so every branch
        // target in the script is the same address.
        for (int i = 0; i < perFrame; ++i)
            script += "Display \"" + name + ".D" + std::to_string(i) + "\" ( Source( " + text +
                      ", " + text + ", " + text +
                      " ), Special(), Destination(), Branch( Display \"F0.D0\" ) ),\n";
        // Each frame ends with a Return node with empty sections and closes the frame's
        // parenthesis.
        script += "Return \"" + name + ".R\" ( Source(), Special(), Destination(), Branch() ) )";
    }
    return script;
}

// 2 frames × 60 Displays × 3 texts of 100 characters is at least 36000 bytes of text. That is more
// than the 32768 bytes between 0x8000 and 0xFFFF, so the code must wrap.
TEST(Image, WrapsPast32KilobytesWithOneWarning) {
    CollectedMessages messages;
    auto result = compiled(manyDisplays(2, 60, 100), messages);
    auto records = readRecords(result.recordText);
    bool wrapped = false;
    // Skips the first record (segment) and the last (end of file). Every data record must end at
    // or below 0x10000, so none crosses the 16-bit boundary, and a data record at address 0 shows
    // that the wrap happened.
    for (size_t i = 1; i + 1 < records.size(); ++i) {
        const Record& r = records[i];
        EXPECT_LE(r.address + r.data.size(), 0x10000u);
        if (r.address == 0 && r.type == 0) wrapped = true;
    }
    EXPECT_TRUE(wrapped);
    // find equal to rfind means the warning occurs at most once. The next check makes sure it
    // occurs at all, so together they require exactly one.
    EXPECT_EQ(messages.consoleText.find("WARNING - Application will occupy RAM.\n"),
              messages.consoleText.rfind("WARNING - Application will occupy RAM.\n"));
    EXPECT_NE(messages.consoleText.find("WARNING - Application will occupy RAM.\n"),
              std::string::npos);

    // The same size of code with a Wst8 header must produce no warning of any kind.
    CollectedMessages western;
    compiled(manyDisplays(2, 60, 100, "Portable \"P\"\nLanguage \"Wst8\"\nSystemFontSize 8\n"),
             western);
    EXPECT_EQ(western.consoleText.find("WARNING"), std::string::npos);
}

TEST(Image, BranchTargetsResolveAcrossRecordEnds) {
    CollectedMessages messages;
    // Forty Displays with empty texts make many short nodes, so some branch-target words are bound
    // to fall at the end of a 0x20-byte record.
    auto result = compiled(manyDisplays(1, 40, 0), messages);
    // Each Display's last word is its target; every one must point at the first Display's code
    // word.
    auto records = readRecords(result.imageText);
    // All data bytes joined in order, so that a target whose marker ends one record can be read
    // from the start of the next.
    std::vector<uint8_t> bytes;
    for (const Record& r : records)
        if (r.type == 0) bytes.insert(bytes.end(), r.data.begin(), r.data.end());
    int resolved = 0, atRecordEnd = 0;
    size_t offset = 0;
    // offset is the position of the current record's first byte within bytes. It is advanced only
    // after the record's words have been scanned.
    for (const Record& r : records) {
        if (r.type != 0) continue;
        for (size_t i = 0; i + 3 < r.data.size() + 2 && i + 1 < r.data.size(); i += 2) {
            // Image words are low byte first, so the word is built little-endian, the reverse of
            // wordsOf.
            uint16_t word = static_cast<uint16_t>(r.data[i] | r.data[i + 1] << 8);
            // A 0x0161 word is taken as a marker whose next word is the branch target. Reading
            // that target from bytes rather than r.data lets it come from the following record.
            if (word == 0x0161 && offset + i + 3 < bytes.size()) {
                uint16_t target =
                    static_cast<uint16_t>(bytes[offset + i + 2] | bytes[offset + i + 3] << 8);
                // 0x8000 + 12 = 0x800C; every one of the 40 markers must resolve to this same
                // address.
                EXPECT_EQ(target, 0x8000 + 4 + 4 + 4)
                    << "at " << offset + i;  // after REG decl and frame
                ++resolved;
                // The marker is the last word of its record, so its target was written in the next
                // record; at least one of these must occur.
                if (i + 2 == r.data.size()) ++atRecordEnd;
            }
        }
        offset += r.data.size();
    }
    EXPECT_EQ(resolved, 40);
    EXPECT_GT(atRecordEnd, 0);
}

// Uses the smallest script (one Return node) to check the tail record, the checksum and the header
// of the image.
TEST(Image, EndOfCodeRecordAndChecksums) {
    CollectedMessages messages;
    auto result = compiled(scriptWithNodes(kReturnNode), messages);
    auto records = readRecords(result.imageText);
    // The end-of-code record is six bytes of its own; every data record's checksum holds.
    const Record& end = records[records.size() - 2];
    ASSERT_EQ(end.data.size(), 6u);
    EXPECT_EQ(end.data[0], 0x70);
    EXPECT_EQ(end.data[1], 0x01);
    EXPECT_EQ(end.data[2], 0x70);
    EXPECT_EQ(end.data[3], 0x01);
    // Adds every data byte of the image. Only the low 8 bits must be zero, so a total of 256, 512
    // and so on also passes.
    unsigned sum = 0;
    for (const Record& r : records)
        if (r.type == 0)
            for (uint8_t b : r.data) sum += b;
    EXPECT_EQ(sum & 0xFF, 0u) << "program checksum word balances the data bytes to 0 or 256";
    // Compare the worked example, whose second record carries 00 04 instead.
    EXPECT_EQ(records[1].data, (std::vector<uint8_t>{0x00, 0x01}));
    // The worked example (Strix VK81) has a type-01 record at index 2 and the segment record at
    // index 3. Here the segment record already sits at index 2.
    EXPECT_EQ(records[2].type, 0x02u) << "VK7100 has no model header";
}

TEST(Image, SrecordReadsTheSameBytes) {
    // Runs "command -v" through the shell; a nonzero status means srec_cat cannot be found, and
    // the test is skipped rather than failed.
    if (std::system("command -v srec_cat > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "srec_cat not installed";
    // The worked example, plus the script that wraps past 0xFFFF, so that the 16-bit wrap is also
    // read by an independent tool.
    const std::string scripts[] = {kWorkedExample, manyDisplays(2, 60, 100)};
    ::tarvo::testing::TempFolder temp("tarvocomp-srec");
    const std::filesystem::path& folder = temp.path();
    for (const std::string& script : scripts) {
        CollectedMessages messages;
        auto result = compiled(script, messages);
        // Keeps the image from its segment record onward, dropping the type-01 records that come
        // before it.
        std::string hexData = result.imageText.substr(result.imageText.find(":020000023000CC"));
        for (const std::string& text : {result.recordText, hexData}) {
            // The same file names are reused for every text. The temporary ofstream is flushed and
            // closed at the end of its statement, before srec_cat runs.
            auto input = folder / "in.hex", output = folder / "out.bin";
            std::ofstream(input, std::ios::binary) << text;
            // The 16-bit wrap puts 0x0000 after 0xFFFF by design; every other complaint counts.
            std::string command = "srec_cat -disable-sequence-warnings " + input.string() +
                                  " -Intel -offset -0x30000 -o " + output.string() +
                                  " -Binary 2> " + (folder / "err.txt").string();
            // stderr goes to err.txt; a zero exit status is not enough, and the file must also be
            // empty.
            ASSERT_EQ(std::system(command.c_str()), 0);
            std::ifstream err(folder / "err.txt");
            std::string complaint((std::istreambuf_iterator<char>(err)), {});
            EXPECT_EQ(complaint, "");
            std::ifstream bin(output, std::ios::binary);
            std::vector<uint8_t> image((std::istreambuf_iterator<char>(bin)), {});
            // Every data byte must sit in the binary at its record address, including bytes of
            // wrapped records at 0x0000.
            for (const Record& r : readRecords(text)) {
                if (r.type != 0) continue;
                for (size_t i = 0; i < r.data.size(); ++i) {
                    ASSERT_LT(r.address + i, image.size());
                    ASSERT_EQ(image[r.address + i], r.data[i]) << "address " << r.address + i;
                }
            }
        }
    }
}

// The same code point gives different glyph indexes in code pages 936 and 950. Printable ASCII
// maps to code point minus 0x20, so 'A' (0x41) gives 0x21 = 33. A control character and a lone
// surrogate give no index.
TEST(Fonts, GlyphIndexesOfBothCodePages) {
    EXPECT_EQ(glyphIndexOf(0x4E2D, 936), 16388);
    EXPECT_EQ(glyphIndexOf(0x4E2D, 950), 632);
    EXPECT_EQ(glyphIndexOf(0x0041, 936), 0x41 - 0x20);
    EXPECT_EQ(glyphIndexOf(0x000A, 936), std::nullopt);
    EXPECT_EQ(glyphIndexOf(0xD800, 950), std::nullopt);
}

class FontBlock : public ::tarvo::testing::TempFolderTest {
  protected:
    // A glyph file whose glyph i holds the bytes (i & 0xFF) and ((i >> 8) & 0xFF) alternately.
    void writeGlyphFile(const char* name, long glyphs) {
        // Writes glyphs × kGlyphBytes bytes. Even bytes hold the low byte of the glyph's index and
        // odd bytes the high byte, so glyph 0x4004 is 04 40 04 40 and so on.
        std::ofstream out(folder_ / name, std::ios::binary);
        for (long i = 0; i < glyphs; ++i)
            for (int b = 0; b < kGlyphBytes; ++b)
                out.put(static_cast<char>(b % 2 ? (i >> 8) & 0xFF : i & 0xFF));
    }
    // Builds a Strix VK81 header with the given language, optional Charset lines and
    // SystemFontSize 12. compileScript is called rather than compileText so that fontDirectory can
    // point at the temporary folder where the glyph files are written.
    CompileResult compileChinese(const std::string& language, const std::string& charsets,
                                 CollectedMessages& messages,
                                 const std::string& nodes = kReturnNode) {
        CompileOptions options;
        options.fontDirectory = folder_.string();
        std::string header = "Portable \"Strix VK81\"\nLanguage \"" + language + "\"\n" + charsets +
                             "SystemFontSize 12\n";
        return compileScript(scriptWithNodes(nodes, header), options, messages);
    }
    // A reference into the base class's temp_. Base members are constructed before this member, so
    // the path already exists when this member binds to it.
    const std::filesystem::path& folder_ = temp_.path();
};

TEST_F(FontBlock, MarkerAndGlyphRecordsFollowTheEndOfCode) {
    // 16400 glyphs reach past index 16388, the code page 936 index of U+4E2D.
    writeGlyphFile("cp936all.bmf", 16400);
    CollectedMessages messages;
    auto result = compileChinese("Chs", "Charset 2 \"4e2d 0041\"\n", messages);
    ASSERT_TRUE(result.hexGenerated) << messages.logLines.back();
    // Looks for a 0x0A-byte record loaded at an 0x80xx address.
    EXPECT_NE(result.recordText.find(":0A80"), std::string::npos);
    EXPECT_NE(result.recordText.find("514F525F464F4E540000"), std::string::npos);
    // The same marker bytes as in the record text, swapped within each word (51 4F becomes 4F 51),
    // as every image word is.
    EXPECT_NE(result.imageText.find("4F515F524F46544E0000"), std::string::npos);
    auto records = readRecords(result.imageText);
    // The two data records just before end-of-file hold the two glyphs, in the order of the
    // Charset line.
    const Record& first = records[records.size() - 3];
    const Record& second = records[records.size() - 2];
    ASSERT_EQ(first.data.size(), 24u);
    // Glyph 16388 = 0x4004: the swap turns 04 40 into 40 04; no glyph word is replaced.
    EXPECT_EQ(first.data[0], 0x40);
    EXPECT_EQ(first.data[1], 0x04);
    // 'A' is glyph 0x21, which writeGlyphFile stores as 21 00 and the image swaps to 00 21.
    EXPECT_EQ(second.data[0], 0x00);
    EXPECT_EQ(second.data[1], 0x21);
}

TEST_F(FontBlock, FailuresAndLanguagesWithoutFonts) {
    struct Case {
        std::string language;
        std::string charsets;
        bool withFile;
        bool generated;
        const char* logLine;
    };
    // Missing font files, a font file too short for the character, an unreadable Charset entry, a
    // successful Simplified compile, an unsupported language that still compiles, and a Western
    // language that needs no font.
    const Case cases[] = {
        {"Chs", "", false, false, "Error locating bitmap file"},
        {"Cht", "Charset 1 \"4e2d\"\n", false, false, "Error locating bitmap file"},
        {"Chs", "Charset 1 \"4e2d\"\n", true, false,  // file too short
         "Error finding character \u4e2d (U+4E2D, code page 936 bytes D6 D0)"},
        {"Chs", "Charset 1 \"zzzz\"\n", true, false,
         "Error finding character \"zzzz\" (entry 1 of the Charset lines)"},
        {"Chs", "", true, true, nullptr},
        {"Jpn", "", false, true, "Language not supported"},
        {"Wst8", "", false, true, nullptr},
    };
    for (const Case& c : cases) {
        // Both files are removed before every case so that no glyph file from an earlier case is
        // found. remove returns false without throwing when the file is absent.
        std::filesystem::remove(folder_ / "cp936all.bmf");
        std::filesystem::remove(folder_ / "cp950all.bmf");
        // 100 glyphs cover low indexes such as 'A' but not index 16388, which is what the "file
        // too short" case relies on.
        if (c.withFile) writeGlyphFile(c.language == "Chs" ? "cp936all.bmf" : "cp950all.bmf", 100);
        CollectedMessages messages;
        auto result = compileChinese(c.language, c.charsets, messages);
        EXPECT_EQ(result.hexGenerated, c.generated) << c.language << c.charsets;
        bool logged = false;
        // When logLine is null, logged stays false and is never checked.
        for (const auto& line : messages.logLines) logged |= c.logLine && line == c.logLine;
        if (c.logLine) {
            EXPECT_TRUE(logged) << c.logLine;
        }
        // Every failed case must end its log with the generic phase failure line.
        if (!c.generated) {
            EXPECT_EQ(messages.logLines.back(), "Program Failed HEX Code Generation Phase.");
        }
        // The font marker appears only when output was generated for Chs or Cht; Jpn and Wst8
        // output carries none.
        bool hasMarker = result.recordText.find("514F525F464F4E54") != std::string::npos;
        EXPECT_EQ(hasMarker, c.generated && (c.language == "Chs" || c.language == "Cht"));
    }
}

// A character the language's font lacks is named, with the display row that
// shows it, in the log and in the refusal the generator's check shows.
TEST_F(FontBlock, MissingCharacterNamesTheCharacterAndItsRow) {
    // The set is A, \u4e2a (Simplified only), \u4e2d; the second row of F.D shows
    // \u4e2d\u4e2a, written as the positions 3 and 2.
    const std::string charsets = "Charset 3 \"0041 4e2a 4e2d\"\n";
    // Row 1 shows position 1 ('A'); row 2 shows positions 3 and 2, so the first character in row 2
    // with no glyph is U+4E2A.
    const std::string nodes =
        "Display \"F.D\" ( Source( DISPLAYLITERAL \"01 \", DISPLAYLITERAL \"03 02 \", NOLITERAL ), "
        "Special(), Destination(), Branch( Return \"F.R\" ) ),\n" +
        std::string(kReturnNode);
    struct Case {
        const char* language;
        long glyphs;  // glyphs in the language's font file
        const char* logLine;
    };
    // One failure per language: in the Cht case the character is missing from code page 950, and
    // in the Chs case it is inside code page 936 but past the end of a 100-glyph file.
    const Case cases[] = {
        // Written for Chinese Simplified, compiled as Traditional.
        {"Cht", 16400,
         "Error finding character \u4e2a (U+4E2A, not in code page 950) in row 2 of node \"F.D\""},
        // In the code page, but beyond the end of a short font file.
        {"Chs", 100,
         "Error finding character \u4e2a (U+4E2A, code page 936 bytes B8 F6) in row 2 of node "
         "\"F.D\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Cht writes a full cp950all.bmf, and the message still names the character, because the
        // failure comes from the code page and not from the file's length.
        writeGlyphFile(std::string(c.language) == "Chs" ? "cp936all.bmf" : "cp950all.bmf",
                       c.glyphs);
        CollectedMessages messages;
        auto result = compileChinese(c.language, charsets, messages, nodes);
        // Parsing must succeed; only generation fails. Stopping here keeps a parse error from
        // being reported as a wrong message.
        ASSERT_TRUE(result.accepted);
        EXPECT_FALSE(result.hexGenerated);
        ASSERT_GE(messages.logLines.size(), 2u);
        // The error is the second-to-last log line, before the phase failure, and is the exact
        // text of result.refusal.
        EXPECT_EQ(messages.logLines[messages.logLines.size() - 2], c.logLine);
        EXPECT_EQ(result.refusal, c.logLine);
    }
    // The same set and rows compile as Simplified with a full font file.
    writeGlyphFile("cp936all.bmf", 16400);
    CollectedMessages messages;
    EXPECT_TRUE(compileChinese("Chs", charsets, messages, nodes).hexGenerated)
        << messages.logLines.back();
}

}  // namespace
}  // namespace tarvo::compiler
