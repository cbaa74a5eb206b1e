// Exit chains: where the flow goes on after a node leads into an Exit node.
#pragma once

namespace tarvo {

class CDocContext;
class CExitNode;
class CFrameNode;
class CNodeBase;

/// Exit chains are walked at most this many steps (a cycle of exits has no end).
inline constexpr int kMaxExitChainSteps = 1000;

/// Follows the Exit `start` of `frame` out through the parent frames (and
/// into frames whose Start leads to another Exit) to the node where the flow
/// continues: a node, a frame or a subroutine. None when a step finds
/// nothing (an empty link, a missing node, the root frame, a cycle).
const CNodeBase* exitChainEnd(const CDocContext& doc, const CFrameNode& frame,
                              const CExitNode& start);

}  // namespace tarvo
