// RunSession: one run as a window drives it — over a private copy of the
// application, with the events and transcript of what was done, the stops a
// debugger makes, and what changed since the last stop. Knows no window.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tarvo/model/doc_context.h"
#include "tarvo/run/run_engine.h"
#include "tarvo/run/transcript.h"

namespace tarvo::run {

/// Where a node stands in an application, by names only: it finds the same
/// node in another copy of the application.
struct NodeLocation {
    /// The full name of the frame or subroutine holding the node.
    std::u16string container;
    NodeType type = NodeType::None;
    std::u16string name;
    bool operator==(const NodeLocation&) const = default;
};

/// The location of `node` inside `container`.
NodeLocation locationOf(const CNodeBase& node, const CContainerNode& container);
/// The node at `location` in `doc`; none when `doc` has no such node.
const CNodeBase* findLocation(const CDocContext& doc, const NodeLocation& location);
/// The frame or subroutine of `doc` whose full name is `name`.
const CContainerNode* findContainer(const CDocContext& doc, std::u16string_view name);

class RunSession : private RunObserver {
  public:
    /// A run over a copy of `application` as it stands (written as script
    /// text and read back), from the state `initial`. None, with `error`
    /// saying why, when the copy cannot be made.
    static std::unique_ptr<RunSession> start(const CDocContext& application, Terminal initial,
                                             std::string& error);
    ~RunSession() override;
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    const RunEngine& engine() const { return *engine_; }
    /// The copy the run reads.
    const CDocContext& application() const { return *copy_; }

    /// Runs on to the next wait (or breakpoint, or end).
    StopReason continueRun();
    /// Runs one node.
    void step();
    /// Gives `event` to the waiting node and runs on to the next stop; the
    /// event is recorded. NotWaiting (nothing recorded) when the run does
    /// not wait.
    Delivery deliver(const RunEvent& event);
    /// Back to the start with the initial state; the records start again.
    void restart();

    /// Sets or clears the breakpoint on the node at `location`; false when
    /// the run's copy holds no such node.
    bool setBreakpoint(const NodeLocation& location, bool on);
    bool hasBreakpoint(const NodeLocation& location) const;

    /// Where the current node stands; none when the run has no node.
    std::optional<NodeLocation> currentLocation() const;
    /// The Call nodes of the call stack, outermost first.
    std::vector<NodeLocation> callStack() const;

    /// Registers and files changed since the last action began.
    const std::set<std::u16string>& changedRegisters() const { return changedRegisters_; }
    const std::set<std::u16string>& changedFiles() const { return changedFiles_; }

    /// The events given since the start, as an events file (one a line).
    std::string eventsText() const;
    /// The transcript of the run so far, as a headless run with the same
    /// events writes it: a block for each wait, then the end.
    std::string transcript(TranscriptFormat format) const;

  private:
    explicit RunSession(std::unique_ptr<CDocContext> copy, Terminal initial);
    void begin();
    /// Adds the transcript block of a wait the run came to.
    void noteStop();
    void registerChanged(const std::u16string& name) override;
    void fileChanged(const std::u16string& name) override;

    std::unique_ptr<CDocContext> copy_;
    std::unique_ptr<RunEngine> engine_;
    std::optional<Transcript> text_;
    std::optional<Transcript> json_;
    std::string textBlocks_;
    std::string jsonBlocks_;
    std::vector<RunEvent> events_;
    /// A wait the run comes to next gets a transcript block, led to by
    /// `pending_` (none at the start).
    bool blockDue_ = false;
    std::optional<RunEvent> pending_;
    Delivery pendingDelivery_ = Delivery::Accepted;
    std::set<std::u16string> changedRegisters_;
    std::set<std::u16string> changedFiles_;
};

}  // namespace tarvo::run
