// GeneratorStrings: the generator's one message table: ids and texts of every
// message and title the generator shows, used by the script reader and writer,
// the editing API and the windows alike.
#pragma once

#include <cstddef>
#include <iosfwd>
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
#define TARVO_GENERATOR_MESSAGES(X)                                                                \
    X(Message, kFrameReferenceRename, 113, "A frame reference to this node cannot be renamed.")    \
    X(Title, kFileError, 200, "File Error")                                                        \
    X(Title, kFileReadError, 201, "File Read Error")                                               \
    X(Title, kWarning, 202, "Tarvo Warning")                                                       \
    X(Title, kError, 203, "Tarvo Error")                                                           \
    X(Message, kErrorOpeningFile, 301, "Error opening file")                                       \
    X(Message, kUnrecognizedNodeType, 303, "Unrecognized node type found")                         \
    X(Message, kUnexpectedType, 304, "Unexpected type in destination")                             \
    X(Message, kFrameInSubroutine, 305, "Subroutines cannot contain frame nodes")                  \
    X(Message, kSubroutineInSubroutine, 306, "Subroutines cannot contain subroutine nodes")        \
    X(Message, kNoActiveFrame, 307, "No active frame")                                             \
    X(Message, kCannotStartCompiler, 308, "Cannot start the Tarvo Compiler.")                      \
    X(Message, kDuplicateName, 309,                                                                \
      "Duplicate node type and name. Enter a unique name for this node.")                          \
    X(Message, kDeleteConfirm, 312,                                                                \
      "Deleting the selected node(s) could cause undesired results. Continue?")                    \
    X(Message, kGraphicsError, 313,                                                                \
      "Tarvo Graphics Library error.\nContact Qor technical support. Click Details for more "      \
      "information.")                                                                              \
    X(Message, kOutputTooLong, 314,                                                                \
      "Too many display characters. Change your operation or create a new Output Node.")           \
    X(Message, kErrorConnecting, 315, "Error connecting nodes")                                    \
    X(Message, kInvalidGrid, 316,                                                                  \
      "Invalid grid value. Enter any non-zero numeric value in both grid size fields and "         \
      "select OK.")                                                                                \
    X(Message, kInvalidFunctionSize, 317,                                                          \
      "Invalid function node size. Enter any non-zero numeric value in both size fields and "      \
      "select OK.")                                                                                \
    X(Message, kInvalidOperationSize, 318,                                                         \
      "Invalid operation node size. Enter any non-zero numeric value in both size fields and "     \
      "select OK.")                                                                                \
    X(Message, kCharsetCorrupted, 319,                                                             \
      "Error reading display characters. The source file has been corrupted. You will need to "    \
      "check all menu and display nodes to verify that the display contents are correct.")         \
    X(Message, kSaveFailedDownloadOld, 320,                                                        \
      "The file could not be saved. Download of the previously saved file will proceed.")          \
    X(Message, kSaveBeforeDownload, 321,                                                           \
      "The file must be saved before it can be downloaded. Save the file and select the "          \
      "download command again.")                                                                   \
    X(Message, kTemplateFieldUndefined, 322,                                                       \
      "The template contains a field name that has not been defined. Your source file has been "   \
      "corrupted.")                                                                                \
    X(Message, kOutputRowColumnRange, 323,                                                         \
      "Row number must be between 0 and 24. Column number must be between 0 and 79. Enter "        \
      "appropriate values and select OK.")                                                         \
    X(Message, kClearCountRange, 324, "Count of characters to clear must be between 0 and 79.")    \
    X(Message, kCopyMultipleToSingle, 325,                                                         \
      "Cannot copy multiple records to/from a single record.")                                     \
    X(Message, kCopyFileToItself, 326, "Cannot copy a file to itself.")                            \
    X(Message, kInvalidName, 327,                                                                  \
      "You specified an invalid name. Valid names\n   - cannot contain the following "             \
      "characters: \";*(),./\n   - must contain one or more non-space characters\n   - cannot "    \
      "contain non-Western characters")                                                            \
    X(Message, kDesignedForOtherModel, 328,                                                        \
      "This application is designed for the VK7100. To download the application to the VK81, "     \
      "first save the file.")                                                                      \
    X(Message, kLongFileName, 329,                                                                 \
      "The name you have selected contains more than 13 characters. PDT application names must "   \
      "be 13 or fewer characters in length. If you use this file name, only the first 13 "         \
      "letters will be displayed on the PDT. Continue?")                                           \
    X(Message, kCharsetFull, 330,                                                                  \
      "Error saving display characters. You have exceeded the maximum of 255 unique characters "   \
      "in a single application. All of your characters have not been saved.")                      \
    X(Message, kNonWestern, 331, "This field cannot contain non-Western characters.")              \
    X(Message, kFrameLinksSameName, 332,                                                           \
      "Frames cannot link to multiple nodes of the same name regardless of node type.")            \
    X(Title, kFileWrite, 400, "File Write")                                                        \
    X(Message, kOverwrite, 401, "Do you want to overwrite the existing file?")                     \
    X(Message, kSaveChanges, 402, "Do you want to save your changes?")                             \
    X(Message, kPreviousVersion, 403,                                                              \
      "This application was created by a previous version of Tarvo. Saving the file to the "       \
      "same name will cause the application to be saved in a format not supported by other "       \
      "Tarvo versions. Press yes to overwrite the file. Press no to select a different file "      \
      "name.")                                                                                     \
    X(Message, kPromptSizeChange, 404,                                                             \
      "Changing the prompt size from a smaller font to a larger font may cause some of the "       \
      "characters in your prompts to be lost. Continue?")                                          \
    X(Message, kReadOnly, 444,                                                                     \
      "The specified file is read-only. Do you wish to save as another file?")                     \
    X(Message, kSyntaxError, 9001,                                                                 \
      "The Tarvo file '%s' cannot be loaded.\n\nSyntax error on line %d.")                         \
    X(Message, kUnexpectedEnd, 9002,                                                               \
      "The Tarvo file '%s' cannot be loaded.\n\nThe file ends inside a record on line %d.")        \
    X(Message, kWriteFailed, 9003, "The file could not be written: %s")                            \
    X(Message, kNoTemplate, 9004,                                                                  \
      "The application has no template. Add at least one template before saving.")                 \
    X(Message, kUnrepresentableText, 9005,                                                         \
      "This text holds characters that a script file cannot store: %s")                            \
    X(Message, kFormNotKept, 9006,                                                                 \
      "The Tarvo file '%s' holds on line %d an operand form that Tarvo cannot keep. Saving the "   \
      "application writes that operand differently.")                                              \
    X(Message, kNoFrame, 9007,                                                                     \
      "The Tarvo file '%s' cannot be loaded.\n\nIt holds no frame: it is not a Tarvo script.")     \
    X(Message, kLineTooLong, 9020,                                                                 \
      "The Tarvo file '%s' cannot be loaded.\n\nLine %d is longer than %s bytes.")                 \
    X(Message, kFrameRenamedOnLoad, 9021,                                                          \
      "The Tarvo file '%s' holds more than one frame named %s. The frame %s is opened as %s, "     \
      "and the links to it follow it.")                                                            \
    X(Message, kLinkTargetMissing, 9022,                                                           \
      "The Tarvo file '%s' holds links to nodes it does not hold: %s. Link them to other "         \
      "nodes before a build.")                                                                     \
    X(Message, kRootFrameKeepsName, 9023,                                                          \
      "The application is saved as %s. Its root frame keeps the name %s: a frame name holds at "   \
      "most 32 characters, none of \";*(),./, and is no other frame's name.")                      \
    X(Message, kUnfinishedSaveUndone, 9030,                                                        \
      "The last save of '%s' was cut short. The file holds its previous contents again.")          \
    X(Message, kMissingStartLink, 9100, "Missing next node in Frame %s Start node")                \
    X(Message, kMissingNextNode, 9101, "Missing next node in Frame %s, %s node %s")                \
    X(Message, kCheckNoSubroutine, 9102,                                                           \
      "%s calls no subroutine. Choose the subroutine it calls.")                                   \
    X(Message, kCheckFileLocation, 9103,                                                           \
      "%s inserts into a whole file at a record location, which the compiler cannot read. "        \
      "Choose a record of the file or another write type.")                                        \
    X(Message, kCheckRegisterFieldWrite, 9104,                                                     \
      "%s writes to a register with the write type Field, which the compiler cannot read. "        \
      "Choose Insert, Overwrite or Append, or a field of the register.")                           \
    X(Message, kCheckVerifyLiteral, 9105,                                                          \
      "%s verifies a literal text, which the compiler cannot read. Choose a register or a file "   \
      "to verify.")                                                                                \
    X(Message, kCheckIgnoreCaseAlone, 9106,                                                        \
      "%s ignores case without a comparison, which the compiler cannot read. Choose a "            \
      "comparison or clear Ignore Case.")                                                          \
    X(Message, kCheckExitChainNowhere, 9107,                                                       \
      "%s leads to the Exit node %s, whose chain of exits ends nowhere. Link the exits of that "   \
      "chain (and the Start nodes of the frames it enters) to a node.")                            \
    X(Message, kCheckExitChainFrame, 9108,                                                         \
      "%s leads to the Exit node %s, whose chain of exits ends in %s, which the compiler cannot "  \
      "read. Let the chain end in a node.")                                                        \
    X(Message, kCheckExitLeadsNowhere, 9109,                                                       \
      "%s leads to the Exit node %s, which leads nowhere the compiler can read. Link that Exit "   \
      "node to a node of the parent frame.")                                                       \
    X(Message, kCheckNoInputChannel, 9110, "%s has no input channel. Choose at least one.")        \
    X(Message, kCheckEmptyTemplate, 9111, "The template %s has no fields. Add a field to it.")     \
    X(Message, kCheckLongText, 9112,                                                               \
      "%s holds a text longer than the 129 characters the compiler reads: \"%s...\". Shorten "     \
      "it.")                                                                                       \
    X(Message, kCheckDescriptionEndsComment, 9113,                                                 \
      "The description of %s holds \"*/\", which ends the comment it is written in. Remove it.")   \
    X(Message, kCheckSizeRegisterField, 9114,                                                      \
      "%s stores the input size in a field of a register, which the compiler cannot read. "        \
      "Choose a whole register.")                                                                  \
    X(Message, kCheckModifyLiteral, 9115,                                                          \
      "%s modifies a literal text, which the compiler cannot read. Choose a register or a file.")  \
    X(Message, kCheckBadTargetType, 9116,                                                          \
      "%s links to a node of the type \"%s\", which cannot follow a node. Link it to another "     \
      "node.")                                                                                     \
    X(Message, kCheckTooManyBendPoints, 9117,                                                      \
      "%s has a link with too many bend points for the compiler. Remove some of them.")            \
    X(Message, kCheckLargeNumber, 9118,                                                            \
      "%s holds the number %s, which the compiler cannot take (0 to 65535). Choose a smaller "     \
      "number.")                                                                                   \
    X(Message, kCheckRowCount, 9119,                                                               \
      "%s has %s display rows on this terminal and prompt language, which the compiler cannot "    \
      "read. Change the terminal model or the prompt language.")                                   \
    X(Message, kCheckNoTemplate, 9120, "The application has no template. Add a template.")         \
    X(Message, kCheckTooManyNodes, 9121,                                                           \
      "%s holds too many nodes for the compiler, with the frames around it. Move some of its "     \
      "nodes into a new frame.")                                                                   \
    X(Message, kCheckTooManyDeclarations, 9122,                                                    \
      "The application has too many declarations, or a template too many fields, for the "         \
      "compiler. Remove some of them.")                                                            \
    X(Message, kCheckTooManyNames, 9123,                                                           \
      "The application uses about %s names (nodes, frames, declarations and link "                 \
      "targets); the compiler numbers at most 2000. Remove some of them.")                         \
    X(Message, kCheckUndeclaredName, 9130,                                                         \
      "%s names %s \"%s\", which the application does not declare. Choose a declared one or "      \
      "declare it.")                                                                               \
    X(Message, kCheckCompilerRefuses, 9131, "The compiler refuses %s: %s")                         \
    X(Message, kCheckLinkTargetMissing, 9150,                                                      \
      "%s leads along its link %s to %s \"%s\", which does not exist. Link it to another node.")   \
    X(Title, kClipboardError, 9300, "Clipboard Error")                                             \
    X(Message, kEchoPositionRange, 9301,                                                           \
      "Row number must be between 0 and %d. Column number must be between 0 and %d. Enter "        \
      "appropriate values and select OK.")                                                         \
    X(Message, kPasteFrameInSubroutine, 9302,                                                      \
      "Frame nodes cannot be pasted within other subroutine nodes.")                               \
    X(Message, kPasteSubroutineInSubroutine, 9303,                                                 \
      "Subroutine nodes cannot be pasted within other subroutine nodes.")                          \
    X(Message, kDefaultDeclarationFixed, 9304,                                                     \
      "A default declaration keeps its name and its data, and cannot be deleted.")                 \
    X(Message, kTemplateFieldMissing, 9305, "The template names a field that is not declared: %s") \
    X(Message, kNodeNotFound, 9306, "Not Found")                                                   \
    X(Message, kNodeNotAllowedHere, 9307, "This kind of node cannot be placed here.")              \
    X(Message, kLinkTargetRefused, 9308, "A link cannot end at a Subroutine or Start node.")       \
    X(Message, kNoFreeLink, 9309, "Every link of this node is in use. Delete one of them first.")  \
    X(Message, kDescriptionTooLong, 9310, "A description holds at most 256 characters.")

