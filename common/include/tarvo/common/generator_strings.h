// GeneratorStrings: the generator's one message table: ids and texts of every
// message and title the generator shows, used by the script reader and writer,
// the editing API and the windows alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tarvo/common/message_table.h"

namespace tarvo {

// The table as one list, so that a named id exists only together with its text.
// Ids below 1000 are the generator's string-table ids; texts that have no id of
// their own there (formats, the clipboard's refusals, the command line's own
// reports) use ids from 9000 on: 90xx the script reader and writer, 91xx the
// check before a build, 93xx the editing API.
#define TARVO_GENERATOR_MESSAGES(X)                                                               \
    X(kFrameReferenceRename, 113, "A frame reference to this node cannot be renamed.")            \
    X(kTitleFileError, 200, "File Error")                                                         \
    X(kTitleFileReadError, 201, "File Read Error")                                                \
    X(kTitleWarning, 202, "Tarvo Warning")                                                        \
    X(kTitleError, 203, "Tarvo Error")                                                            \
    X(kErrorOpeningFile, 301, "Error opening file")                                               \
    X(kUnrecognizedNodeType, 303, "Unrecognized node type found")                                 \
    X(kUnexpectedType, 304, "Unexpected type in destination")                                     \
    X(kFrameInSubroutine, 305, "Subroutines cannot contain frame nodes")                          \
    X(kSubroutineInSubroutine, 306, "Subroutines cannot contain subroutine nodes")                \
    X(kNoActiveFrame, 307, "No active frame")                                                     \
    X(kCannotStartCompiler, 308, "Cannot start the Tarvo Compiler.")                              \
    X(kDuplicateName, 309, "Duplicate node type and name. Enter a unique name for this node.")    \
    X(kDeleteConfirm, 312,                                                                        \
      "Deleting the selected node(s) could cause undesired results. Continue?")                   \
    X(kGraphicsError, 313,                                                                        \
      "Tarvo Graphics Library error.\nContact Qor technical support. Click Details for more "     \
      "information.")                                                                             \
    X(kOutputTooLong, 314,                                                                        \
      "Too many display characters. Change your operation or create a new Output Node.")          \
    X(kErrorConnecting, 315, "Error connecting nodes")                                            \
    X(kInvalidGrid, 316,                                                                          \
      "Invalid grid value. Enter any non-zero numeric value in both grid size fields and "        \
      "select OK.")                                                                               \
    X(kInvalidFunctionSize, 317,                                                                  \
      "Invalid function node size. Enter any non-zero numeric value in both size fields and "     \
      "select OK.")                                                                               \
    X(kInvalidOperationSize, 318,                                                                 \
      "Invalid operation node size. Enter any non-zero numeric value in both size fields and "    \
      "select OK.")                                                                               \
    X(kCharsetCorrupted, 319,                                                                     \
      "Error reading display characters. The source file has been corrupted. You will need to "   \
      "check all menu and display nodes to verify that the display contents are correct.")        \
    X(kSaveFailedDownloadOld, 320,                                                                \
      "The file could not be saved. Download of the previously saved file will proceed.")         \
    X(kSaveBeforeDownload, 321,                                                                   \
      "The file must be saved before it can be downloaded. Save the file and select the "         \
      "download command again.")                                                                  \
    X(kTemplateFieldUndefined, 322,                                                               \
      "The template contains a field name that has not been defined. Your source file has been "  \
      "corrupted.")                                                                               \
    X(kOutputRowColumnRange, 323,                                                                 \
      "Row number must be between 0 and 24. Column number must be between 0 and 79. Enter "       \
      "appropriate values and select OK.")                                                        \
    X(kClearCountRange, 324, "Count of characters to clear must be between 0 and 79.")            \
    X(kCopyMultipleToSingle, 325, "Cannot copy multiple records to/from a single record.")        \
    X(kCopyFileToItself, 326, "Cannot copy a file to itself.")                                    \
    X(kInvalidName, 327,                                                                          \
      "You specified an invalid name. Valid names\n   - cannot contain the following "            \
      "characters: \";*(),./\n   - must contain one or more non-space characters\n   - cannot "   \
      "contain non-Western characters")                                                           \
    X(kDesignedForOtherModel, 328,                                                                \
      "This application is designed for the VK7100. To download the application to the VK81, "    \
      "first save the file.")                                                                     \
    X(kLongFileName, 329,                                                                         \
      "The name you have selected contains more than 13 characters. PDT application names must "  \
      "be 13 or fewer characters in length. If you use this file name, only the first 13 "        \
      "letters will be displayed on the PDT. Continue?")                                          \
    X(kCharsetFull, 330,                                                                          \
      "Error saving display characters. You have exceeded the maximum of 255 unique characters "  \
      "in a single application. All of your characters have not been saved.")                     \
    X(kNonWestern, 331, "This field cannot contain non-Western characters.")                      \
    X(kFrameLinksSameName, 332,                                                                   \
      "Frames cannot link to multiple nodes of the same name regardless of node type.")           \
    X(kTitleFileWrite, 400, "File Write")                                                         \
    X(kOverwrite, 401, "Do you want to overwrite the existing file?")                             \
    X(kSaveChanges, 402, "Do you want to save your changes?")                                     \
    X(kPreviousVersion, 403,                                                                      \
      "This application was created by a previous version of Tarvo. Saving the file to the "      \
      "same name will cause the application to be saved in a format not supported by other "      \
      "Tarvo versions. Press yes to overwrite the file. Press no to select a different file "     \
      "name.")                                                                                    \
    X(kPromptSizeChange, 404,                                                                     \
      "Changing the prompt size from a smaller font to a larger font may cause some of the "      \
      "characters in your prompts to be lost. Continue?")                                         \
    X(kReadOnly, 444, "The specified file is read-only. Do you wish to save as another file?")    \
    X(kSyntaxError, 9001, "The Tarvo file '%s' cannot be loaded.\n\nSyntax error on line %d.")    \
    X(kUnexpectedEnd, 9002,                                                                       \
      "The Tarvo file '%s' cannot be loaded.\n\nThe file ends inside a record on line %d.")       \
    X(kWriteFailed, 9003, "The file could not be written: %s")                                    \
    X(kNoTemplate, 9004,                                                                          \
      "The application has no template. Add at least one template before saving.")                \
    X(kUnrepresentableText, 9005,                                                                 \
      "This text holds characters that a script file cannot store: %s")                           \
    X(kFormNotKept, 9006,                                                                         \
      "The Tarvo file '%s' holds on line %d an operand form that Tarvo cannot keep. Saving the "  \
      "application writes that operand differently.")                                             \
    X(kNoFrame, 9007,                                                                             \
      "The Tarvo file '%s' cannot be loaded.\n\nIt holds no frame: it is not a Tarvo script.")    \
    X(kLineTooLong, 9020,                                                                         \
      "The Tarvo file '%s' cannot be loaded.\n\nLine %d is longer than %s bytes.")                \
    X(kFrameRenamedOnLoad, 9021,                                                                  \
      "The Tarvo file '%s' holds more than one frame named %s. The frame %s is opened as %s, "    \
      "and the links to it follow it.")                                                           \
    X(kLinkTargetMissing, 9022,                                                                   \
      "The Tarvo file '%s' holds links to nodes it does not hold: %s. Link them to other "        \
      "nodes before a build.")                                                                    \
    X(kRootFrameKeepsName, 9023,                                                                  \
      "The application is saved as %s. Its root frame keeps the name %s: a frame name holds at "  \
      "most 32 characters, none of \";*(),./, and is no other frame's name.")                     \
    X(kUnfinishedSaveUndone, 9030,                                                                \
      "The last save of '%s' was cut short. The file holds its previous contents again.")         \
    X(kMissingStartLink, 9100, "Missing next node in Frame %s Start node")                        \
    X(kMissingNextNode, 9101, "Missing next node in Frame %s, %s node %s")                        \
    X(kCheckNoSubroutine, 9102, "%s calls no subroutine. Choose the subroutine it calls.")        \
    X(kCheckFileLocation, 9103,                                                                   \
      "%s inserts into a whole file at a record location, which the compiler cannot read. "       \
      "Choose a record of the file or another write type.")                                       \
    X(kCheckRegisterFieldWrite, 9104,                                                             \
      "%s writes to a register with the write type Field, which the compiler cannot read. "       \
      "Choose Insert, Overwrite or Append, or a field of the register.")                          \
    X(kCheckVerifyLiteral, 9105,                                                                  \
      "%s verifies a literal text, which the compiler cannot read. Choose a register or a file "  \
      "to verify.")                                                                               \
    X(kCheckIgnoreCaseAlone, 9106,                                                                \
      "%s ignores case without a comparison, which the compiler cannot read. Choose a "           \
      "comparison or clear Ignore Case.")                                                         \
    X(kCheckExitChainNowhere, 9107,                                                               \
      "%s leads to the Exit node %s, whose chain of exits ends nowhere. Link the exits of that "  \
      "chain (and the Start nodes of the frames it enters) to a node.")                           \
    X(kCheckExitChainFrame, 9108,                                                                 \
      "%s leads to the Exit node %s, whose chain of exits ends in %s, which the compiler cannot " \
      "read. Let the chain end in a node.")                                                       \
    X(kCheckExitLeadsNowhere, 9109,                                                               \
      "%s leads to the Exit node %s, which leads nowhere the compiler can read. Link that Exit "  \
      "node to a node of the parent frame.")                                                      \
    X(kCheckNoInputChannel, 9110, "%s has no input channel. Choose at least one.")                \
    X(kCheckEmptyTemplate, 9111, "The template %s has no fields. Add a field to it.")             \
    X(kCheckLongText, 9112,                                                                       \
      "%s holds a text longer than the 129 characters the compiler reads: \"%s...\". Shorten "    \
      "it.")                                                                                      \
    X(kCheckDescriptionEndsComment, 9113,                                                         \
      "The description of %s holds \"*/\", which ends the comment it is written in. Remove it.")  \
    X(kCheckSizeRegisterField, 9114,                                                              \
      "%s stores the input size in a field of a register, which the compiler cannot read. "       \
      "Choose a whole register.")                                                                 \
    X(kCheckModifyLiteral, 9115,                                                                  \
      "%s modifies a literal text, which the compiler cannot read. Choose a register or a file.") \
    X(kCheckBadTargetType, 9116,                                                                  \
      "%s links to a node of the type \"%s\", which cannot follow a node. Link it to another "    \
      "node.")                                                                                    \
    X(kCheckTooManyBendPoints, 9117,                                                              \
      "%s has a link with too many bend points for the compiler. Remove some of them.")           \
    X(kCheckLargeNumber, 9118,                                                                    \
      "%s holds the number %s, which the compiler cannot take (0 to 65535). Choose a smaller "    \
      "number.")                                                                                  \
    X(kCheckRowCount, 9119,                                                                       \
      "%s has %s display rows on this terminal and prompt language, which the compiler cannot "   \
      "read. Change the terminal model or the prompt language.")                                  \
    X(kCheckNoTemplate, 9120, "The application has no template. Add a template.")                 \
    X(kCheckTooManyNodes, 9121,                                                                   \
      "%s holds too many nodes for the compiler, with the frames around it. Move some of its "    \
      "nodes into a new frame.")                                                                  \
    X(kCheckTooManyDeclarations, 9122,                                                            \
      "The application has too many declarations, or a template too many fields, for the "        \
      "compiler. Remove some of them.")                                                           \
    X(kCheckTooManyNames, 9123,                                                                   \
      "The application uses about %s names (nodes, frames, declarations and link "                \
      "targets); the compiler numbers at most 2000. Remove some of them.")                        \
    X(kCheckUndeclaredName, 9130,                                                                 \
      "%s names %s \"%s\", which the application does not declare. Choose a declared one or "     \
      "declare it.")                                                                              \
    X(kCheckCompilerRefuses, 9131, "The compiler refuses %s: %s")                                 \
    X(kCheckLinkTargetMissing, 9150,                                                              \
      "%s leads along its link %s to %s \"%s\", which does not exist. Link it to another node.")  \
    X(kTitleClipboardError, 9300, "Clipboard Error")                                              \
    X(kEchoPositionRange, 9301,                                                                   \
      "Row number must be between 0 and %d. Column number must be between 0 and %d. Enter "       \
      "appropriate values and select OK.")                                                        \
    X(kPasteFrameInSubroutine, 9302,                                                              \
      "Frame nodes cannot be pasted within other subroutine nodes.")                              \
    X(kPasteSubroutineInSubroutine, 9303,                                                         \
      "Subroutine nodes cannot be pasted within other subroutine nodes.")                         \
    X(kDefaultDeclarationFixed, 9304,                                                             \
      "A default declaration keeps its name and its data, and cannot be deleted.")                \
    X(kTemplateFieldMissing, 9305, "The template names a field that is not declared: %s")         \
    X(kNodeNotFound, 9306, "Not Found")                                                           \
    X(kNodeNotAllowedHere, 9307, "This kind of node cannot be placed here.")                      \
    X(kLinkTargetRefused, 9308, "A link cannot end at a Subroutine or Start node.")               \
    X(kNoFreeLink, 9309, "Every link of this node is in use. Delete one of them first.")          \
    X(kDescriptionTooLong, 9310, "A description holds at most 256 characters.")

namespace msg {
TARVO_GENERATOR_MESSAGES(TARVO_MESSAGE_ID)
}  // namespace msg

/// Title ids of the generator's message boxes.
namespace title {
inline constexpr int kFileError = msg::kTitleFileError;
inline constexpr int kFileReadError = msg::kTitleFileReadError;
inline constexpr int kWarning = msg::kTitleWarning;
inline constexpr int kError = msg::kTitleError;
inline constexpr int kFileWrite = msg::kTitleFileWrite;
inline constexpr int kClipboardError = msg::kTitleClipboardError;
}  // namespace title

/// Messages of the check before a build: the two next-node texts, then the
/// states whose script text the compiler refuses. Each names a node (or a
/// declaration) by its full name and says what to change.
namespace check {
inline constexpr int kMissingStart = msg::kMissingStartLink;   // container
inline constexpr int kMissingNext = msg::kMissingNextNode;     // container, type name, node name
inline constexpr int kNoSubroutine = msg::kCheckNoSubroutine;  // node
inline constexpr int kFileLocation = msg::kCheckFileLocation;  // node
inline constexpr int kRegisterFieldWrite = msg::kCheckRegisterFieldWrite;  // node
inline constexpr int kVerifyLiteral = msg::kCheckVerifyLiteral;            // node
inline constexpr int kIgnoreCaseAlone = msg::kCheckIgnoreCaseAlone;        // node
inline constexpr int kExitChainNowhere = msg::kCheckExitChainNowhere;      // node, exit
inline constexpr int kExitChainFrame =
    msg::kCheckExitChainFrame;  // node, exit, where the chain ends
inline constexpr int kExitLeadsNowhere = msg::kCheckExitLeadsNowhere;  // node, exit
inline constexpr int kNoInputChannel = msg::kCheckNoInputChannel;      // node
inline constexpr int kEmptyTemplate = msg::kCheckEmptyTemplate;        // template
inline constexpr int kLongText = msg::kCheckLongText;                  // object, start of the text
inline constexpr int kDescriptionEndsComment = msg::kCheckDescriptionEndsComment;  // object
inline constexpr int kSizeRegisterField = msg::kCheckSizeRegisterField;            // node
inline constexpr int kModifyLiteral = msg::kCheckModifyLiteral;                    // node
inline constexpr int kBadTargetType = msg::kCheckBadTargetType;  // node, type name of the target
inline constexpr int kTooManyBendPoints = msg::kCheckTooManyBendPoints;      // node
inline constexpr int kLargeNumber = msg::kCheckLargeNumber;                  // object, the number
inline constexpr int kRowCount = msg::kCheckRowCount;                        // node, row count
inline constexpr int kNoTemplate = msg::kCheckNoTemplate;                    // none
inline constexpr int kTooManyNodes = msg::kCheckTooManyNodes;                // container
inline constexpr int kTooManyDeclarations = msg::kCheckTooManyDeclarations;  // none
inline constexpr int kTooManyNames = msg::kCheckTooManyNames;                // the count
inline constexpr int kUndeclaredName = msg::kCheckUndeclaredName;        // node, type name, name
inline constexpr int kLinkTargetMissing = msg::kCheckLinkTargetMissing;  // node, link, type, name
}  // namespace check

/// Longest title and message the message dialog loads.
inline constexpr std::size_t kMaxTitleLength = 100;
inline constexpr std::size_t kMaxMessageLength = 512;

/// Shown for a title id the table lacks (a message id it lacks shows
/// kUnknownMessageText, as in every program's table).
inline constexpr std::string_view kUnknownErrorText = "Unknown error";
/// The message dialog's fallbacks when either string cannot be loaded.
inline constexpr std::string_view kDialogFallbackTitle = "Error";
inline constexpr std::string_view kDialogFallbackMessage = "Unknown Error";

/// Details of a drawing-control failure start with this text.
inline constexpr std::string_view kDrawingErrorDetailsPrefix = "An error occured in:\n";
inline constexpr std::string_view kNewApplicationTitle = "New Application";

/// The text of string `id`, or an empty view when the table lacks it.
std::string_view generatorString(int id);
bool hasGeneratorString(int id);
/// Every id of the table, in ascending order.
std::vector<int> generatorStringIds();

/// The text of message `id` ("Unknown message" when the table lacks it) with
/// its placeholders ("%s", "%d") filled in order from `args`. Arguments that
/// fill no placeholder are appended after a colon, one after another.
std::string formatGeneratorMessage(int id, const std::vector<std::string>& args);

/// The text of message or title `id` ("Unknown message" when the table lacks it).
std::string_view generatorMessageText(int id);
/// Message `id` with its placeholders filled from the lines of `detail`: "%s"
/// takes the first line, "%d" the second. A detail that fills no placeholder
/// is appended after a colon.
std::string formatGeneratorMessageDetail(int id, std::string_view detail);

}  // namespace tarvo
