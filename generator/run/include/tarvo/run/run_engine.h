// RunEngine: runs an application node by node over a simulated terminal. It
// reads the application and never changes it; time passes only through
// events.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tarvo/model/model.h"
#include "tarvo/run/data_store.h"
#include "tarvo/run/run_event.h"
#include "tarvo/run/run_observer.h"
#include "tarvo/run/terminal.h"

namespace tarvo::run {

/// A run that executes this many nodes without waiting for an event is
/// stopped as a loop that never waits.
inline constexpr std::int64_t kMaxNodesWithoutWait = 100000;

enum class RunState : std::uint8_t { Ready, Waiting, Ended };

enum class EndReason : std::uint8_t {
    None,
    EmptyLink,             // the link the run needs is empty
    MissingTarget,         // a link names a node that does not exist
    ReturnWithoutCaller,   // a subroutine returned with no Call to go back to
    LoopWithoutWait,       // kMaxNodesWithoutWait nodes without a wait
    FaultWithoutErrorLink  // a node failed and has no error link (Modify)
};

enum class StopReason : std::uint8_t { Waiting, Ended, Breakpoint };

enum class Delivery : std::uint8_t {
    Accepted,    // the waiting node took the event and the run goes on
    TimePassed,  // a wait that did not end the node's wait
    Ignored,     // the waiting node does not take this event
    NotWaiting   // the run is not waiting
};

class RunEngine {
  public:
    /// Starts at the root frame's Start with `terminal` as the initial state.
    explicit RunEngine(const CDocContext& doc, Terminal terminal = {});
    RunEngine(const RunEngine&) = delete;
    RunEngine& operator=(const RunEngine&) = delete;

    /// Back to the root frame's Start with the initial terminal state.
    void restart();

    /// Runs the current node; when it waits the run is Waiting.
    void step();
    /// Steps until the run waits, ends, or comes to a node with a
    /// breakpoint (before running it; continuing from there runs it).
    StopReason runUntilWait();
    /// Gives an event to the waiting node.
    Delivery deliver(const RunEvent& event);

    void setBreakpoint(const CNodeBase& node, bool on);
    bool hasBreakpoint(const CNodeBase& node) const { return breakpoints_.count(&node) != 0; }

    void setObserver(RunObserver* observer);
    /// How many nodes may run without a wait before the run ends as a loop
    /// (kMaxNodesWithoutWait unless set; at least 1).
    void setLoopLimit(std::int64_t nodes) { loopLimit_ = nodes < 1 ? 1 : nodes; }

    RunState state() const { return state_; }
    EndReason endReason() const { return endReason_; }
    /// What ended the run, naming the node ("App.Show has no next node").
    const std::string& endText() const { return endText_; }
    /// The node about to run or waiting; where the run ended.
    const CNodeBase* currentNode() const { return node_; }
    const CContainerNode* currentContainer() const { return container_; }
    /// What the waiting node accepts: "F1".."F8", "scan", "keys", "serial",
    /// "timeout N" (N seconds left); empty when not waiting.
    std::vector<std::string> waitsFor() const;

    const Terminal& terminal() const { return terminal_; }
    const CDocContext& application() const { return doc_; }
    /// The visible part of the screen: the prompt language's rows and columns.
    ScreenGeometry geometry() const { return geometry_; }
    /// Nodes executed since the start.
    std::int64_t nodesRun() const { return nodesRun_; }

  private:
    void enter(const CContainerNode& container);
    void moveTo(const CNodeBase* node, const CContainerNode& container);
    /// Goes on along `link` of the current node; `what` names the link in
    /// the end text when it is empty.
    void follow(const NodeLink& link, std::string_view what);
    void nextOrError(const NodeLink& next, const NodeLink& error, DataFault fault);
    void end(EndReason reason, std::string text);
    void endLoop();

    void runNode(const CNodeBase& node);
    void showText(const DisplayText& text);
    void runCall(const CCallNode& node);
    void runReturn();
    void runExit(const CExitNode& node);
    void runOutput(const COutputNode& node);
    void runCopy(const CCopyNode& node);
    void runMath(const CMathNode& node);
    void runModify(const CModifyNode& node);
    void runVerify(const CVerifyNode& node);

    Delivery deliverToMenu(const CMenuNode& menu, const RunEvent& event);
    Delivery deliverToInput(const CInputNode& input, const RunEvent& event);
    void acceptInput(const CInputNode& input, const Bytes& data, const NodeLink& link,
                     std::string_view what);
    void echo(const CInputNode& input, const Bytes& data);
    void passTime(std::int64_t seconds);

    const CDocContext& doc_;
    const Terminal initial_;
    Terminal terminal_;
    DataStore store_;
    ScreenGeometry geometry_;
    RunObserver* observer_ = nullptr;

    RunState state_ = RunState::Ready;
    EndReason endReason_ = EndReason::None;
    std::string endText_;
    const CNodeBase* node_ = nullptr;
    const CContainerNode* container_ = nullptr;
    std::int64_t nodesRun_ = 0;
    std::int64_t nodesSinceWait_ = 0;
    std::int64_t loopLimit_ = kMaxNodesWithoutWait;
    /// Seconds the waiting Input node has waited so far.
    std::int64_t waited_ = 0;
    /// The latest nodes run, to name a loop that never waits.
    std::array<const CNodeBase*, 256> recent_{};
    std::set<const CNodeBase*> breakpoints_;
    /// The breakpoint node the run last stopped before.
    const CNodeBase* pausedAt_ = nullptr;
};

}  // namespace tarvo::run