// Each row names a message box's text (Message) or its title (Title). The two
// kinds have their own id types, so a title cannot stand where a message is
// wanted, nor the other way round: msg::kDeleteConfirm is a MessageId,
// title::kWarning a TitleId.
#define TARVO_GENERATOR_MESSAGE_ID(kind, name, id, text) TARVO_GENERATOR_MESSAGE_ID_##kind(name, id)
// Pasting `kind` onto the helper name picks one of the two lines below: X(Message, kDeleteConfirm,
// 312, ...) becomes inline constexpr MessageId kDeleteConfirm{312};, and the text argument is
// dropped.
#define TARVO_GENERATOR_MESSAGE_ID_Message(name, id) inline constexpr MessageId name{id};
// Title rows expand to nothing here, so the msg namespace only ever holds MessageId constants.
#define TARVO_GENERATOR_MESSAGE_ID_Title(name, id)
// This mirrors TARVO_GENERATOR_MESSAGE_ID, with the roles swapped, for the title namespace.
#define TARVO_GENERATOR_TITLE_ID(kind, name, id, text) TARVO_GENERATOR_TITLE_ID_##kind(name, id)
// Message rows vanish in the title namespace.
#define TARVO_GENERATOR_TITLE_ID_Message(name, id)
// X(Title, kWarning, 202, "Tarvo Warning") becomes inline constexpr TitleId kWarning{202};.
#define TARVO_GENERATOR_TITLE_ID_Title(name, id) inline constexpr TitleId name{id};
// This ignores kind and name and yields one {id, text} brace pair with a trailing comma. Expanding
// the whole list through it therefore gives a braced list of pairs covering messages and titles
// alike, so the ids and texts cannot drift apart.
#define TARVO_GENERATOR_ENTRY(kind, name, id, text) {id, text},

