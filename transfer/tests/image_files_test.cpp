// Tests of the image files: path splitting, the scans, line reading, the file writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tarvo/xfer/image/file_writer.h"
#include "tarvo/common/hex_record.h"
#include "tarvo/xfer/image/image_check.h"
#include "tarvo/xfer/image/image_path.h"
#include "tarvo/xfer/image/image_scan.h"
#include "tarvo/xfer/image/record_source.h"
#include "tarvo/testing/temp_folder.h"
#include "test_images.h"

namespace tarvo::xfer {
namespace {

using testing::ImageSpec;
using testing::makeImageOf;
using testing::makeOsImage;

// Each of these images was sent in part (or erased the terminal) before the
// whole file was checked first; the check names the first bad line.
TEST(ImageCheck, RefusesBadImagesNamingTheLine) {
    // Every case below is a mutation of this good image, so the good image and the
    // operating-system image must pass first; otherwise a failing case could come from the base
    // image itself. The message is built only if the good image is refused, and it names that
    // image's problem.
    const std::string good = makeImageOf("VK61", true);
    ASSERT_FALSE(checkImage(good)) << describeImageProblem(*checkImage(good), "good");
    ASSERT_FALSE(checkImage(makeOsImage(120)));
    // Rebuilds the good image with the 1-based line `number` replaced by `text`. getline strips
    // only the LF, so the kept lines keep their CR and get the LF back, while each replacement
    // must carry its own CR to differ from the good lines in one way only.
    auto replaceLine = [&](std::size_t number, const std::string& text) {
        std::string out;
        std::istringstream in(good);
        std::string l;
        for (std::size_t i = 1; std::getline(in, l); ++i) out += (i == number ? text : l) + "\n";
        return out;
    };
    std::string crOnly = good;
    crOnly.erase(std::remove(crOnly.begin(), crOnly.end(), '\n'), crOnly.end());
    std::string withNul = good;
    std::size_t fifthLine = 0;
    for (int i = 0; i < 4; ++i) fifthLine = good.find('\n', fifthLine) + 1;
    withNul[fifthLine + 12] = '\0';
    // The good image ends in an LF, so its LF count equals its line count. The last record is
    // therefore on line `lines`.
    const std::size_t lines = std::size_t(std::count(good.begin(), good.end(), '\n'));
    struct Case {
        const char* what;
        std::string image;
        std::size_t line;
    };
    const Case cases[] = {
        {"CR-only line ends", crOnly, 1},
        {"NUL inside", withNul, 5},
        {"cut-off last record", good.substr(0, good.size() - 6), lines},
        {"end record without line feed", good.substr(0, good.size() - 1), lines},
        {"no end record", good.substr(0, good.rfind(":00000001FF")), lines - 1},
        {"bad checksum",
         replaceLine(5, formatHexRecord(0x8000, 0, {1, 2, 3}).substr(0, 15) + "00\r"), 5},
        {"count FF", replaceLine(5, ":FF800000010203F7\r"), 5},
        {"non-hex characters", replaceLine(5, ":0380000001G203F7\r"), 5},
        {"300-character line", replaceLine(5, ":" + std::string(298, '0') + "\r"), 5},
        {"LF-only line end", replaceLine(5, formatHexRecord(0x8000, 0, {1, 2, 3})), 5},
        {"record after the end record", good + ":00000001FF\r\n", lines + 1},
        {"empty file", "", 0},
        {"over the size limit", std::string(kMaxImageFileBytes + 1, ':'), 0},
    };
    // Each case must be refused, and with the expected line. The reason is printed only to explain
    // a wrong line number.
    for (const auto& c : cases) {
        auto problem = checkImage(c.image);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(problem->line, c.line) << c.what << ": " << problem->reason;
    }
    EXPECT_EQ(describeImageProblem({5, "bad checksum"}, "/x/app.hex"),
              "Line 5 of /x/app.hex: bad checksum.");
}

// One splitImagePath input with the folder and file name it must yield.
struct SplitCase {
    const char* path;
    const char* dir;
    const char* name;
};

// The split is at the last slash only, so a dot in "b.c" is not taken as an extension. A name
// without an extension gets ".hex" and one with an extension keeps it. A path without a slash uses
// the given working folder, and a file at the root gets an empty folder.
TEST(ImagePath, SplitsAtLastSlashAndAddsHexExtension) {
    const SplitCase cases[] = {
        {"/home/u/prog", "/home/u", "prog.hex"},
        {"/home/u/prog.txt", "/home/u", "prog.txt"},
        {"prog", "/cwd", "prog.hex"},
        {"a/b.c/prog", "a/b.c", "prog.hex"},
        {"/prog.hex", "", "prog.hex"},
    };
    for (const auto& c : cases) {
        auto split = splitImagePath(c.path, "/cwd");
        ASSERT_TRUE(split) << c.path;
        EXPECT_EQ(split->dir, c.dir) << c.path;
        EXPECT_EQ(split->name, c.name) << c.path;
    }
    // The root case gives an empty dir, but full() still rebuilds "/prog.hex". The working folder
    // "/x" plays no part because the path holds a slash.
    EXPECT_EQ(splitImagePath("/prog.hex", "/x")->full(), "/prog.hex");
    EXPECT_FALSE(splitImagePath("/home/u/", "/cwd")) << "empty name";
    EXPECT_FALSE(splitImagePath("", "/cwd"));
    // A folder of 321 characters must not be refused. The limit applies to the path as a whole,
    // checked next with kMaxImagePath + 1 characters and no slash at all.
    const std::string longDir = "/" + std::string(320, 'd');
    ASSERT_TRUE(splitImagePath(longDir + "/app", "/cwd")) << "a long folder is no reason to refuse";
    EXPECT_EQ(splitImagePath(longDir + "/app", "/cwd")->full(), longDir + "/app.hex");
    EXPECT_FALSE(splitImagePath(std::string(kMaxImagePath + 1, 'n'), "/cwd")) << "path too long";
}

// An image with no header records, or an empty string, falls back to kModelVK7100.
TEST(ImageScan, ModelFromHeaderRecords) {
    EXPECT_EQ(imageModel(makeImageOf("VK7100")), kModelVK7100);
    EXPECT_EQ(imageModel(makeImageOf("VK61")), kModelVK61);
    EXPECT_EQ(imageModel(makeImageOf("VK81")), kModelVK81);
    EXPECT_EQ(imageModel(":00000001FF\r\n"), kModelVK7100) << "no header records";
    EXPECT_EQ(imageModel(""), kModelVK7100);
    // The VK81 header at offset 40 is found; past offset 199 it is not.
    std::string padded = std::string(40, 'x') + ":04000001564B3831F1\r\n";
    EXPECT_EQ(imageModel(padded), kModelVK81);
    std::string tooFar = std::string(200, 'x') + ":04000001564B3831F1\r\n";
    EXPECT_EQ(imageModel(tooFar), kModelVK7100);
    // The language prefix 26 01 of the first code word marks a VK81 image too.
    EXPECT_EQ(imageModel(":0400000100000000FB\r\n:208000002601000100000000"), kModelVK81);
}

TEST(ImageScan, NodeCountAndEndAddressWithoutFont) {
    // 70 bytes of code end at 0x8000 + 70 = 0x8046. Without a font block, the app part spans the
    // whole file and both font fields stay 0.
    std::vector<std::uint8_t> code(70, 0xAA);  // three records: 32, 32, 6 bytes
    std::string image = makeImageOf("VK7100", false, 0, 0x1234, code);
    ImageScan scan = scanImage(image);
    EXPECT_EQ(scan.fileSize, image.size());
    EXPECT_EQ(scan.nodeCount, 0x1234);
    EXPECT_EQ(scan.endAddress, 0x8000u + 70);
    EXPECT_FALSE(scan.hasFont);
    EXPECT_EQ(scan.appPartLength, image.size());
    EXPECT_EQ(scan.fontOffset, 0u);
    EXPECT_EQ(scan.fontLength, 0u);
}

TEST(ImageScan, FontBlockSplitsTheImage) {
    std::string image = makeImageOf("VK81", true, 3);
    ImageScan scan = scanImage(image);
    // The marker record has count 0x0A at 0x800A. The app part stops at its ':' and the font part
    // starts after its CRLF. The code before it therefore ends at 0x800A, not at the marker's own
    // end, 0x8014.
    ASSERT_TRUE(scan.hasFont);
    std::size_t markerRecord = image.find(":0A800A00");
    ASSERT_NE(markerRecord, std::string::npos);
    EXPECT_EQ(scan.appPartLength, markerRecord);
    std::size_t afterMarker = image.find("\r\n", markerRecord) + 2;
    EXPECT_EQ(scan.fontOffset, afterMarker);
    EXPECT_EQ(scan.fontLength, image.size() - afterMarker);
    // The end address comes from the last code record, not the marker record.
    EXPECT_EQ(scan.endAddress, 0x8000u + 10);
}

TEST(ImageScan, EndAddressStepsBackOverHeaderAndEndRecords) {
    // The end address is taken from the 40 data bytes, with the trailing header and end records
    // skipped. Text holding no record at all yields 0.
    std::string image = testing::dataRecords(0x8000, std::vector<std::uint8_t>(40, 1)) +
                        testing::line(":04000001564B3831F1") + testing::line(":00000001FF");
    EXPECT_EQ(imageEndAddress(image, image.size()), 0x8000u + 40);
    EXPECT_EQ(imageEndAddress("no records here", 15), 0u);
}

TEST(ImageScan, OsVersionFromSecondRecord) {
    EXPECT_EQ(osImageVersion(makeOsImage(123)), 123);
    EXPECT_EQ(osImageVersion(makeOsImage(7)), 7);
    // An empty image has no second record, so its version reads as 0.
    EXPECT_EQ(osImageVersion(""), 0);
}

TEST(RecordSource, ReadsLinesUntilTheEndOfThePart) {
    RecordSource src;
    // Offset 3 skips "A\r\n", and length 5 covers "BB\r\n" plus one "C". That C, having no LF
    // inside the part, is never returned. Lines come back with their CR but without the LF.
    src.open("A\r\nBB\r\nCCC\r\n", 3, 5);  // just the second line
    EXPECT_EQ(src.nextLine(), "BB\r");
    EXPECT_EQ(src.nextLine(), std::nullopt);

    // A length past the end of the text is accepted; the unterminated tail is still held back.
    src.open("A\r\nlast-without-lf", 0, 100);
    EXPECT_EQ(src.nextLine(), "A\r");
    EXPECT_EQ(src.nextLine(), std::nullopt) << "a final line without line feed is not sent";

    // The string is built with an explicit length of 7 because a plain literal would stop at the
    // NUL. linesTaken counts only the one line returned.
    src.open(std::string("A\r\n\0B\r\n", 7), 0, 7);
    EXPECT_EQ(src.nextLine(), "A\r");
    EXPECT_EQ(src.nextLine(), std::nullopt) << "a zero byte ends the part";
    EXPECT_EQ(src.linesTaken(), 1u);
}

TEST(RecordSource, FontPartStartsAfterTheMarkerRecord) {
    std::string image = makeImageOf("VK61", true, 2);
    ImageScan scan = scanImage(image);
    RecordSource app;
    app.open(image, 0, scan.appPartLength);
    std::string last;
    while (auto l = app.nextLine()) last = *l;
    EXPECT_EQ(last.find("4F515F52"), std::string::npos) << "marker record never sent";
    RecordSource font;
    font.open(image, scan.fontOffset, scan.fontLength);
    auto first = font.nextLine();
    ASSERT_TRUE(first);
    // The first font record sits at 0x8014, right after the marker record's ten bytes at 0x800A.
    EXPECT_EQ(first->substr(0, 9), ":18801400") << "record after the marker";
}

// Each test writes the two files into a folder of its own.
using FileWriterTest = ::tarvo::testing::TempFolderTest;

// Input lines end in CR only, as nextLine gives them, and each line written gets CR LF. In banks 0
// and 2, an address 0x8010 is lowered to 0x0010, while banks 1 and 3 keep it. Banks 0 and 1 go to
// the low file, banks 2 and 3 to the high one. End records, F2 records and text that is no record
// at all are accepted but dropped.
TEST_F(FileWriterTest, BankRulesChooseFileAndAddress) {
    FileWriter fw(temp_.path().string());
    std::string failed;
    ASSERT_TRUE(fw.open(failed));
    std::string rec8010 = formatHexRecord(0x8010, 0, {1, 2}) + "\r";
    std::string rec0010 = formatHexRecord(0x0010, 0, {1, 2}) + "\r\n";
    std::string rec8010out = formatHexRecord(0x8010, 0, {1, 2}) + "\r\n";
    EXPECT_TRUE(fw.writeLine(rec8010));              // bank 0: 0x8010 -> 0x0010, file 1
    EXPECT_TRUE(fw.writeLine(":020000021000EC\r"));  // segment 1000 -> bank 1
    EXPECT_EQ(fw.bank(), 1);
    EXPECT_TRUE(fw.writeLine(rec8010));              // bank 1: unchanged, file 1
    EXPECT_TRUE(fw.writeLine(":020000FF0002FD\r"));  // bank record -> bank 2
    EXPECT_EQ(fw.bank(), 2);
    EXPECT_TRUE(fw.writeLine(rec8010));              // bank 2: lowered, file 2
    EXPECT_TRUE(fw.writeLine(":020000023000CC\r"));  // segment 3000 -> bank 3
    EXPECT_TRUE(fw.writeLine(rec8010));              // bank 3: unchanged, file 2
    EXPECT_TRUE(fw.writeLine(":020000024000BC\r"));  // segment 4000: bank stays
    EXPECT_EQ(fw.bank(), 3);
    EXPECT_TRUE(fw.writeLine(":00000001FF\r"));  // dropped
    EXPECT_TRUE(fw.writeLine(":000000F20E\r"));  // dropped
    EXPECT_TRUE(fw.writeLine("/.\rj"));          // dropped
    fw.close();
    // Each file thus holds the lowered record first, then the unchanged one.
    EXPECT_EQ(temp_.read(std::string(kOutputFileLow)), rec0010 + rec8010out);
    EXPECT_EQ(temp_.read(std::string(kOutputFileHigh)), rec0010 + rec8010out);
}

TEST_F(FileWriterTest, ReplacesOlderLongerFiles) {
    {
        std::ofstream old(temp_.path() / kOutputFileLow);
        old << std::string(1000, 'Z');
    }
    FileWriter fw(temp_.path().string());
    std::string failed;
    ASSERT_TRUE(fw.open(failed));
    fw.writeLine(":01800000AAD5\r");
    fw.close();
    // The 1000-character file is cut back, not overwritten in place. The record is lowered from
    // 0x8000 to 0x0000 and its checksum recomputed: 01 + 80 + AA = 0x12B gives D5, while 01 + AA =
    // 0xAB gives 55.
    EXPECT_EQ(temp_.read(std::string(kOutputFileLow)), ":01000000AA55\r\n");
}

TEST_F(FileWriterTest, ReportsTheFileThatCannotBeCreated) {
    // The folder does not exist, so the first file, the low one, cannot be created. The error
    // names it with its full path.
    FileWriter fw((temp_.path() / "missing" / "folder").string());
    std::string failed;
    EXPECT_FALSE(fw.open(failed));
    EXPECT_EQ(failed, fw.path(kOutputFileLow)) << "named with its folder";
}

// The working folder may be one others share: links planted at the output
// names are refused and the files they name stay as they were.
TEST_F(FileWriterTest, NeverWritesThroughAPlantedLink) {
    const std::string victim = temp_.write("victim.txt", "precious");
    // A fresh folder for each name, with only that one name planted as a link, shows that either
    // link alone makes open fail. Closing after the failed open must also leave the target alone.
    for (std::string_view planted : {kOutputFileLow, kOutputFileHigh}) {
        ::tarvo::testing::TempFolder work("file-writer-links");
        std::filesystem::create_symlink(victim, work.path() / planted);
        FileWriter fw(work.path().string());
        std::string failed;
        EXPECT_FALSE(fw.open(failed)) << planted;
        EXPECT_EQ(failed, fw.path(planted));
        fw.close();
    }
    EXPECT_EQ(temp_.read("victim.txt"), "precious");
}

}  // namespace
}  // namespace tarvo::xfer
