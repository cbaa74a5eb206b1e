// Double-byte display rows hold 1-based positions in the character set, one byte each.
#include "display_character_users.h"

#include <algorithm>

#include "tarvo/compiler/op_codes.h"

namespace tarvo::compiler {
namespace {

// Declared ahead because searchFrames and searchNode call each other; a node with code 0 holds
// nested frames.
DisplayCharacterUse searchNode(const NodeDef& node, int position);

DisplayCharacterUse searchFrames(std::span<FrameDef* const> frames, int position) {
    // Searches depth first in script order and returns the first hit. An empty nodeName means no
    // row matched.
    for (const FrameDef* frame : frames)
        for (const NodeDef* node : frame->nodes)
            if (DisplayCharacterUse use = searchNode(*node, position); !use.nodeName.empty())
                return use;
    return {};
}

DisplayCharacterUse searchNode(const NodeDef& node, int position) {
    // A code 0 node is searched in place, so its nested frames are checked before later nodes of
    // the outer frame.
    if (node.code == 0) return searchFrames(node.nestedFrames, position);
    if ((node.code != op::kDisplayNode && node.code != op::kMenuNode) || node.groups.empty())
        return {};
    // Only the first group is read as rows. The row number counts every item, not only Text ones,
    // so a match in item index 2 is reported as row 3.
    const ItemList rows = node.groups.front();
    for (size_t row = 0; row < rows.size(); ++row) {
        if (rows[row]->kind != Item::Kind::Text) continue;
        const auto bytes = rows[row]->bytes();
        if (std::find(bytes.begin(), bytes.end(), position) != bytes.end())
            return {node.name, static_cast<int>(row) + 1};
    }
    return {};
}

}  // namespace

DisplayCharacterUse firstUseOfCharacter(const ProgramDef& program, int position) {
    return searchFrames(program.frames, position);
}

}  // namespace tarvo::compiler