/// The id of a message text of the table; MessageId{} names none.
enum class MessageId : int {};
/// The id of a message box's title in the table; TitleId{} names none.
enum class TitleId : int {};

/// The generator's messages. The check before a build uses the kCheck...
/// rows and the two next-node texts; each names a node (or a declaration) by
/// its full name and says what to change.
namespace msg {
// The enums have a fixed underlying type and no enumerators, so since C++17 they accept
// direct-list-initialization from an int, which is what lets the helpers write MessageId name{id}.
// Being inline, each constant is one entity however many translation units include the header. A
// name used by two Message rows fails to compile as a redefinition.
TARVO_GENERATOR_MESSAGES(TARVO_GENERATOR_MESSAGE_ID)
}  // namespace msg

/// Titles of the generator's message boxes.
namespace title {
// The two namespaces keep the sets apart, so a message and a title could share a name without
// clashing, and each still has its own id type.
TARVO_GENERATOR_MESSAGES(TARVO_GENERATOR_TITLE_ID)
}  // namespace title

/// Longest title and message the message dialog loads.
inline constexpr std::size_t kMaxTitleLength = 100;
// Both are std::size_t, so they compare with std::string sizes without a signed/unsigned
// conversion.
inline constexpr std::size_t kMaxMessageLength = 512;

