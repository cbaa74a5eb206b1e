// Where a node lives: the one rule that finds the container holding a node.
#pragma once

#include "tarvo/model/container_node.h"

namespace tarvo {

/// The container that holds `node`: a child frame's parent, the owner of any
/// other node (the embedded Start and Return too); none for the root frame,
/// subroutines and declarations.
CContainerNode* containerOf(const CNodeBase& node);

}  // namespace tarvo
