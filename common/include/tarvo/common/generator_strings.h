// GeneratorStrings: the generator's string table of message and title texts, by id.
#pragma once

#include <string_view>

namespace tarvo {

/// Title ids of the generator's message boxes.
namespace title {
inline constexpr int kFileError = 200;
inline constexpr int kFileReadError = 201;
inline constexpr int kWarning = 202;
inline constexpr int kError = 203;
inline constexpr int kFileWrite = 400;
}  // namespace title

/// Messages of the check before a build: the two next-node texts, then the
/// states whose script text the compiler refuses. Each names a node (or a
/// declaration) by its full name and says what to change.
namespace check {
inline constexpr int kMissingStart = 9100;            // container
inline constexpr int kMissingNext = 9101;             // container, type name, node name
inline constexpr int kNoSubroutine = 9102;            // node
inline constexpr int kFileLocation = 9103;            // node
inline constexpr int kRegisterFieldWrite = 9104;      // node
inline constexpr int kVerifyLiteral = 9105;           // node
inline constexpr int kIgnoreCaseAlone = 9106;         // node
inline constexpr int kExitChainNowhere = 9107;        // node, exit
inline constexpr int kExitChainFrame = 9108;          // node, exit, where the chain ends
inline constexpr int kExitLeadsNowhere = 9109;        // node, exit
inline constexpr int kNoInputChannel = 9110;          // node
inline constexpr int kEmptyTemplate = 9111;           // template
inline constexpr int kLongText = 9112;                // object, start of the text
inline constexpr int kDescriptionEndsComment = 9113;  // object
inline constexpr int kSizeRegisterField = 9114;       // node
inline constexpr int kModifyLiteral = 9115;           // node
inline constexpr int kBadTargetType = 9116;           // node, type name of the target
inline constexpr int kTooManyBendPoints = 9117;       // node
inline constexpr int kLargeNumber = 9118;             // object, the number
inline constexpr int kRowCount = 9119;                // node, row count
inline constexpr int kNoTemplate = 9120;              // none
inline constexpr int kTooManyNodes = 9121;            // container
inline constexpr int kTooManyDeclarations = 9122;     // none
inline constexpr int kTooManyNames = 9123;            // the count
}  // namespace check

/// Longest title and message the message dialog loads.
inline constexpr std::size_t kMaxTitleLength = 100;
inline constexpr std::size_t kMaxMessageLength = 512;

/// Shown when a message id or a title id is not in the table.
inline constexpr std::string_view kUnknownErrorText = "Unknown error";
inline constexpr std::string_view kUnknownMessageText = "Unknown message";
/// The message dialog's fallbacks when either string cannot be loaded.
inline constexpr std::string_view kDialogFallbackTitle = "Error";
inline constexpr std::string_view kDialogFallbackMessage = "Unknown Error";

/// Texts without an id.
inline constexpr std::string_view kSyntaxErrorFormat =
    "The Tarvo file '%s' cannot be loaded.\n\nSyntax error on line %d.";
inline constexpr std::string_view kMissingStartFormat = "Missing next node in Frame %s Start node";
inline constexpr std::string_view kMissingNextFormat = "Missing next node in Frame %s, %s node %s";
inline constexpr std::string_view kEchoPositionFormat =
    "Row number must be between 0 and %d. Column number must be between 0 and %d. "
    "Enter appropriate values and select OK.";
inline constexpr std::string_view kDrawingErrorDetailsPrefix = "An error occured in:\n";
inline constexpr std::string_view kNewApplicationTitle = "New Application";

/// The text of string `id`, or an empty view when the table lacks it.
std::string_view generatorString(int id);
bool hasGeneratorString(int id);

}  // namespace tarvo
