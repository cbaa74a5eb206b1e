// Vocabulary: the word tables and their lookups.
#include "tarvo/common/vocabulary.h"

#include <array>

namespace tarvo {

// Scans from the start and answers the position of the first entry equal to word, compared byte
// for byte with case kept, or kWordNotFound when none matches. Entries at or past position
// kWordNotFound are never examined, so a found code always fits the uint8_t and never equals the
// sentinel.
std::uint8_t lookupWord(WordTable table, std::string_view word) {
    for (std::size_t i = 0; i < table.size() && i < kWordNotFound; ++i) {
        if (table[i] == word) return static_cast<std::uint8_t>(i);
    }
    return kWordNotFound;
}

// Same search for a UTF-16 word with no conversion: each 16-bit unit is compared with the table
// byte read as unsigned, so a word holding a unit above 0xFF can never match.
std::uint8_t lookupWord(WordTable table, std::u16string_view word) {
    for (std::size_t i = 0; i < table.size() && i < kWordNotFound; ++i) {
        const std::string_view candidate = table[i];
        // Unequal lengths skip the entry before any character is compared.
        if (candidate.size() != word.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < word.size() && same; ++k) {
            // Table words are plain ASCII, so a byte widened to 16 bits is
            // the same character.
            same = static_cast<unsigned char>(candidate[k]) == word[k];
        }
        if (same) return static_cast<std::uint8_t>(i);
    }
    return kWordNotFound;
}

// Reverse of lookupWord: a code at or past the table's size answers an empty view instead of
// reading out of range.
std::string_view wordAt(WordTable table, std::size_t code) {
    return code < table.size() ? table[code] : std::string_view{};
}

namespace words {
namespace {

// Codes are positions: index 14 holds no word, so File is code 15 and Template 18.
constexpr std::array<std::string_view, 19> kTypeNames{
    "Frame", "Subroutine", "Call",     "Copy",   "Display", "Input", "Math",
    "Menu",  "Modify",     "Output",   "Verify", "Start",   "Exit",  "Return",
    "",      "File",       "Register", "Field",  "Template"};
// Parallel to kTypeNames and differing only at index 11, where the keyword is Entry and the name
// Start, so a code found here names its type through wordAt on typeNames.
constexpr std::array<std::string_view, 19> kTypeKeywords{
    "Frame", "Subroutine", "Call",     "Copy",   "Display", "Input", "Math",
    "Menu",  "Modify",     "Output",   "Verify", "Entry",   "Exit",  "Return",
    "",      "File",       "Register", "Field",  "Template"};
constexpr std::array<std::string_view, 1> kModelNames{"Strix VK81"};
// Paired by position with kLanguageNames: code and name at the same index describe the same
// language.
constexpr std::array<std::string_view, 4> kLanguageCodes{"Wst12", "Wst8", "Chs", "Cht"};
constexpr std::array<std::string_view, 4> kLanguageNames{
    "Western European/English - 12 pt.", "Western European/English - 8 pt.",
    "Chinese Simplified - 16 pt.", "Chinese Traditional - 16 pt."};
constexpr std::array<std::string_view, 3> kDataTypes{"ASCII", "NUMERIC", "ALPHA"};
constexpr std::array<std::string_view, 4> kComparisonKinds{"None", "Constant", "Range", "Register"};
// Index for index with kRegisterWriteNames; the two file tables below pair the same way except at
// index 3, where the word ASCII goes with the name Sorted.
constexpr std::array<std::string_view, 4> kRegisterWriteWords{"INSERT", "OVERWRITE", "APPEND",
                                                              "FIELD"};
constexpr std::array<std::string_view, 4> kRegisterWriteNames{"Insert", "Overwrite", "Append",
                                                              "Field"};
constexpr std::array<std::string_view, 4> kFileWriteWords{"INSERT", "OVERWRITE", "APPEND", "ASCII"};
constexpr std::array<std::string_view, 4> kFileWriteNames{"Insert", "Overwrite", "Append",
                                                          "Sorted"};
constexpr std::array<std::string_view, 4> kRecordLocations{"First", "Last", "Index", "Number"};
constexpr std::array<std::string_view, 3> kOperandSources{"Constant", "Register", "File"};
constexpr std::array<std::string_view, 2> kDestinationKinds{"Register", "File"};
constexpr std::array<std::string_view, 4> kOutputDevices{"DISPLAY", "SERIAL", "SYSTEM", "WEDGE"};
// Lookups keep case, so Replace matches only in this mixed case; REPLACE would answer
// kWordNotFound.
constexpr std::array<std::string_view, 6> kModifyWords{"TOUPPER", "TOLOWER", "Replace",
                                                       "REVERSE", "DELETE",  "CLEAR8"};
constexpr std::array<std::string_view, 6> kModifyNames{
    "To upper case", "To lower case", "Search/Replace", "Reverse", "Delete", "Clear Bit 8"};
// Paired by position with kMathSymbols, e.g. code 4 is MOD and the symbol %.
constexpr std::array<std::string_view, 5> kMathWords{"PLUS", "MINUS", "MULTIPLY", "DIVIDE", "MOD"};
constexpr std::array<std::string_view, 5> kMathSymbols{"+", "-", "*", "/", "%"};
constexpr std::array<std::string_view, 7> kShapeNames{
    "Circle", "Diamond", "Ellipse", "Hexagon", "Octagon", "Rectangle", "Parallelogram"};
constexpr std::array<std::string_view, 9> kDisplayOperations{
    "Move to row, column within current display",
    "Erase all text from cursor to EOL",
    "Move to row, column within the virtual screen",
    "Erase screen, return cursor to home position",
    "Move up one or more rows",
    "Move down one or more rows",
    "Move right one or more columns",
    "Move left one or more columns",
    "Display text on screen"};
// Timeout is mixed case among upper-case words, so a lookup must spell it exactly so.
constexpr std::array<std::string_view, 5> kInputChannelWords{"WAND", "KEYBOARD", "FUNCTIONKEY",
                                                             "SERIAL", "Timeout"};

}  // namespace

// Each accessor hands out its array as a WordTable, so the codes lookupWord answers and wordAt
// takes are indexes into that array.
WordTable typeNames() {
    return kTypeNames;
}
WordTable typeKeywords() {
    return kTypeKeywords;
}
WordTable modelNames() {
    return kModelNames;
}
WordTable languageCodes() {
    return kLanguageCodes;
}
WordTable languageNames() {
    return kLanguageNames;
}
WordTable dataTypes() {
    return kDataTypes;
}
WordTable comparisonKinds() {
    return kComparisonKinds;
}
WordTable registerWriteWords() {
    return kRegisterWriteWords;
}
WordTable registerWriteNames() {
    return kRegisterWriteNames;
}
WordTable fileWriteWords() {
    return kFileWriteWords;
}
WordTable fileWriteNames() {
    return kFileWriteNames;
}
WordTable recordLocations() {
    return kRecordLocations;
}
WordTable operandSources() {
    return kOperandSources;
}
WordTable destinationKinds() {
    return kDestinationKinds;
}
WordTable outputDevices() {
    return kOutputDevices;
}
WordTable modifyOperationWords() {
    return kModifyWords;
}
WordTable modifyOperationNames() {
    return kModifyNames;
}
WordTable mathOperationWords() {
    return kMathWords;
}
WordTable mathOperationSymbols() {
    return kMathSymbols;
}
WordTable shapeNames() {
    return kShapeNames;
}
WordTable displayOperations() {
    return kDisplayOperations;
}
WordTable inputChannelWords() {
    return kInputChannelWords;
}

}  // namespace words
}  // namespace tarvo
