// Helpers called from the grammar's reductions: they build the program tree.
#pragma once

#include <initializer_list>
#include <string>

#include "node_kinds.h"
#include "parse_state.h"
#include "tarvo/compiler/op_codes.h"

namespace tarvo::compiler {

// Text bytes of a LITERAL or plain DISPLAYLITERAL item: backslash escapes applied.
std::vector<uint8_t> applyEscapes(std::string_view text);
// DISPLAYLITERAL text of a double-byte language: groups of two hex digits and a separator.
std::vector<uint8_t> decodeHexGroups(std::string_view text);
// Adds one Charset line to the character set; false (after reporting) when it is refused.
bool addCharset(ParseState& state, int count, const std::string& codes, int line);

inline void acceptProgram(ParseState& state, std::vector<Declaration*>* declarations,
                          StoreList<FrameDef*>* frames) {
    state.program = state.make<ProgramDef>();
    state.program->declarations = *declarations;
    state.program->frames = *frames;
}

inline Declaration* makeDeclaration(ParseState& state, Declaration::Kind kind, const char* name,
                                    std::initializer_list<int> integers) {
    auto* declaration = state.make<Declaration>();
    declaration->kind = kind;
    declaration->name = name;
    declaration->integers = integers;
    return declaration;
}

inline void countNode(ParseState& state) {
    ++state.nodeCount;
    state.messages.report(Msg::NodeCountProgress, {std::to_string(state.nodeCount)});
}

// Lists point at the items their reductions made; each item is in one list only.
inline ItemBuilder* itemsOf(ParseState& state, std::initializer_list<const Item*> items) {
    return state.makeList<const Item*>(items);
}

inline ItemBuilder* append(ParseState&, ItemBuilder* list,
                           std::initializer_list<const Item*> items) {
    list->insert(list->end(), items);
    return list;
}

inline StoreList<ItemList>* groups(ParseState& state, std::initializer_list<ItemBuilder*> lists) {
    auto* result = state.makeList<ItemList>();
    result->reserve(lists.size());
    for (ItemBuilder* list : lists) {
        result->push_back(*list);
        state.recycle(list);
    }
    return result;
}

inline Item* simpleItem(ParseState& state, Item::Kind kind, int value) {
    auto* item = state.make<Item>();
    item->kind = kind;
    item->value = value;
    return item;
}
inline Item* switchItem(ParseState& state, int value) {
    return simpleItem(state, Item::Kind::Switch, value);
}
inline Item* channelItem(ParseState& state, int value) {
    return simpleItem(state, Item::Kind::Channel, value);
}
inline Item* timeoutItem(ParseState& state, int seconds) {
    return simpleItem(state, Item::Kind::Timeout, seconds);
}
inline Item* integerItem(ParseState& state, int value) {
    return simpleItem(state, Item::Kind::Integer, value);
}

inline Item* literalText(ParseState& state, const char* text) {
    auto* item = simpleItem(state, Item::Kind::Text, 0);
    item->text = text;
    item->setBytes(state.keepBytes(applyEscapes(text)));
    return item;
}

// Western languages keep the text; all others read it as hexadecimal byte groups.
inline Item* displayText(ParseState& state, const char* text) {
    auto* item = simpleItem(state, Item::Kind::Text, 0);
    item->text = text;
    int language = state.settings.languageIndex;
    item->setBytes(state.keepBytes((language == 0 || language == 1) ? applyEscapes(text)
                                                                    : decodeHexGroups(text)));
    return item;
}

inline Item* variable(ParseState& state, Item::VarKind kind, const char* first, const char* second,
                      const char* third, int value, int selector) {
    auto* item = simpleItem(state, Item::Kind::Variable, value);
    item->varKind = kind;
    item->first = first;
    item->second = second;
    item->third = third;
    item->selector = selector;
    return item;
}

// First step of the branch target rule: "frame_" + name, or node kind word + name.
inline const char* frameTarget(ParseState& state, const char* name) {
    return state.keepText(std::string("frame_") + name);
}
inline const char* nodeTarget(ParseState& state, int nodeCode, const char* name) {
    std::string target(nodeKindWord(nodeCode));
    return state.keepText(target.append(name));
}

inline Item* targetItem(ParseState& state, const char* targetText) {
    auto* item = simpleItem(state, Item::Kind::BranchTarget, 0);
    item->text = targetText;
    return item;
}
inline ItemBuilder* targets(ParseState& state, std::initializer_list<const char*> texts) {
    auto* list = state.makeList<const Item*>();
    list->reserve(texts.size());
    for (const char* text : texts) list->push_back(targetItem(state, text));
    return list;
}

NodeDef* makeNode(ParseState& state, int code, const char* name, StoreList<ItemList>* groups);
FrameDef* makeFrame(ParseState& state, bool isSubroutine, const char* name, ItemBuilder* entryGroup,
                    bool entryIsBranchList, StoreList<NodeDef*>* nodes);

}  // namespace tarvo::compiler
