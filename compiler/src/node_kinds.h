// What the compiler knows of each node kind, in one table: its operation code,
// the word that starts the qualified names of its nodes, and its titles in the
// compile log and in the listing.
#pragma once

#include <string_view>

#include "tarvo/compiler/op_codes.h"

namespace tarvo::compiler {

struct NodeKind {
    int code;
    std::string_view word;     // "copy" in "copyF1.C2"
    const char* logTitle;      // "Syntax of Copy Node F1.C2 OK"
    const char* listingTitle;  // "NODE LABEL : ... ;Copy "F1copyF1.C2""
};

inline constexpr NodeKind kNodeKinds[] = {
    {op::kCallNode, "call", "Call", "Call"},
    {op::kCopyNode, "copy", "Copy", "Copy"},
    {op::kDisplayNode, "display", "Display", "Display"},
    {op::kInputNode, "input", "Input", "Input"},
    {op::kMathNode, "math", "Math", "Math"},
    {op::kMenuNode, "menu", "Menu", "Menu"},
    {op::kModifierNode, "modify", "Modify", "Modifier"},
    {op::kOutputNode, "output", "Output", "Output"},
    {op::kReturnNode, "return", "Return", "Return"},
    {op::kVerifyNode, "verify", "Verify", "Validation"},
};

// The kind with operation code `code`; null for any other code.
constexpr const NodeKind* nodeKindOf(int code) {
    for (const NodeKind& kind : kNodeKinds)
        if (kind.code == code) return &kind;
    return nullptr;
}

// The word of the kind with operation code `code`; empty for any other code.
constexpr std::string_view nodeKindWord(int code) {
    const NodeKind* kind = nodeKindOf(code);
    return kind ? kind->word : std::string_view();
}

}  // namespace tarvo::compiler
