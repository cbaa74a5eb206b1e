// BuildCheck: what an application must satisfy before it is built — every
// node has the next nodes it needs, and every state is one whose script text
// the compiler reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tarvo/common/generator_strings.h"

namespace tarvo {

class CContainerNode;
class CDocContext;
class CNodeBase;

/// One problem: a message of the generator's table (the ids in
/// generator_strings.h, namespace check), the texts of its placeholders, and
/// what it is about, so a window can open the container and select the node.
struct BuildProblem {
    MessageId messageId{};
    std::vector<std::u16string> arguments;
    /// The container the node lives in; none for declarations and for
    /// problems of the whole application.
    const CContainerNode* container = nullptr;
    /// The node, the container's Entry node, or the declaration; none for
    /// problems of the whole application.
    const CNodeBase* node = nullptr;

    /// Whether this is one of the two next-node messages.
    bool isMissingNextNode() const;
};

/// Every problem of `doc`. Containers come in the order of the next-node
/// check (the root frame, its frames depth first in key order, then the
/// subroutines); within a container its Start node, then its nodes in key
/// order, each node's missing next nodes before its other problems; the
/// declarations come last.
std::vector<BuildProblem> checkBuild(const CDocContext& doc);

/// The check before a download: the first container and node without a next
/// node, or none.
std::optional<BuildProblem> firstMissingNextNode(const CDocContext& doc);

/// The problem's message with its placeholders filled in order.
std::u16string problemText(const BuildProblem& problem);

}  // namespace tarvo
