// Tests of the generator's string table.
#include "tarvo/common/generator_strings.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// generatorString takes plain ints as well as the typed ids, and for an id it lacks answers an
// empty view rather than the unknown-message text.
TEST(GeneratorStrings, TitlesAndMessagesByIdMissingIdsAnswerEmpty) {
    EXPECT_EQ(generatorString(title::kFileError), "File Error");
    EXPECT_EQ(generatorString(title::kFileReadError), "File Read Error");
    EXPECT_EQ(generatorString(title::kWarning), "Tarvo Warning");
    EXPECT_EQ(generatorString(title::kError), "Tarvo Error");
    EXPECT_EQ(generatorString(title::kFileWrite), "File Write");
    EXPECT_EQ(generatorString(401), "Do you want to overwrite the existing file?");
    EXPECT_EQ(generatorString(326), "Cannot copy a file to itself.");
    // The first and the last entry, so the search covers both ends.
    EXPECT_EQ(generatorString(113), "A frame reference to this node cannot be renamed.");
    EXPECT_FALSE(generatorString(9123).empty());
    // Zero, negatives, ids inside the range such as 302 and 445, and 112 and 9124 one past each
    // end must all miss, under both typed checks.
    for (int missing : {0, -1, 112, 302, 445, 9124, 100000}) {
        EXPECT_TRUE(generatorString(missing).empty()) << missing;
        EXPECT_FALSE(hasGeneratorString(MessageId{missing})) << missing;
        EXPECT_FALSE(hasGeneratorString(TitleId{missing})) << missing;
    }
}

// Code names a message only through the constants the table defines, so every
// id the generator can show is one of these; each must have a text that fits
// the message dialog.
TEST(GeneratorStrings, EveryIdHasATextThatFitsTheDialog) {
    // Every listed id must have a non-empty text no longer than kMaxMessageLength; the titles are
    // then held to kMaxTitleLength.
    const std::vector<int> ids = generatorStringIds();
    ASSERT_FALSE(ids.empty());
    for (int id : ids) {
        const std::string_view text = generatorString(id);
        EXPECT_FALSE(text.empty()) << id;
        EXPECT_LE(text.size(), kMaxMessageLength) << id;
    }
    for (TitleId id : {title::kFileError, title::kFileReadError, title::kWarning, title::kError,
                       title::kFileWrite, title::kClipboardError})
        EXPECT_LE(generatorString(id).size(), kMaxTitleLength) << static_cast<int>(id);
    // These message constants must be present in the table as messages.
    for (MessageId id : {msg::kTemplateFieldUndefined, msg::kCharsetCorrupted, msg::kSyntaxError,
                         msg::kEchoPositionRange, msg::kMissingNextNode})
        EXPECT_TRUE(hasGeneratorString(id)) << static_cast<int>(id);
}

// Arguments fill placeholders in order; an argument with no placeholder left follows the text
// after a colon and blank; an unknown id gives kUnknownMessageText.
TEST(GeneratorStrings, FormatFillsPlaceholdersInOrderAndAppendsTheRest) {
    EXPECT_EQ(formatGeneratorMessage(msg::kEchoPositionRange, {"5", "15"}),
              "Row number must be between 0 and 5. Column number must be between 0 and 15. "
              "Enter appropriate values and select OK.");
    EXPECT_EQ(formatGeneratorMessage(msg::kMissingNextNode, {"App.Orders", "Display", "Show"}),
              "Missing next node in Frame App.Orders, Display node Show");
    EXPECT_EQ(formatGeneratorMessage(msg::kTemplateFieldUndefined, {"Qty"}),
              std::string(generatorString(msg::kTemplateFieldUndefined)) + ": Qty");
    EXPECT_EQ(formatGeneratorMessage(MessageId{12345}, {}), kUnknownMessageText);
}

// The detail string is split at newlines into arguments, so /a/b.scr and 12 fill the two
// placeholders; an empty detail leaves a text without placeholders unchanged.
TEST(GeneratorStrings, DetailLinesFillThePlaceholders) {
    EXPECT_EQ(formatGeneratorMessageDetail(msg::kSyntaxError, "/a/b.scr\n12"),
              "The Tarvo file '/a/b.scr' cannot be loaded.\n\nSyntax error on line 12.");
    EXPECT_EQ(formatGeneratorMessageDetail(msg::kErrorOpeningFile, "/x.scr"),
              "Error opening file: /x.scr");
    EXPECT_EQ(formatGeneratorMessageDetail(msg::kNoActiveFrame, ""), "No active frame");
    EXPECT_EQ(formatGeneratorMessageDetail(MessageId{12345}, ""), "Unknown message");
}

// The first 42 characters are checked exactly, and the find proves the stored text holds a real
// double quote and newline, not escape sequences.
TEST(GeneratorStrings, InvalidNameMessageCarriesItsLineBreaksAndQuote) {
    const std::string_view text = generatorString(327);
    EXPECT_EQ(text.substr(0, 42), "You specified an invalid name. Valid names");
    EXPECT_NE(text.find("characters: \";*(),./\n   - must"), std::string_view::npos);
    EXPECT_LE(text.size(), kMaxMessageLength);
}

}  // namespace
}  // namespace tarvo
