// ScriptMessages: the ids of the messages the script writer and reader show.
// Their texts are in the generator's one message table.
#pragma once

#include "tarvo/common/generator_strings.h"

namespace tarvo::script {

// Titles.
inline constexpr int kTitleFileError = msg::kTitleFileError;
inline constexpr int kTitleFileReadError = msg::kTitleFileReadError;
inline constexpr int kTitleWarning = msg::kTitleWarning;
inline constexpr int kTitleError = msg::kTitleError;
inline constexpr int kTitleFileWrite = msg::kTitleFileWrite;

// Reader.
inline constexpr int kMsgErrorOpeningFile = msg::kErrorOpeningFile;
inline constexpr int kMsgUnrecognizedNodeType = msg::kUnrecognizedNodeType;
inline constexpr int kMsgUnexpectedType = msg::kUnexpectedType;
inline constexpr int kMsgFrameInSubroutine = msg::kFrameInSubroutine;
inline constexpr int kMsgSubroutineInSubroutine = msg::kSubroutineInSubroutine;
inline constexpr int kMsgNoActiveFrame = msg::kNoActiveFrame;
inline constexpr int kMsgTemplateFieldUndefined = msg::kTemplateFieldUndefined;
inline constexpr int kMsgCharsetCorrupted = msg::kCharsetCorrupted;
/// "The Tarvo file '%s' cannot be loaded.\n\nSyntax error on line %d."; the
/// detail carries "path\nline".
inline constexpr int kMsgSyntaxError = msg::kSyntaxError;
/// The file ends in the middle of a record.
inline constexpr int kMsgUnexpectedEnd = msg::kUnexpectedEnd;
/// A line holds an operand form the model cannot keep; the detail carries
/// "path\nline".
inline constexpr int kMsgFormNotKept = msg::kFormNotKept;
/// A line longer than kMaxScriptLineLength; the detail carries
/// "path\nline\nlimit".
inline constexpr int kMsgLineTooLong = msg::kLineTooLong;
/// Two frames of one name under different parents: the second is opened
/// under a new name. The detail carries "path\nname\nfull name\nnew name".
inline constexpr int kMsgFrameRenamedOnLoad = msg::kFrameRenamedOnLoad;
/// Links to nodes the file does not hold; the detail carries the path, a
/// line feed and the links, each "line N: role of node to type name",
/// joined by "; ".
inline constexpr int kMsgLinkTargetMissing = msg::kLinkTargetMissing;
/// The file holds no frame record (an empty file, one line of other text):
/// there is no application in it. The detail is the path.
inline constexpr int kMsgNoFrame = msg::kNoFrame;

// Writer.
inline constexpr int kMsgLongFileName = msg::kLongFileName;
inline constexpr int kMsgOverwrite = msg::kOverwrite;
inline constexpr int kMsgPreviousVersion = msg::kPreviousVersion;
inline constexpr int kMsgReadOnly = msg::kReadOnly;
/// The file could not be written; the detail is the system's reason.
inline constexpr int kMsgWriteFailed = msg::kWriteFailed;
/// The application has no template, so no script could be read back.
inline constexpr int kMsgNoTemplate = msg::kNoTemplate;
/// Save As under a file name that cannot name the root frame; the detail
/// carries "file name\nroot frame name".
inline constexpr int kMsgRootFrameKeepsName = msg::kRootFrameKeepsName;
/// Text that the script's 8-bit character set cannot hold; the detail names it.
inline constexpr int kMsgUnrepresentableText = msg::kUnrepresentableText;

}  // namespace tarvo::script
