// CInputNode: channel links, references and the build check.
#include "tarvo/model/input_node.h"

#include <string>

#include "tarvo/common/generator_strings.h"

namespace tarvo {

// The size register starts out as a register that is overwritten. refreshKeyTable points every
// empty channel link and the error link back at this node.
CInputNode::CInputNode(std::u16string name) : CNodeBase(NodeType::Input, std::move(name)) {
    sizeRegister.kind = DestinationKind::Register;
    sizeRegister.registerWrite = RegisterWriteType::Overwrite;
    refreshKeyTable();
}

// A link that names this Input itself stands for an unused branch, so none of these links is left
// empty.
void CInputNode::refreshKeyTable() {
    auto point = [&](NodeLink& link) {
        if (link.isEmpty()) link.setTarget(NodeType::Input, name());
    };
    for (Channel& c : channels) point(c.link);
    point(error);
}

// A channel is on exactly when its link is set and names something other than this Input. An
// out-of-range index or an empty link leaves the flag unchanged.
void CInputNode::settleLink(std::size_t index) {
    if (index < kInputChannelCount && !channels[index].link.isEmpty())
        channels[index].on = !channels[index].link.names(NodeType::Input, name());
}

// Every channel that is off is pointed back at this node, which keeps the off state visible as a
// self-link.
void CInputNode::settleContents() {
    for (Channel& c : channels) {
        if (!c.on) c.link.setTarget(NodeType::Input, name());
    }
}

// The echo position is checked only when echoing at a fixed position, against rows 0..rows-1 and
// columns 0..columns-1. The clear count is checked only when a count is cleared rather than to the
// end of the line, and must lie in 0..kMaxClearCount.
CInputNode::SettingsCheck CInputNode::checkSettings(const ScreenGeometry& screen) const {
    if (echoToDisplay && !echoAtCursor) {
        if (echoRow < 0 || echoRow > screen.rows - 1 || echoColumn < 0 ||
            echoColumn > screen.columns - 1)
            return SettingsCheck::EchoOutsideScreen;
    }
    if (clearDisplay && !clearToEndOfLine && (clearCount < 0 || clearCount > kMaxClearCount))
        return SettingsCheck::ClearCountOutOfRange;
    return SettingsCheck::Ok;
}

// The screen size comes from the prompt language and the model. The echo message receives the last
// valid row and column, so a screen of 4 rows and 20 columns gives "3" and "19".
EditResult CInputNode::checkContents(const AppSettings& settings) const {
    const ScreenGeometry screen = screenGeometry(settings.promptLanguage, settings.model);
    switch (checkSettings(screen)) {
        case SettingsCheck::EchoOutsideScreen:
            return EditResult::refused(
                msg::kEchoPositionRange, EditField::EchoPosition,
                {std::to_string(screen.rows - 1), std::to_string(screen.columns - 1)});
        case SettingsCheck::ClearCountOutOfRange:
            return EditResult::refused(msg::kClearCountRange, EditField::ClearCount);
        case SettingsCheck::Ok:
            break;
    }
    return EditResult::done();
}

NodeLink* CInputNode::fillNewLink(NodeType type, std::u16string_view name,
                                  const std::vector<PointD>& bendPoints) {
    // Only a filled channel link switches that channel on. Filling error or next, or filling
    // nothing, changes no flag.
    NodeLink* filled = CNodeBase::fillNewLink(type, name, bendPoints);
    for (Channel& c : channels) {
        if (&c.link == filled) c.on = true;
    }
    return filled;
}

// Indices below kInputChannelCount reset a channel to an off self-link. kInputChannelCount resets
// the error link to a self-link. Any larger index empties next. This follows the order of links().
void CInputNode::clearLink(std::size_t index) {
    if (index < kInputChannelCount) {
        channels[index].on = false;
        channels[index].link = NodeLink{};
        channels[index].link.setTarget(NodeType::Input, name());
    } else if (index == kInputChannelCount) {
        error = NodeLink{};
        error.setTarget(NodeType::Input, name());
    } else {
        next.clear();
    }
}

// Channels, then error, then next is the index order that clearLink and linkRole rely on.
std::vector<NodeLink*> CInputNode::links() {
    std::vector<NodeLink*> out;
    for (Channel& c : channels) out.push_back(&c.link);
    out.push_back(&error);
    out.push_back(&next);
    return out;
}

std::vector<OperandSlot> CInputNode::operandSlots() {
    return {{u" Destination\n", &destination}, {u" Register\n", &sizeRegister, sizeToRegister}};
}

// Every channel that is on needs a link, and the error link must be set. The next link is not
// required.
bool CInputNode::requiredLinksSet() const {
    for (const Channel& c : channels) {
        if (c.on && c.link.isEmpty()) return false;
    }
    return !error.isEmpty();
}

// A new link goes to the first slot that is empty or still points at this node. Error is tried
// before the Timeout channel, so this order differs from the channel order.
NodeLink* CInputNode::linkForNewLink() {
    auto link = [&](InputChannel c) { return &channel(c).link; };
    return firstFreeOrSelf({link(InputChannel::Scanner), link(InputChannel::DataKeys),
                            link(InputChannel::FunctionKeys), link(InputChannel::Serial), &error,
                            link(InputChannel::Timeout)});
}

}  // namespace tarvo
