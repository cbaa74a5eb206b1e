// The compiler's messages: one table of ids, texts and the channel each takes,
// used by every phase and by both front ends.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvo::compiler {

enum class Msg {
    Compiling,
    DeclarationsSyntaxOk,
    NodeSyntaxOk,
    FrameSyntaxOk,
    SubroutineSyntaxOk,
    NodeCountProgress,
    SyntaxError,
    ParserStackOverflow,
    TooManyNodesHint,
    TooManyFieldsHint,
    TokenBufferOverflow,
    CharsetTooLong,
    InitializationFailed,
    HexConversionFollows,
    DeclarationsCompleted,
    CodeCompleted,
    HexGenerationCompleted,
    HexGenerationFailed,
    NodeCount,
    TooManyNames,
    NumberTooLarge,
    LanguageNotSupported,
    GlyphFileMissing,
    CharacterNotFound,
    RamWarning,
    ScriptOpenFailed,
    ScriptReadFailed,
    ScriptEmpty,
    ScriptNotRegularFile,
    ScriptTooLarge,
    CreateFailed,
    ImageTooLarge,
    TransferNotStarted,
};

// Where a message goes: the compile log (the window's list), standard output, or both.
enum class Channel { Log, Console, Both };

// The text of `id` as a format: "%s" and "%d" stand for its arguments in order.
std::string_view messageFormat(Msg id);
Channel messageChannel(Msg id);

// The text of `id` with its arguments put in place of "%s" and "%d".
std::string messageText(Msg id, std::initializer_list<std::string_view> args = {});
// The same, appended to `out`.
void appendMessageText(std::string& out, Msg id, std::initializer_list<std::string_view> args = {});

}  // namespace tarvo::compiler
