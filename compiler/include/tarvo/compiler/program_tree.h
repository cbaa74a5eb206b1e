// Program tree built by the parser and walked by the code generator.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::compiler {

// One leaf-bearing item of a parameter group or a declaration.
struct Item {
    // One byte each: a large script holds tens of thousands of items.
    enum class Kind : uint8_t {
        Text,
        NoLiteral,
        Integer,
        Switch,
        Channel,
        Timeout,
        Variable,
        BranchTarget
    };
    enum class VarKind : uint8_t {
        File,
        Reg,
        RegField,
        FileRecordNumber,
        FileRecordReg,
        FileRecordSelector,
        FileRecordFieldReg,
        FileRecordFieldSelector
    };

    // The texts are NUL-terminated copies in the parser's text store, which the tree
    // does not outlive (or empty literals): plain pointers, for the same reason.
    Kind kind = Kind::NoLiteral;
    VarKind varKind = VarKind::File;
    int value = 0;     // integer, switch, channel, time-out seconds, record number or field index
    int selector = 0;  // FIRST / LAST token for record selectors
    uint32_t byteCount = 0;
    const char* text = "";              // text as written in the script (listing), or branch target
    const uint8_t* byteData = nullptr;  // text bytes with escapes applied, without the terminator
    const char* first = "";             // file or register name
    const char* second = "";            // template key, record register, record/field selector name
    const char* third = "";             // field name of a file record field

    std::span<const uint8_t> bytes() const { return {byteData, byteCount}; }
    void setBytes(std::span<const uint8_t> bytes) {
        byteData = bytes.data();
        byteCount = static_cast<uint32_t>(bytes.size());
    }
    int leafCount() const;
};

// The tree's lists are views: the items and the lists' contents stay where the
// parser made them, for as long as the tree is used.
using ItemList = std::span<const Item* const>;

struct Declaration {
    enum class Kind { Reg, File, Field, Template };
    Kind kind = Kind::Reg;
    std::string name;
    std::vector<int> integers;      // REG size (one entry) or FIELD integers
    std::vector<std::string> keys;  // TEMPLATE keys
};

struct FrameDef;

// A node of a frame, or a nested list of frames written in a node's place.
struct NodeDef {
    int code = 0;           // operation code of the node kind, 0 for a nested frame list
    std::string_view name;  // a view of the parser's text store, as an item's texts
    std::span<const ItemList> groups;
    std::span<FrameDef* const> nestedFrames;
};

struct FrameDef {
    bool isSubroutine = false;
    bool hasEntryGroup = false;  // frame_branch or branch_list
    bool entryIsBranchList = false;
    std::string_view name;
    ItemList entryGroup;
    std::span<NodeDef* const> nodes;
};

struct ProgramDef {
    std::vector<Declaration*> declarations;
    std::span<FrameDef* const> frames;
};

}  // namespace tarvo::compiler
