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
/// Text that the script's 8-bit character set cannot hold; the detail names it.
inline constexpr int kMsgUnrepresentableText = msg::kUnrepresentableText;

}  // namespace tarvo::script
