// The run engine: the nodes that work on data (Output, Copy, Math, Modify,
// Verify) and the waiting nodes' events (Menu, Input).
#include <algorithm>

#include "tarvo/run/run_engine.h"
#include "tarvo/run/value_ops.h"
#include "tarvo/script/ansi_codec.h"

namespace tarvo::run {

namespace {

// Appended after every record of a whole-file value, the last one included, so a file of the two
// records "a" and "b" goes out as a CR LF b CR LF.
constexpr std::string_view kRecordEnd = "\r\n";

// A value as bytes sent to a device: a whole file's records one a line.
Bytes devicePayload(const Value& value) {
    // A single value goes out unchanged; only a whole file gets record separators.
    if (!value.wholeFile) return value.single;
    Bytes out;
    for (const Record& r : value.allRecords()) {
        out += r;
        out += kRecordEnd;
    }
    return out;
}

// Reads an operand that must hold one value. A read fault passes through as it is, and a whole
// file gives MultipleToSingle; in both cases out is left untouched.
DataFault readSingle(const DataStore& store, const SourceOperand& op, Bytes& out) {
    Value v;
    if (DataFault f = store.read(op, v); f != DataFault::None) return f;
    if (v.wholeFile) return DataFault::MultipleToSingle;
    out = std::move(v.single);
    return DataFault::None;
}

// Gives the name of the link taken for an input channel, used in the follow message. The fallback
// covers values outside the listed enumerators.
const char* channelWord(InputChannel c) {
    switch (c) {
        case InputChannel::Scanner:
            return "scanner link";
        case InputChannel::DataKeys:
            return "data key link";
        case InputChannel::FunctionKeys:
            return "function key link";
        case InputChannel::Serial:
            return "serial link";
        case InputChannel::Timeout:
            return "time-out link";
    }
    return "link";
}

}  // namespace

// Reads the source and sends it to the screen or to a logged device, then takes the next or error
// link according to the fault. A read fault stands unless the device check replaces it with
// NoDestination.
void RunEngine::runOutput(const COutputNode& node) {
    Value value;
    DataFault fault = store_.read(node.source, value);
    // A device number no terminal has (a damaged script) sends nowhere.
    if (static_cast<std::size_t>(node.device) > kLoggedDeviceCount)
        fault = DataFault::NoDestination;
    if (fault == DataFault::None) {
        const Bytes payload = devicePayload(value);
        if (node.device == OutputDevice::Display) {
            terminal_.screen.print(payload);
            // The observer is optional; output still reaches the screen and the logs without one.
            if (observer_) observer_->screenChanged();
        } else {
            // Any device other than the display maps to Device by subtracting one: OutputDevice
            // value 1 goes to Device 0, and value kLoggedDeviceCount goes to the last logged
            // device.
            const auto device = static_cast<Device>(static_cast<int>(node.device) - 1);
            terminal_.send(device, payload);
            if (observer_) observer_->deviceOutput(device);
        }
    }
    nextOrError(node.next, node.error, fault);
}

// Copies the source value, single or whole file, to the destination as it was read. The write is
// skipped when the read faults, and that fault selects the error link.
void RunEngine::runCopy(const CCopyNode& node) {
    Value value;
    DataFault fault = store_.read(node.source, value);
    if (fault == DataFault::None) fault = store_.write(node.destination, value);
    nextOrError(node.next, node.error, fault);
}

// Each step runs only while no fault has occurred, so the first fault decides the error link and
// nothing is written. That includes a whole-file operand rejected by readSingle.
void RunEngine::runMath(const CMathNode& node) {
    Bytes a, b, result;
    DataFault fault = readSingle(store_, node.operand1, a);
    if (fault == DataFault::None) fault = readSingle(store_, node.operand2, b);
    if (fault == DataFault::None) fault = computeMath(a, node.operation, b, result);
    if (fault == DataFault::None) fault = store_.write(node.result, Value::of(std::move(result)));
    nextOrError(node.next, node.error, fault);
}

// The result goes to the destination when there is one, else back into the
// data; Delete without a destination removes a file record (or a whole
// file's records).
void RunEngine::runModify(const CModifyNode& node) {
    Value value;
    DataFault fault = store_.read(node.data, value);
    if (fault == DataFault::None) {
        // When the destination is the no-destination marker, the result replaces the data itself
        // through writeBack.
        const bool toDestination = !DataStore::isNoDestination(node.destination);
        // Only a file source loses a record this way. Delete without a destination on any other
        // source goes through modifyBytes and writeBack instead.
        if (node.operation == ModifyOperation::Delete && !toDestination &&
            node.data.kind == SourceKind::File) {
            fault = store_.removeRecord(node.data.file);
        } else {
            // Each record goes through modifyBytes; for Delete the list is then cleared, so a
            // whole-file Delete writes an empty record list.
            if (value.wholeFile) {
                RecordList& records = value.ownRecords();
                for (Record& r : records) r = modifyBytes(r, node);
                if (node.operation == ModifyOperation::Delete) records.clear();
            } else {
                value.single = modifyBytes(value.single, node);
            }
            fault = toDestination ? store_.write(node.destination, value)
                                  : store_.writeBack(node.data, value);
        }
    }
    // Faults do not go through nextOrError here. Any fault ends the run with FaultWithoutErrorLink
    // and a message naming the node and the fault.
    if (fault == DataFault::None) {
        follow(node.next, "next node");
        return;
    }
    end(EndReason::FaultWithoutErrorLink, toUtf8(fullName(node)) + " failed (" +
                                              std::string(faultText(fault)) +
                                              ") and has no error link");
}

// Gathers only the operands the node's comparison kind needs, reading any registers the node
// names, then tests the source. A single value must pass, while a whole file passes when any one
// record does.
void RunEngine::runVerify(const CVerifyNode& node) {
    Value value;
    VerifyOperands with;
    DataFault fault = store_.read(node.source, value);
    if (fault == DataFault::None && node.comparison == ComparisonKind::Constant)
        with.constant = script::wideToAnsi(node.constant);
    if (fault == DataFault::None && node.comparison == ComparisonKind::Range) {
        with.low = script::wideToAnsi(node.low.text);
        with.high = script::wideToAnsi(node.high.text);
        // A bound taken from a register replaces the text bound. The high register is read only if
        // reading the low one succeeded.
        if (node.low.fromRegister)
            fault = store_.readRegisterNamed(node.low.registerName, with.low);
        if (fault == DataFault::None && node.high.fromRegister)
            fault = store_.readRegisterNamed(node.high.registerName, with.high);
    }
    if (fault == DataFault::None && node.comparison == ComparisonKind::Register)
        fault = store_.readRegisterNamed(node.comparisonRegister, with.comparisonRegister);
    if (fault == DataFault::None && !value.wholeFile && !verifyPasses(value.single, node, with))
        fault = DataFault::Failed;
    if (fault == DataFault::None && value.wholeFile) {
        const RecordList& records = value.allRecords();
        // The first passing record wins. With storeIndex, its 1-based position goes to
        // indexRegister: a match on the third record stores "3".
        auto it = std::find_if(records.begin(), records.end(),
                               [&](const Record& r) { return verifyPasses(r, node, with); });
        if (it == records.end())
            fault = DataFault::Failed;
        else if (node.storeIndex)
            fault =
                store_.setRegister(node.indexRegister, std::to_string(it - records.begin() + 1));
    }
    nextOrError(node.next, node.error, fault);
}

// Lists the words for what the engine awaits; the list is empty unless the state is Waiting. A
// menu lists only its enabled keys, named from 1 upward by functionKeyName.
std::vector<std::string> RunEngine::waitsFor() const {
    std::vector<std::string> out;
    if (state_ != RunState::Waiting) return out;
    if (node_->type() == NodeType::Menu) {
        const auto& menu = static_cast<const CMenuNode&>(*node_);
        for (std::size_t k = 0; k < kMenuKeyCount; ++k)
            if (menu.keys[k].enabled) out.push_back(functionKeyName(k + 1));
        return out;
    }
    const auto& input = static_cast<const CInputNode&>(*node_);
    if (input.channel(InputChannel::Scanner).on) out.push_back("scan");
    if (input.channel(InputChannel::DataKeys).on) out.push_back("keys");
    // With function keys on, an input node takes every key, so all kFunctionKeyCount names are
    // listed.
    if (input.channel(InputChannel::FunctionKeys).on)
        for (int k = 1; k <= kFunctionKeyCount; ++k) out.push_back(functionKeyName(k));
    if (input.channel(InputChannel::Serial).on) out.push_back("serial");
    // Shows the seconds left, never below zero: timeoutSeconds 30 with 12 already waited lists
    // "timeout 18".
    if (input.channel(InputChannel::Timeout).on)
        out.push_back("timeout " +
                      std::to_string(std::max<std::int64_t>(input.timeoutSeconds - waited_, 0)));
    return out;
}

// Any waiting node that is not a menu is treated as an input node.
Delivery RunEngine::deliver(const RunEvent& event) {
    if (state_ != RunState::Waiting) return Delivery::NotWaiting;
    if (node_->type() == NodeType::Menu)
        return deliverToMenu(static_cast<const CMenuNode&>(*node_), event);
    return deliverToInput(static_cast<const CInputNode&>(*node_), event);
}

Delivery RunEngine::deliverToMenu(const CMenuNode& menu, const RunEvent& event) {
    // On a menu, time passes without ending the wait, and waited_ is not advanced.
    if (event.kind == EventKind::Wait) {
        passTime(event.seconds);
        return Delivery::TimePassed;
    }
    // Keys outside 1..kFunctionKeyCount are ignored before key - 1 is used to index the key table.
    if (event.kind != EventKind::FunctionKey || event.key < 1 || event.key > kFunctionKeyCount)
        return Delivery::Ignored;
    const CMenuNode::Key& key = menu.keys[static_cast<std::size_t>(event.key - 1)];
    if (!key.enabled) return Delivery::Ignored;
    // Leaving Waiting and resetting nodesSinceWait_ before follow lets the run continue from the
    // linked node.
    state_ = RunState::Ready;
    nodesSinceWait_ = 0;
    follow(key.link, functionKeyName(event.key) + " link");
    return Delivery::Accepted;
}

Delivery RunEngine::deliverToInput(const CInputNode& input, const RunEvent& event) {
    // A Wait shorter than the time left only passes time, and so does any Wait when the time-out
    // is off. A Wait that reaches the time left passes only the remaining seconds and takes the
    // time-out link with empty data: with 10 seconds left, a Wait of 25 passes 10 and then
    // accepts.
    if (event.kind == EventKind::Wait) {
        const auto& timeout = input.channel(InputChannel::Timeout);
        const std::int64_t left = std::max<std::int64_t>(input.timeoutSeconds - waited_, 0);
        if (!timeout.on || event.seconds < left) {
            passTime(event.seconds);
            waited_ += event.seconds;
            return Delivery::TimePassed;
        }
        // The wait ends when the node's time-out is reached.
        passTime(left);
        acceptInput(input, {}, timeout.link, channelWord(InputChannel::Timeout));
        return Delivery::Accepted;
    }
    // The Scanner default is overwritten for every kind that reaches here; Wait has already
    // returned above.
    InputChannel channel = InputChannel::Scanner;
    Bytes data = event.text;
    switch (event.kind) {
        case EventKind::Scan:
            channel = InputChannel::Scanner;
            break;
        case EventKind::Keys:
            channel = InputChannel::DataKeys;
            break;
        case EventKind::Serial:
            channel = InputChannel::Serial;
            break;
        case EventKind::FunctionKey:
            channel = InputChannel::FunctionKeys;
            // A function key delivers its own name as the data, so that name is what gets stored
            // and echoed.
            data = functionKeyName(event.key);
            break;
        case EventKind::Wait:
            break;
    }
    const auto& ch = input.channel(channel);
    // An event on a channel that is off is ignored, and the node keeps waiting.
    if (!ch.on) return Delivery::Ignored;
    acceptInput(input, data, ch.link, channelWord(channel));
    return Delivery::Accepted;
}

// Clears and echoes, stores the data and its size, then goes on along the
// channel's link, or the error link when the data cannot be stored.
void RunEngine::acceptInput(const CInputNode& input, const Bytes& data, const NodeLink& link,
                            std::string_view what) {
    state_ = RunState::Ready;
    nodesSinceWait_ = 0;
    echo(input, data);
    DataFault fault = DataFault::None;
    // With no destination, only empty data succeeds, as a time-out delivers; any other data gives
    // NoDestination and the error link.
    if (DataStore::isNoDestination(input.destination))
        fault = data.empty() ? DataFault::None : DataFault::NoDestination;
    else
        fault = store_.write(input.destination, Value::of(data));
    if (fault == DataFault::None && input.sizeToRegister) {
        // The size is written through a copy of the register operand forced to Overwrite, so the
        // length replaces earlier content whatever the node's write type: "12345" stores "5".
        DestinationOperand size = input.sizeRegister;
        size.registerWrite = RegisterWriteType::Overwrite;
        fault = store_.write(size, Value::of(std::to_string(data.size())));
    }
    // A fault from either write takes the error link, named with the fault text, instead of the
    // channel link.
    if (fault != DataFault::None) {
        follow(input.error, "error node (" + std::string(faultText(fault)) + ")");
        return;
    }
    follow(link, what);
}

// Does nothing unless the node echoes or clears. With a fixed echo position the cursor moves there
// first, so the clear also starts from that point.
void RunEngine::echo(const CInputNode& input, const Bytes& data) {
    if (!input.echoToDisplay && !input.clearDisplay) return;
    Screen& screen = terminal_.screen;
    if (input.echoToDisplay && !input.echoAtCursor) screen.moveTo(input.echoRow, input.echoColumn);
    const Cursor at = screen.cursor();
    if (input.clearDisplay) {
        if (input.clearToEndOfLine)
            screen.clearToEndOfLine();
        else if (input.clearCount > 0)
            screen.clearCount(input.clearCount);
        else
            screen.clear();
        // clear() resets the cursor to the top-left; moving back to the saved spot makes the echo
        // start where the clear began.
        screen.moveTo(at.row, at.column);
    }
    if (input.echoToDisplay)
        for (char c : data) screen.put(script::ansiToWide(static_cast<unsigned char>(c)));
    if (observer_) observer_->screenChanged();
}

}  // namespace tarvo::run
