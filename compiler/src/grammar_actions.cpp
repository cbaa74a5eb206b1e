// Tree building, text conversion and header settings used by the grammar's reductions.
#include "grammar_actions.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace tarvo::compiler {

// Returns how many leaves the item counts for: 2 for Timeout, 1 to 4 for Variable depending on its
// kind, and 1 otherwise. A VarKind outside the listed cases also gives 1.
int Item::leafCount() const {
    switch (kind) {
        case Kind::Timeout:
            return 2;
        case Kind::Variable:
            switch (varKind) {
                case VarKind::File:
                case VarKind::Reg:
                    return 1;
                case VarKind::FileRecordNumber:
                case VarKind::FileRecordReg:
                case VarKind::FileRecordSelector:
                    return 2;
                case VarKind::RegField:
                    return 3;
                case VarKind::FileRecordFieldReg:
                case VarKind::FileRecordFieldSelector:
                    return 4;
            }
            return 1;
        default:
            return 1;
    }
}

int languageIndexOf(const std::string& text) {
    // Position in this list is the language index. Matching is exact and case-sensitive;
    // embedFonts maps 2 and 3 to code pages 936 and 950, and any unknown text gives kLanguageNone.
    static const char* const names[] = {"Wst8", "Wst12", "Chs", "Cht", "Jpn"};
    for (int i = 0; i < 5; ++i)
        if (text == names[i]) return i;
    return kLanguageNone;
}

int fontSizeIndexOf(int size) {
    // 8 gives 0, 12 gives 1, and every other size gives 2.
    return size == 8 ? 0 : size == 12 ? 1 : 2;
}

static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<uint8_t> applyEscapes(std::string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size());  // escapes only shorten the text
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // \xHH needs both hex digits present, e.g. "A\x41" gives 'A','A'. An incomplete escape
        // such as "\x4" is kept as plain characters.
        if (c == '\\' && i + 3 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
            hexValue(text[i + 2]) >= 0 && hexValue(text[i + 3]) >= 0) {
            bytes.push_back(
                static_cast<uint8_t>(hexValue(text[i + 2]) * 16 + hexValue(text[i + 3])));
            // Skips the x and the first digit here; the loop's ++i skips the second.
            i += 3;
        } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
            bytes.push_back('"');
            ++i;
        } else {
            bytes.push_back(static_cast<uint8_t>(c));
        }
    }
    return bytes;
}

std::vector<uint8_t> decodeHexGroups(std::string_view text) {
    std::vector<uint8_t> bytes;
    // Each byte takes three characters, with the last separator optional: "41 42 43" has 8
    // characters and (8+1)/3 gives 3 groups.
    size_t groups = (text.size() + 1) / 3;
    for (size_t g = 0; g < groups; ++g) {
        // Like a base-16 number conversion: leading hex digits of the pair count, others end it.
        int value = 0;
        // A non-hex first character yields 0, and "4G" yields 4.
        for (size_t k = 0; k < 2 && 3 * g + k < text.size(); ++k) {
            int digit = hexValue(text[3 * g + k]);
            if (digit < 0) break;
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

bool addCharset(ParseState& state, int count, const std::string& codes, int line) {
    // count entries of four characters with single separators take 5*count-1 characters, e.g. 9
    // for two. A mismatch reports initialization failure and a syntax error.
    if (static_cast<int>(codes.size()) != 5 * count - 1) {
        state.messages.report(Msg::InitializationFailed);
        state.reportError(Msg::SyntaxError, line);
        return false;
    }
    // The limit applies to the total across all Charset lines, not to each line.
    if (state.settings.characterCount + count > kMaxCharsetCharacters) {
        state.reportError(Msg::CharsetTooLong, line);
        return false;
    }
    state.settings.characterCount += count;
    state.settings.characterSet += codes;
    // The trailing separator keeps later lines at the five-character stride that embedFonts reads.
    state.settings.characterSet += ' ';
    return true;
}

NodeDef* makeNode(ParseState& state, int code, const char* name, StoreList<ItemList>* groups) {
    auto* node = state.make<NodeDef>();
    node->code = code;
    node->name = name;
    if (groups) {
        // The groups are copied into the node and the builder is handed back to the state, so the
        // grammar must not use that list again.
        node->groups = *groups;
        state.recycle(groups);
    }
    // Only codes that nodeKindOf knows produce a log line.
    if (const NodeKind* kind = nodeKindOf(code))
        state.messages.report(Msg::NodeSyntaxOk, {kind->logTitle, name});
    return node;
}

FrameDef* makeFrame(ParseState& state, bool isSubroutine, const char* name, ItemBuilder* entryGroup,
                    bool entryIsBranchList, StoreList<NodeDef*>* nodes) {
    auto* frame = state.make<FrameDef>();
    frame->isSubroutine = isSubroutine;
    frame->name = name;
    if (entryGroup) {
        frame->hasEntryGroup = true;
        frame->entryIsBranchList = entryIsBranchList;
        frame->entryGroup = *entryGroup;
        state.recycle(entryGroup);
    }
    if (nodes) frame->nodes = *nodes;
    // The frame's success line is kept in the state as well as written to the log.
    state.lastContainerLine =
        messageText(isSubroutine ? Msg::SubroutineSyntaxOk : Msg::FrameSyntaxOk, {name});
    state.messages.log(state.lastContainerLine);
    return frame;
}

ParseState::~ParseState() {
    // Owned objects are destroyed in reverse order of creation.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) it->destroy(it->object);
}

const char* ParseState::keepText(std::string_view text) {
    // The copy gets a NUL terminator and lives as long as the state's store.
    auto* copy = static_cast<char*>(store_.allocate(text.size() + 1, 1));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

std::span<const uint8_t> ParseState::keepBytes(std::span<const uint8_t> bytes) {
    // Empty input returns an empty span without allocating.
    if (bytes.empty()) return {};
    auto* copy = static_cast<uint8_t*>(store_.allocate(bytes.size(), 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    return {copy, bytes.size()};
}

void ParseState::reportError(Msg id, int line) {
    if (errorReported) return;  // the first error ends the parse
    errorReported = true;
    firstErrorLine = line;
    // A syntax error with no positive line keeps text without a line number and reports nothing,
    // because of the early return below.
    firstError = id == Msg::SyntaxError && line > 0
                     ? messageText(Msg::SyntaxError, {std::to_string(line)})
                     : messageText(id);
    if (id == Msg::SyntaxError) {
        if (line > 0) messages.report(Msg::SyntaxError, {std::to_string(line)});
        return;
    }
    messages.report(id);
    // A full parser stack adds two hint lines after the error.
    if (id == Msg::ParserStackOverflow) {
        messages.report(Msg::TooManyNodesHint);
        messages.report(Msg::TooManyFieldsHint);
    }
}

void ParseState::reportParserError(const char* parserMessage, int line) {
    // The parser's own texts: "syntax error" and, when its stack is full, "memory exhausted".
    bool stackFull = std::strcmp(parserMessage, "memory exhausted") == 0;
    reportError(stackFull ? Msg::ParserStackOverflow : Msg::SyntaxError, line);
}

}  // namespace tarvo::compiler