/// Shown for a title id the table lacks (a message id it lacks shows
/// kUnknownMessageText, as in every program's table).
inline constexpr std::string_view kUnknownErrorText = "Unknown error";
/// The message dialog's fallbacks when either string cannot be loaded.
inline constexpr std::string_view kDialogFallbackTitle = "Error";
// These differ from kUnknownErrorText in the case of "Error", so code or tests that expect one of
// these strings cannot use the other.
inline constexpr std::string_view kDialogFallbackMessage = "Unknown Error";

/// Details of a drawing-control failure start with this text.
inline constexpr std::string_view kDrawingErrorDetailsPrefix = "An error occured in:\n";
// This text has no row in the table, so none of the generatorString overloads can yield it;
// callers use the constant itself.
inline constexpr std::string_view kNewApplicationTitle = "New Application";

/// Ids print as their numbers.
std::ostream& operator<<(std::ostream& out, MessageId id);
// Both overloads are declared in namespace tarvo, beside the enums, so argument-dependent lookup
// finds them for an expression like out << msg::kSaveChanges, which prints 402.
std::ostream& operator<<(std::ostream& out, TitleId id);

/// The text of table row `id` (a message or a title), or an empty view when
/// the table lacks it.
std::string_view generatorString(int id);
// The typed overloads look up the number the id holds, so generatorString(title::kWarning) and
// generatorString(202) name the same row; the int form serves callers that hold a bare number of
// either kind.
std::string_view generatorString(MessageId id);
std::string_view generatorString(TitleId id);
// These let a caller tell whether a row exists before picking a fallback such as
// kUnknownErrorText, rather than judging from the view that generatorString returns.
bool hasGeneratorString(MessageId id);
bool hasGeneratorString(TitleId id);
/// Every id of the table, messages and titles, in ascending order.
std::vector<int> generatorStringIds();

/// The text of message `id` ("Unknown message" when the table lacks it) with
/// its placeholders ("%s", "%d") filled in order from `args`. Arguments that
/// fill no placeholder are appended after a colon, one after another.
std::string formatGeneratorMessage(MessageId id, const std::vector<std::string>& args);

/// The caption of title `id` ("Unknown error" when the table lacks it).
std::string_view generatorTitleText(TitleId id);
/// Message `id` with its placeholders filled from the lines of `detail`: "%s"
/// takes the first line, "%d" the second. A detail that fills no placeholder
/// is appended after a colon.
std::string formatGeneratorMessageDetail(MessageId id, std::string_view detail);

}  // namespace tarvo
