// ModelEdits: the editor's changes to the application.
//
// Until the application's editing API exists these write the model directly;
// the cascade text is a stand-in for the model's own.
#include "tarvo/editor/model_edits.h"

#include <algorithm>

namespace tarvo::editor {

void ModelEdits::moveNode(CNodeBase& node, PointD centre) {
    node.position = centre;
}

void ModelEdits::setBendPoints(NodeLink& link, std::vector<PointD> points) {
    link.bendPoints = std::move(points);
}

void ModelEdits::setTarget(NodeLink& link, NodeType type, std::u16string_view name) {
    link.setTarget(type, std::u16string(name));
}

void ModelEdits::copyLink(NodeLink& to, const NodeLink& from) {
    to.targetType = from.targetType;
    to.targetName = from.targetName;
    to.bendPoints = from.bendPoints;
}

void ModelEdits::clearLink(CNodeBase& source, NodeLink& link) {
    if (source.type() == NodeType::Frame) {
        auto& frame = static_cast<CFrameNode&>(source);
        for (auto& [key, record] : frame.exitRecords) {
            if (&record.link == &link) {
                removeExitRecord(frame, link);
                return;
            }
        }
    }
    auto pointBack = [&](NodeLink& l) {
        l.setTarget(source.type(), source.name());
        l.bendPoints.clear();
    };
    if (source.type() == NodeType::Input) {
        auto& input = static_cast<CInputNode&>(source);
        for (CInputNode::Channel& channel : input.channels) {
            if (&channel.link == &link) {
                pointBack(link);
                channel.on = false;
                return;
            }
        }
        if (&input.error == &link) {
            pointBack(link);
            return;
        }
    }
    if (source.type() == NodeType::Menu) {
        for (CMenuNode::Key& key : static_cast<CMenuNode&>(source).keys) {
            if (&key.link == &link) {
                pointBack(link);
                key.enabled = false;
                return;
            }
        }
    }
    link.clear();
}

void ModelEdits::setChannelOn(CInputNode& input, std::size_t channel, bool on) {
    if (channel < input.channels.size()) input.channels[channel].on = on;
}

void ModelEdits::setKeyEnabled(CMenuNode& menu, std::size_t key, bool enabled) {
    if (key < menu.keys.size()) menu.keys[key].enabled = enabled;
}

NodeLink* ModelEdits::newExitRecord(CFrameNode& frame) {
    // One pending record per frame: a second start reuses an unfinished one.
    auto [it, added] = frame.exitRecords.try_emplace(frame.name());
    if (added) it->second.exitName = frame.name();
    it->second.link.clear();
    return &it->second.link;
}

void ModelEdits::refileExitRecord(CFrameNode& frame, NodeLink& link, const std::u16string& key,
                                  std::u16string_view exitName) {
    for (auto it = frame.exitRecords.begin(); it != frame.exitRecords.end(); ++it) {
        if (&it->second.link != &link) continue;
        if (it->first == key) break;
        auto node = frame.exitRecords.extract(it);
        node.key() = key;
        node.mapped().exitName = exitName;
        frame.exitRecords.insert(std::move(node));
        return;
    }
    for (auto& [k, record] : frame.exitRecords)
        if (&record.link == &link) record.exitName = exitName;
}

std::u16string ModelEdits::exitRecordKey(const CFrameNode& frame, const NodeLink& link) const {
    for (const auto& [key, record] : frame.exitRecords)
        if (&record.link == &link) return key;
    return {};
}

void ModelEdits::removeExitRecord(CFrameNode& frame, const NodeLink& link) {
    for (auto it = frame.exitRecords.begin(); it != frame.exitRecords.end(); ++it) {
        if (&it->second.link == &link) {
            frame.exitRecords.erase(it);
            return;
        }
    }
}

CExitNode* ModelEdits::createExitNode(CFrameNode& frame, NodeType targetType,
                                      std::u16string_view targetName, PointD position) {
    auto exit = std::make_unique<CExitNode>(std::u16string(targetName));
    exit->target.setTarget(targetType, std::u16string(targetName));
    exit->position = position;
    return static_cast<CExitNode*>(doc_.addNode(frame, std::move(exit), false));
}

bool ModelEdits::deleteExitNode(CFrameNode& frame, std::u16string_view name) {
    const CNodeBase* exit = frame.findInNodes(NodeType::Exit, name);
    return exit != nullptr && editor_.deleteExitNode(*exit).ok();
}

CNodeBase* ModelEdits::createNode(CContainerNode& function, NodeType type, PointD position) {
    const bool inSubroutine = function.type() == NodeType::Subroutine;
    if (type == NodeType::Subroutine) {
        if (inSubroutine) return nullptr;
        auto& frame = static_cast<CFrameNode&>(function);
        auto sub = std::make_unique<CSubroutineNode>(defaultName(NodeType::Subroutine));
        sub->position = position;
        CSubroutineNode* added = doc_.addSubroutine(frame, std::move(sub));
        if (added) frame.ownedSubroutines.push_back(added->name());
        return added;
    }
    std::unique_ptr<CNodeBase> node;
    const std::uint8_t model = doc_.settings.model;
    switch (type) {
        case NodeType::Frame:
            node = std::make_unique<CFrameNode>(defaultName(type));
            break;
        case NodeType::Call:
            node = std::make_unique<CCallNode>();
            break;
        case NodeType::Copy:
            node = std::make_unique<CCopyNode>();
            break;
        case NodeType::Display:
            node = std::make_unique<CDisplayNode>(u"Display1", model);
            break;
        case NodeType::Input:
            node = std::make_unique<CInputNode>();
            break;
        case NodeType::Math:
            node = std::make_unique<CMathNode>();
            break;
        case NodeType::Menu:
            node = std::make_unique<CMenuNode>(u"Menu1", model);
            break;
        case NodeType::Modify:
            node = std::make_unique<CModifyNode>();
            break;
        case NodeType::Output:
            node = std::make_unique<COutputNode>();
            break;
        case NodeType::Verify:
            node = std::make_unique<CVerifyNode>();
            break;
        default:
            return nullptr;
    }
    node->position = position;
    return doc_.addNode(function, std::move(node), true);
}

bool ModelEdits::removeNode(CContainerNode& function, CNodeBase& node) {
    const NodeType type = node.type();
    const std::u16string name = node.name();
    if (type == NodeType::Subroutine) {
        if (function.type() != NodeType::Frame) return false;
        auto& owned = static_cast<CFrameNode&>(function).ownedSubroutines;
        const auto before = owned.size();
        std::erase(owned, name);
        return owned.size() != before;
    }
    if (type == NodeType::Frame) {
        const CFrameNode* frame = function.findChildFrame(name);
        return frame != nullptr && editor_.deleteContainer(*frame).ok();
    }
    if (type == NodeType::Exit) return editor_.deleteExitNode(node).ok();
    if (function.findInNodes(type, name) != &node) return false;
    // Display characters are released by releaseDisplayCharacters().
    return editor_.deleteNodes({&node}, false).ok();
}

void ModelEdits::releaseDisplayCharacters(CNodeBase& node) {
    if (!isDoubleByteLanguage(doc_.settings.promptLanguage)) return;
    const DisplayText* text = nullptr;
    if (node.type() == NodeType::Display) text = &static_cast<CDisplayNode&>(node).text;
    if (node.type() == NodeType::Menu) text = &static_cast<CMenuNode&>(node).text;
    if (!text) return;
    for (const std::u16string& row : text->rows) doc_.charset().removeText(row);
}

namespace {

std::u16string quoted(std::u16string_view text) {
    return u"\"" + std::u16string(text) + u"\"";
}

void appendCascade(const CDocContext& doc, const CContainerNode& c, std::u16string& out) {
    const bool isFrame = c.type() == NodeType::Frame;
    const auto* frame = isFrame ? static_cast<const CFrameNode*>(&c) : nullptr;
    const auto* sub = isFrame ? nullptr : static_cast<const CSubroutineNode*>(&c);
    const bool hasContents = !c.nodes().empty() || !c.childFrames().empty() ||
                             (frame && !frame->ownedSubroutines.empty()) ||
                             (sub && !doc.callersOf(sub->name()).empty());
    if (!hasContents) return;
    out += u"The following ";
    out += isFrame ? u"frame" : u"subroutine";
    out += u" contains nodes that will also be deleted:\n" + quoted(fullName(c)) + u"\n\n";
    if (sub && !doc.callersOf(sub->name()).empty()) {
        out += u"Subroutine " + quoted(fullName(c)) +
               u"\nis refered to by the following Call Nodes:\n";
        for (const CCallNode* call : doc.callersOf(sub->name()))
            out += quoted(fullName(*call)) + u"\n";
    }
    if (frame && !frame->ownedSubroutines.empty()) {
        out += u"The following frame contains subroutines that will also be deleted:\n" +
               quoted(fullName(c)) + u"\n\n";
        for (const std::u16string& name : frame->ownedSubroutines)
            if (const CSubroutineNode* owned = doc.findSubroutine(name))
                appendCascade(doc, *owned, out);
    }
    for (const auto& [key, child] : c.childFrames()) appendCascade(doc, *child, out);
}

}  // namespace

std::u16string ModelEdits::cascadeText(CNodeBase& container) const {
    std::u16string out;
    if (isContainerType(container.type()))
        appendCascade(doc_, static_cast<const CContainerNode&>(container), out);
    return out;
}

}  // namespace tarvo::editor
