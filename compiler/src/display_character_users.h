// Finds where a Chinese application's display rows use a character of its set.
#pragma once

#include <string_view>

#include "tarvo/compiler/program_tree.h"

namespace tarvo::compiler {

struct DisplayCharacterUse {
    std::string_view nodeName;  // the node's full name as the script writes it
    int row = 0;                // 1-based display row of that node
};

// The first Display or Menu row (frames in script order, nested frames where
// they stand) that shows the character at 1-based `position` of the character
// set; an empty node name when no row does.
DisplayCharacterUse firstUseOfCharacter(const ProgramDef& program, int position);

}  // namespace tarvo::compiler
