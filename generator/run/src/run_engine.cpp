// The run engine: walking the flowchart and the nodes that move the run.
#include "tarvo/run/run_engine.h"

#include <algorithm>

#include "tarvo/model/frame_node.h"
#include "tarvo/model/subroutine_node.h"

namespace tarvo::run {

namespace {

std::string nameOf(const CNodeBase& node) {
    return toUtf8(fullName(node));
}

// The node a link of `container` leads to (a subroutine's Return among
// them); frames and subroutines are entered at their Start by the caller.
const CNodeBase* resolve(const CDocContext& doc, const CContainerNode& container,
                         const NodeLink& link) {
    // A frame is looked up among the container's child frames; any other target is looked up
    // through the document relative to the container.
    if (link.targetType == NodeType::Frame) return container.findChildFrame(link.targetName);
    return doc.findNode(container, link.targetName, link.targetType);
}

}  // namespace

// initial_ keeps the terminal as given and terminal_ is the working copy that store_ writes to.
// restart copies initial_ back, so construction and restart begin the same way.
RunEngine::RunEngine(const CDocContext& doc, Terminal terminal)
    : doc_(doc),
      initial_(std::move(terminal)),
      terminal_(initial_),
      store_(doc_, terminal_),
      geometry_(screenGeometry(doc.settings.promptLanguage, doc.settings.model)) {
    restart();
}

// Breakpoints, the observer and loopLimit_ are not reset here; only the run's state and terminal
// are.
void RunEngine::restart() {
    terminal_ = initial_;
    state_ = RunState::Ready;
    endReason_ = EndReason::None;
    endText_.clear();
    nodesRun_ = 0;
    nodesSinceWait_ = 0;
    waited_ = 0;
    recent_.fill(nullptr);
    pausedAt_ = nullptr;
    // The run starts at the entry of the root frame.
    enter(doc_.rootFrame());
    if (observer_) observer_->screenChanged();
}

void RunEngine::setObserver(RunObserver* observer) {
    observer_ = observer;
    store_.setObserver(observer);
}

void RunEngine::setBreakpoint(const CNodeBase& node, bool on) {
    if (on)
        breakpoints_.insert(&node);
    else
        breakpoints_.erase(&node);
}

void RunEngine::moveTo(const CNodeBase* node, const CContainerNode& container) {
    node_ = node;
    container_ = &container;
    if (observer_) observer_->currentNodeChanged(node_);
}

void RunEngine::enter(const CContainerNode& container) {
    moveTo(&container.entry(), container);
}

// node_ is left where the run stopped, so the observer is told which node ended it.
void RunEngine::end(EndReason reason, std::string text) {
    state_ = RunState::Ended;
    endReason_ = reason;
    endText_ = std::move(text);
    if (observer_) observer_->currentNodeChanged(node_);
}

// An empty link ends with EmptyLink and a missing target with MissingTarget. what names the link
// in the message, as in "X has no next node". A frame or subroutine target is entered at its entry
// node.
void RunEngine::follow(const NodeLink& link, std::string_view what) {
    if (link.isEmpty()) {
        end(EndReason::EmptyLink, nameOf(*node_) + " has no " + std::string(what));
        return;
    }
    const CNodeBase* target = resolve(doc_, *container_, link);
    if (!target) {
        end(EndReason::MissingTarget, nameOf(*node_) + " leads to " +
                                          toUtf8(typeName(link.targetType)) + " " +
                                          toUtf8(link.targetName) + ", which does not exist");
        return;
    }
    if (target->type() == NodeType::Frame || target->type() == NodeType::Subroutine)
        enter(static_cast<const CContainerNode&>(*target));
    else
        moveTo(target, *container_);
}

// A fault with an empty error link ends the run, for example with "X has no error node (the value
// does not fit)".
void RunEngine::nextOrError(const NodeLink& next, const NodeLink& error, DataFault fault) {
    if (fault == DataFault::None)
        follow(next, "next node");
    else
        follow(error, "error node (" + std::string(faultText(fault)) + ")");
}

void RunEngine::endLoop() {
    // The nodes of the latest steps, from the oldest on, each named once.
    std::vector<const CNodeBase*> names;
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        // Each step writes slot nodesRun_ % size before the counter rises, so this slot holds the
        // oldest entry. With size 4 after 6 steps, the slots are read in the order 2, 3, 0, 1.
        const CNodeBase* n = recent_[(static_cast<std::size_t>(nodesRun_) + i) % recent_.size()];
        if (n && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
    std::string text =
        "ran " + std::to_string(loopLimit_) + " nodes without waiting for input, in a loop through";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : " ") + nameOf(*names[i]);
    end(EndReason::LoopWithoutWait, std::move(text));
}

void RunEngine::step() {
    if (state_ != RunState::Ready) return;
    // The check comes before the node runs, so at most loopLimit_ nodes run between waits.
    if (nodesSinceWait_ >= loopLimit_) {
        endLoop();
        return;
    }
    recent_[static_cast<std::size_t>(nodesRun_) % recent_.size()] = node_;
    ++nodesRun_;
    ++nodesSinceWait_;
    runNode(*node_);
}

StopReason RunEngine::runUntilWait() {
    while (state_ == RunState::Ready) {
        // A run paused at a breakpoint goes on from it when continued.
        if (node_ != pausedAt_ && hasBreakpoint(*node_)) {
            pausedAt_ = node_;
            return StopReason::Breakpoint;
        }
        pausedAt_ = nullptr;
        step();
    }
    return state_ == RunState::Waiting ? StopReason::Waiting : StopReason::Ended;
}

void RunEngine::runNode(const CNodeBase& node) {
    switch (node.type()) {
        case NodeType::Entry:
            follow(static_cast<const CEntryNode&>(node).next, "first node");
            break;
        case NodeType::Display:
            showText(static_cast<const CDisplayNode&>(node).text);
            follow(static_cast<const CDisplayNode&>(node).next, "next node");
            break;
        case NodeType::Menu:
            showText(static_cast<const CMenuNode&>(node).text);
            // Menu and Input leave node_ in place and only change the state, which ends
            // runUntilWait's loop with StopReason::Waiting.
            state_ = RunState::Waiting;
            break;
        case NodeType::Input:
            // Input resets waited_ to 0 before waiting; Menu does not.
            waited_ = 0;
            state_ = RunState::Waiting;
            break;
        case NodeType::Call:
            runCall(static_cast<const CCallNode&>(node));
            break;
        case NodeType::Return:
            runReturn();
            break;
        case NodeType::Exit:
            runExit(static_cast<const CExitNode&>(node));
            break;
        case NodeType::Output:
            runOutput(static_cast<const COutputNode&>(node));
            break;
        case NodeType::Copy:
            runCopy(static_cast<const CCopyNode&>(node));
            break;
        case NodeType::Math:
            runMath(static_cast<const CMathNode&>(node));
            break;
        case NodeType::Modify:
            runModify(static_cast<const CModifyNode&>(node));
            break;
        case NodeType::Verify:
            runVerify(static_cast<const CVerifyNode&>(node));
            break;
        // Any node type without a case here ends the run.
        default:
            end(EndReason::MissingTarget, nameOf(node) + " cannot run");
            break;
    }
}

void RunEngine::showText(const DisplayText& text) {
    terminal_.screen.clear();
    // Rows are capped by both the geometry and kMaxDisplayRows, so text.rows is never indexed
    // beyond its rows.
    const int rows = std::min(geometry_.rows, static_cast<int>(kMaxDisplayRows));
    for (int r = 0; r < rows; ++r)
        terminal_.screen.writeRow(r, text.rows[static_cast<std::size_t>(r)], geometry_.columns);
    if (observer_) observer_->screenChanged();
}

void RunEngine::runCall(const CCallNode& node) {
    if (node.subroutine.isEmpty()) {
        end(EndReason::EmptyLink, nameOf(node) + " calls no subroutine");
        return;
    }
    const CSubroutineNode* sub = doc_.findSubroutine(node.subroutine.targetName);
    if (!sub) {
        end(EndReason::MissingTarget, nameOf(node) + " calls " +
                                          toUtf8(node.subroutine.targetName) +
                                          ", which does not exist");
        return;
    }
    // The Call node is pushed so that Return knows where to continue; subroutines are looked up by
    // name across the whole document.
    terminal_.callStack.push_back(&node);
    enter(*sub);
}

void RunEngine::runReturn() {
    if (terminal_.callStack.empty()) {
        end(EndReason::ReturnWithoutCaller, nameOf(*node_) + " returned with no caller");
        return;
    }
    const CCallNode* call = terminal_.callStack.back();
    terminal_.callStack.pop_back();
    // The run moves back to the Call node in its own container before following its next link, so
    // the link resolves in the caller's container.
    moveTo(call, *call->owner());
    follow(call->next, "next node");
}

void RunEngine::runExit(const CExitNode& node) {
    const CFrameNode* parent = container_->type() == NodeType::Frame
                                   ? static_cast<const CFrameNode*>(container_)->parentFrame
                                   : nullptr;
    // Exit works only inside a frame that has a parent frame; the parent check comes before the
    // target check.
    if (!parent) {
        end(EndReason::MissingTarget, nameOf(node) + " leaves a frame that has no parent frame");
        return;
    }
    if (node.target.isEmpty()) {
        end(EndReason::EmptyLink, nameOf(node) + " has no target");
        return;
    }
    // container_ is switched before follow, so the target is resolved among the parent frame's
    // nodes.
    container_ = parent;
    follow(node.target, "target");
}

// The clock moves by exactly the given seconds; nothing else changes.
void RunEngine::passTime(std::int64_t seconds) {
    terminal_.clock.seconds += seconds;
}

}  // namespace tarvo::run
