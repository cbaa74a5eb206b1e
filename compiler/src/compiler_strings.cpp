// The compiler's message table.
#include "tarvo/compiler/compiler_strings.h"

#include <span>

#include "tarvo/common/message_text.h"

namespace tarvo::compiler {
namespace {

// One row of the message table: the id it answers, the channel it is reported on, and format text
// whose %s and %d placeholders are filled from the arguments.
struct Entry {
    Msg id;
    Channel channel;
    std::string_view text;
};

// In the order of the enumeration; checked at compile time below.
constexpr Entry kMessages[] = {
    {Msg::Compiling, Channel::Log, "Compiling %s"},
    {Msg::DeclarationsSyntaxOk, Channel::Log, "Syntax Checking of Declarations OK"},
    {Msg::NodeSyntaxOk, Channel::Log, "Syntax of %s Node %s OK"},
    {Msg::FrameSyntaxOk, Channel::Log, "Syntax of Frame %s OK"},
    {Msg::SubroutineSyntaxOk, Channel::Log, "Syntax of Subroutine %s OK"},
    {Msg::NodeCountProgress, Channel::Console, "%2d Nodes"},
    {Msg::SyntaxError, Channel::Log, "Syntax Error (line %d)"},
    {Msg::ParserStackOverflow, Channel::Log, "Parser stack overflow"},
    {Msg::TooManyNodesHint, Channel::Log, "Your program may have too many nodes in a frame"},
    {Msg::TooManyFieldsHint, Channel::Log, "or have too many fields defined in a template."},
    {Msg::TokenBufferOverflow, Channel::Log, "Token buffer overflow"},
    {Msg::CharsetTooLong, Channel::Log, "Error: Charset lines list more than 255 characters."},
    {Msg::InitializationFailed, Channel::Console, "Compiler Failed Initialization."},
    {Msg::HexConversionFollows, Channel::Log, "HEX conversion of Program follows :"},
    {Msg::DeclarationsCompleted, Channel::Log, "Declarations Completed Compile Phase 1."},
    {Msg::CodeCompleted, Channel::Log, "Code Completed Compile Phase 2."},
    {Msg::HexGenerationCompleted, Channel::Log, "Program Completed HEX Code Generation Phase."},
    {Msg::HexGenerationFailed, Channel::Log, "Program Failed HEX Code Generation Phase."},
    {Msg::NodeCount, Channel::Log, "Node Count = %d"},
    {Msg::TooManyNames, Channel::Log, "Error: The program uses more than 2000 names."},
    {Msg::NumberTooLarge, Channel::Log, "Error: The number %d does not fit in 16 bits."},
    {Msg::LanguageNotSupported, Channel::Log, "Language not supported"},
    {Msg::GlyphFileMissing, Channel::Log, "Error locating bitmap file"},
    {Msg::CharacterNotFound, Channel::Log, "Error finding character %s"},
    {Msg::RamWarning, Channel::Console, "WARNING - Application will occupy RAM."},
    // A script that cannot be read leaves the parser nothing but a syntax error
    // on line 1, so the reason goes to the log as well.
    {Msg::ScriptOpenFailed, Channel::Both, "Error opening %s.scr"},
    {Msg::ScriptReadFailed, Channel::Both, "Error with %s.scr"},
    {Msg::ScriptEmpty, Channel::Both, "Error %s.scr is empty"},
    {Msg::ScriptNotRegularFile, Channel::Both, "Error %s.scr is not a regular file"},
    {Msg::ScriptTooLarge, Channel::Both, "Error %s.scr is larger than %d bytes"},
    {Msg::CreateFailed, Channel::Both, "Error creating %s"},
    {Msg::ImageTooLarge, Channel::Log,
     "Error: HEX File Exceeds Application Size Limit: the image would be %s bytes; the "
     "terminal holds at most %s."},
    {Msg::TransferNotStarted, Channel::Log, "Can't access TarvoXfer tool to download application"},
};

// Walks the table and requires each row's id to equal its position, so the third row must carry id
// 2. The final count check compares against TransferNotStarted, so the table must end with that
// id.
constexpr bool tableFollowsEnumeration() {
    int index = 0;
    for (const Entry& entry : kMessages)
        if (static_cast<int>(entry.id) != index++) return false;
    return index == static_cast<int>(Msg::TransferNotStarted) + 1;
}
// A mismatch stops the build. Because of this, the lookups below can index the table directly with
// an id's integer value.
static_assert(tableFollowsEnumeration(), "one entry per message id, in the order of Msg");

}  // namespace

std::string_view messageFormat(Msg id) {
    // The table is indexed by the id's value with no bounds check, which relies on the static
    // check above.
    return kMessages[static_cast<int>(id)].text;
}
Channel messageChannel(Msg id) {
    return kMessages[static_cast<int>(id)].channel;
}

// Reserves the format length plus 32 bytes as a guess for substituted arguments; a longer result
// simply grows the string. It then shares appendMessageText's substitution path.
std::string messageText(Msg id, std::initializer_list<std::string_view> args) {
    std::string text;
    text.reserve(messageFormat(id).size() + 32);
    appendMessageText(text, id, args);
    return text;
}

void appendMessageText(std::string& out, Msg id, std::initializer_list<std::string_view> args) {
    // The span covers the initializer_list's contiguous array, which lives only until this call
    // returns, so fillPlaceholders must not keep it.
    fillPlaceholders(out, messageFormat(id), std::span(args.begin(), args.size()));
}

}  // namespace tarvo::compiler
