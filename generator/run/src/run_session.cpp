// A run as a window drives it, over its own copy of the application.
#include "tarvo/run/run_session.h"

#include <string_view>

#include "tarvo/model/container_of.h"
#include "tarvo/model/node_key.h"
#include "tarvo/common/diagnostic_sink.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_writer.h"

namespace tarvo::run {

namespace {

// Reading back a script just written asks nothing; whatever it would say
// becomes the reason the copy failed.
class CopySink : public DiagnosticSink {
  public:
    // Keeps only the first diagnostic, wrapped in the failure message; later ones are dropped, so
    // the reason names the earliest problem.
    void report(const Diagnostic& diagnostic) override {
        if (!text.empty()) return;
        text = "the application could not be copied for the run (";
        text += diagnosticText(diagnostic);
        text += ")";
    }
    // Every question is answered No after its diagnostic is recorded as the reason.
    Answer ask(const Diagnostic& diagnostic, Buttons /*buttons*/) override {
        report(diagnostic);
        return Answer::No;
    }
    std::string text;
};

}  // namespace

// Identifies a node by its container's full name, its type and its name; findLocation resolves
// that form against a document.
NodeLocation locationOf(const CNodeBase& node, const CContainerNode& container) {
    return {fullName(container), node.type(), node.name()};
}

// Searches all containers in order and keeps the first with a matching full name, so later
// duplicates are passed over. Returns null when none matches.
const CContainerNode* findContainer(const CDocContext& doc, std::u16string_view name) {
    const CContainerNode* found = nullptr;
    doc.forEachContainer([&](const CContainerNode& container) {
        if (!found && fullName(container) == name) found = &container;
    });
    return found;
}

const CNodeBase* findLocation(const CDocContext& doc, const NodeLocation& location) {
    const CContainerNode* container = findContainer(doc, location.container);
    if (!container) return nullptr;
    return doc.findNode(*container, location.name, location.type);
}

// Copies the application by writing it as a script and reading that text back, so the run works on
// a separate document. On failure it returns null and sets error to the first diagnostic, or to a
// general message when there was none.
std::unique_ptr<RunSession> RunSession::start(const CDocContext& application, Terminal initial,
                                              std::string& error) {
    std::string path = narrowLatin1(application.path());
    // An application without a path still needs one for the writer and the reader.
    if (path.empty()) path = "untitled.scr";
    const std::string script = script::ScriptWriter::write(application, path);
    CopySink sink;
    std::unique_ptr<CDocContext> copy =
        script::ScriptReader(sink, application.settings).loadText(script, path);
    if (!copy) {
        error = sink.text.empty() ? "the application could not be copied for the run" : sink.text;
        return nullptr;
    }
    return std::unique_ptr<RunSession>(new RunSession(std::move(copy), std::move(initial)));
}

// The engine works on *copy_, the session's own document. The session observes the engine and
// opens its transcripts at once.
RunSession::RunSession(std::unique_ptr<CDocContext> copy, Terminal initial)
    : copy_(std::move(copy)), engine_(std::make_unique<RunEngine>(*copy_, std::move(initial))) {
    engine_->setObserver(this);
    begin();
}

RunSession::~RunSession() = default;

// Starts fresh transcripts with the engine's current terminal as their baseline, and clears the
// recorded blocks and events. With blockDue_ set and no pending event, the first stop writes a
// "start" block.
void RunSession::begin() {
    text_.emplace(*engine_, TranscriptFormat::Text);
    json_.emplace(*engine_, TranscriptFormat::Json);
    textBlocks_.clear();
    jsonBlocks_.clear();
    events_.clear();
    blockDue_ = true;
    pending_.reset();
    pendingDelivery_ = Delivery::Accepted;
    changedRegisters_.clear();
    changedFiles_.clear();
}

// Writes at most one block per delivered event, or one for the start, and only while the engine
// waits. After a breakpoint stop blockDue_ stays set, so the block is written at the later wait.
void RunSession::noteStop() {
    if (!blockDue_ || engine_->state() != RunState::Waiting) return;
    textBlocks_ += text_->stop(pending_, pendingDelivery_);
    jsonBlocks_ += json_->stop(pending_, pendingDelivery_);
    blockDue_ = false;
}

StopReason RunSession::continueRun() {
    // The change sets hold only what the latest call changed; registerChanged and fileChanged fill
    // them while the engine runs.
    changedRegisters_.clear();
    changedFiles_.clear();
    const StopReason reason = engine_->runUntilWait();
    noteStop();
    return reason;
}

void RunSession::step() {
    changedRegisters_.clear();
    changedFiles_.clear();
    engine_->step();
    noteStop();
}

// The event is recorded even when ignored, so its block shows the Delivery. The engine then runs
// on to the next wait or to the end.
Delivery RunSession::deliver(const RunEvent& event) {
    if (engine_->state() != RunState::Waiting) return Delivery::NotWaiting;
    changedRegisters_.clear();
    changedFiles_.clear();
    const Delivery delivery = engine_->deliver(event);
    events_.push_back(event);
    blockDue_ = true;
    pending_ = event;
    pendingDelivery_ = delivery;
    engine_->runUntilWait();
    noteStop();
    return delivery;
}

// Restarting keeps the same copied document; begin then rebuilds the transcripts against the
// restarted terminal.
void RunSession::restart() {
    engine_->restart();
    begin();
}

bool RunSession::setBreakpoint(const NodeLocation& location, bool on) {
    const CNodeBase* node = findLocation(*copy_, location);
    if (!node) return false;
    engine_->setBreakpoint(*node, on);
    return true;
}

bool RunSession::hasBreakpoint(const NodeLocation& location) const {
    const CNodeBase* node = findLocation(*copy_, location);
    return node && engine_->hasBreakpoint(*node);
}

std::optional<NodeLocation> RunSession::currentLocation() const {
    const CNodeBase* node = engine_->currentNode();
    const CContainerNode* container = engine_->currentContainer();
    if (!node || !container) return std::nullopt;
    return locationOf(*node, *container);
}

std::vector<NodeLocation> RunSession::callStack() const {
    std::vector<NodeLocation> calls;
    // A call whose container cannot be found is left out of the list.
    for (const CCallNode* call : engine_->terminal().callStack)
        if (const CContainerNode* container = containerOf(*call))
            calls.push_back(locationOf(*call, *container));
    return calls;
}

std::string RunSession::eventsText() const {
    std::string text;
    for (const RunEvent& event : events_) {
        text += eventText(event);
        text += '\n';
    }
    return text;
}

std::string RunSession::transcript(TranscriptFormat format) const {
    // The end block is written by a copy: the run's own transcript keeps
    // its device output for the blocks still to come.
    Transcript end = format == TranscriptFormat::Text ? *text_ : *json_;
    // The last event goes into the end block only if the run has ended. While the run still waits,
    // that event's stop block already shows it.
    const bool endedAfterEvent = engine_->state() == RunState::Ended && !events_.empty();
    std::string out = format == TranscriptFormat::Text ? textBlocks_ : jsonBlocks_;
    out += end.end(endedAfterEvent ? std::optional<RunEvent>(events_.back()) : std::nullopt);
    return out;
}

void RunSession::registerChanged(const std::u16string& name) {
    changedRegisters_.insert(name);
}

void RunSession::fileChanged(const std::u16string& name) {
    changedFiles_.insert(name);
}

}  // namespace tarvo::run
