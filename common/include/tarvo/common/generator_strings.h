// GeneratorStrings: the generator's one message table: ids and texts of every
// message and title the generator shows, used by the script reader and writer,
// the editing API and the windows alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The table as one list, so that a named id exists only together with its text.
// Ids below 1000 are the generator's string-table ids; texts that have no id of
// their own there (formats, the clipboard's refusals, the command line's own
// reports) use ids from 9000 on: 90xx the script reader and writer, 91xx the
// editing API, 92xx the checks before download.
#define TARVO_GENERATOR_MESSAGES(X)                                                              \
    X(kFrameReferenceRename, 113, "A frame reference to this node cannot be renamed.")           \
    X(kTitleFileError, 200, "File Error")                                                        \
    X(kTitleFileReadError, 201, "File Read Error")                                               \
    X(kTitleWarning, 202, "Tarvo Warning")                                                       \
    X(kTitleError, 203, "Tarvo Error")                                                           \
    X(kErrorOpeningFile, 301, "Error opening file")                                              \
    X(kUnrecognizedNodeType, 303, "Unrecognized node type found")                                \
    X(kUnexpectedType, 304, "Unexpected type in destination")                                    \
    X(kFrameInSubroutine, 305, "Subroutines cannot contain frame nodes")                         \
    X(kSubroutineInSubroutine, 306, "Subroutines cannot contain subroutine nodes")               \
    X(kNoActiveFrame, 307, "No active frame")                                                    \
    X(kCannotStartCompiler, 308, "Cannot start the Tarvo Compiler.")                             \
    X(kDuplicateName, 309, "Duplicate node type and name. Enter a unique name for this node.")   \
    X(kDeleteConfirm, 312,                                                                       \
      "Deleting the selected node(s) could cause undesired results. Continue?")                  \
    X(kGraphicsError, 313,                                                                       \
      "Tarvo Graphics Library error.\nContact Qor technical support. Click Details for more "    \
      "information.")                                                                            \
    X(kOutputTooLong, 314,                                                                       \
      "Too many display characters. Change your operation or create a new Output Node.")         \
    X(kErrorConnecting, 315, "Error connecting nodes")                                           \
    X(kInvalidGrid, 316,                                                                         \
      "Invalid grid value. Enter any non-zero numeric value in both grid size fields and "       \
      "select OK.")                                                                              \
    X(kInvalidFunctionSize, 317,                                                                 \
      "Invalid function node size. Enter any non-zero numeric value in both size fields and "    \
      "select OK.")                                                                              \
    X(kInvalidOperationSize, 318,                                                                \
      "Invalid operation node size. Enter any non-zero numeric value in both size fields and "   \
      "select OK.")                                                                              \
    X(kCharsetCorrupted, 319,                                                                    \
      "Error reading display characters. The source file has been corrupted. You will need to "  \
      "check all menu and display nodes to verify that the display contents are correct.")       \
    X(kSaveFailedDownloadOld, 320,                                                               \
      "The file could not be saved. Download of the previously saved file will proceed.")        \
    X(kSaveBeforeDownload, 321,                                                                  \
      "The file must be saved before it can be downloaded. Save the file and select the "        \
      "download command again.")                                                                 \
    X(kTemplateFieldUndefined, 322,                                                              \
      "The template contains a field name that has not been defined. Your source file has been " \
      "corrupted.")                                                                              \
    X(kOutputRowColumnRange, 323,                                                                \
      "Row number must be between 0 and 24. Column number must be between 0 and 79. Enter "      \
      "appropriate values and select OK.")                                                       \
    X(kClearCountRange, 324, "Count of characters to clear must be between 0 and 79.")           \
    X(kCopyMultipleToSingle, 325, "Cannot copy multiple records to/from a single record.")       \
    X(kCopyFileToItself, 326, "Cannot copy a file to itself.")                                   \
    X(kInvalidName, 327,                                                                         \
      "You specified an invalid name. Valid names\n   - cannot contain the following "           \
      "characters: \";*(),./\n   - must contain one or more non-space characters\n   - cannot "  \
      "contain non-Western characters")                                                          \
    X(kDesignedForOtherModel, 328,                                                               \
      "This application is designed for the VK7100. To download the application to the VK81, "   \
      "first save the file.")                                                                    \
    X(kLongFileName, 329,                                                                        \
      "The name you have selected contains more than 13 characters. PDT application names must " \
      "be 13 or fewer characters in length. If you use this file name, only the first 13 "       \
      "letters will be displayed on the PDT. Continue?")                                         \
    X(kCharsetFull, 330,                                                                         \
      "Error saving display characters. You have exceeded the maximum of 255 unique characters " \
      "in a single application. All of your characters have not been saved.")                    \
    X(kNonWestern, 331, "This field cannot contain non-Western characters.")                     \
    X(kFrameLinksSameName, 332,                                                                  \
      "Frames cannot link to multiple nodes of the same name regardless of node type.")          \
    X(kTitleFileWrite, 400, "File Write")                                                        \
    X(kOverwrite, 401, "Do you want to overwrite the existing file?")                            \
    X(kSaveChanges, 402, "Do you want to save your changes?")                                    \
    X(kPreviousVersion, 403,                                                                     \
      "This application was created by a previous version of Tarvo. Saving the file to the "     \
      "same name will cause the application to be saved in a format not supported by other "     \
      "Tarvo versions. Press yes to overwrite the file. Press no to select a different file "    \
      "name.")                                                                                   \
    X(kPromptSizeChange, 404,                                                                    \
      "Changing the prompt size from a smaller font to a larger font may cause some of the "     \
      "characters in your prompts to be lost. Continue?")                                        \
    X(kReadOnly, 444, "The specified file is read-only. Do you wish to save as another file?")   \
    X(kSyntaxError, 9001, "The Tarvo file '%s' cannot be loaded.\n\nSyntax error on line %d.")   \
    X(kUnexpectedEnd, 9002,                                                                      \
      "The Tarvo file '%s' cannot be loaded.\n\nThe file ends inside a record on line %d.")      \
    X(kWriteFailed, 9003, "The file could not be written: %s")                                   \
    X(kNoTemplate, 9004,                                                                         \
      "The application has no template. Add at least one template before saving.")               \
    X(kUnrepresentableText, 9005,                                                                \
      "This text holds characters that a script file cannot store: %s")                          \
    X(kTitleClipboardError, 9100, "Clipboard Error")                                             \
    X(kEchoPositionRange, 9101,                                                                  \
      "Row number must be between 0 and %d. Column number must be between 0 and %d. Enter "      \
      "appropriate values and select OK.")                                                       \
    X(kPasteFrameInSubroutine, 9102,                                                             \
      "Frame nodes cannot be pasted within other subroutine nodes.")                             \
    X(kPasteSubroutineInSubroutine, 9103,                                                        \
      "Subroutine nodes cannot be pasted within other subroutine nodes.")                        \
    X(kDefaultDeclarationFixed, 9104,                                                            \
      "A default declaration keeps its name and its data, and cannot be deleted.")               \
    X(kTemplateFieldMissing, 9105, "The template names a field that is not declared: %s")        \
    X(kNodeNotFound, 9106, "Not Found")                                                          \
    X(kNodeNotAllowedHere, 9107, "This kind of node cannot be placed here.")                     \
    X(kLinkTargetRefused, 9108, "A link cannot end at a Subroutine or Start node.")              \
    X(kNoFreeLink, 9109, "Every link of this node is in use. Delete one of them first.")         \
    X(kDescriptionTooLong, 9110, "A description holds at most 256 characters.")                  \
    X(kMissingStartLink, 9201, "Missing next node in Frame %s Start node")                       \
    X(kMissingNextNode, 9202, "Missing next node in Frame %s, %s node %s")

namespace msg {
#define TARVO_MESSAGE_ID(name, id, text) inline constexpr int name = id;
TARVO_GENERATOR_MESSAGES(TARVO_MESSAGE_ID)
#undef TARVO_MESSAGE_ID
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

/// Longest title and message the message dialog loads.
inline constexpr std::size_t kMaxTitleLength = 100;
inline constexpr std::size_t kMaxMessageLength = 512;

/// Shown when a message id or a title id is not in the table.
inline constexpr std::string_view kUnknownErrorText = "Unknown error";
inline constexpr std::string_view kUnknownMessageText = "Unknown message";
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

}  // namespace tarvo
