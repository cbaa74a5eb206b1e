// makeNode: which class a node type is made of, in one place for everyone
// who creates nodes by type (the script reader, the editor).
#pragma once

#include <cstdint>
#include <memory>

#include "tarvo/model/node_base.h"

namespace tarvo {

/// A new node of an operation type (Call to Verify) or an Exit, under its
/// type's default name; Display and Menu nodes take the row count of
/// terminal `model`. None for the other types, which their containers or
/// the application make.
std::unique_ptr<CNodeBase> makeNode(NodeType type, std::uint8_t model);

}  // namespace tarvo
