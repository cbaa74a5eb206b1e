// EditStep: the reversible model changes the editing operations are made of.
#include "edit_step.h"

#include <algorithm>

#include "model_access.h"
#include "tarvo/model/node_key.h"

namespace tarvo {
namespace {

// Registry entries of every node of a container tree (its child frames too).
void enterTree(ReferenceRegistry& refs, CContainerNode& c) {
    // Re-enters every node of the tree in the registry, down through child frames; forgetTree
    // reverses exactly this walk.
    for (auto& [key, node] : ModelAccess::nodes(c)) refs.enterNode(*node);
    for (auto& [key, child] : ModelAccess::childFrames(c)) enterTree(refs, *child);
}

void forgetTree(ReferenceRegistry& refs, CContainerNode& c) {
    for (auto& [key, node] : ModelAccess::nodes(c)) refs.forgetNode(*node);
    for (auto& [key, child] : ModelAccess::childFrames(c)) forgetTree(refs, *child);
}

void indexFrames(CDocContext::FrameIndex& index, CFrameNode& frame) {
    // Each frame of the subtree is filed under its frame key; emplace leaves an entry already
    // there for that key untouched.
    index.emplace(makeNodeKey(NodeType::Frame, frame.name()), &frame);
    for (auto& [key, child] : ModelAccess::childFrames(frame)) indexFrames(index, *child);
}

void unindexFrames(CDocContext::FrameIndex& index, CFrameNode& frame) {
    auto it = index.find(makeNodeKey(NodeType::Frame, frame.name()));
    // An entry is erased only when it points at this very frame, so another frame under the same
    // key keeps its entry.
    if (it != index.end() && it->second == &frame) index.erase(it);
    for (auto& [key, child] : ModelAccess::childFrames(frame)) unindexFrames(index, *child);
}

void listRemoved(ChangeNotice& notice, CContainerNode& c) {
    // A removed frame lists itself and every descendant frame; unlistRemoved takes them out again
    // on reinsertion, so a remove followed by a re-insert in one notice reports nothing removed.
    notice.removedContainers.push_back(&c);
    for (auto& [key, child] : ModelAccess::childFrames(c)) listRemoved(notice, *child);
}

void unlistRemoved(ChangeNotice& notice, const CContainerNode& c) {
    std::erase(notice.removedContainers, &c);
    for (const auto& [key, child] : c.childFrames()) unlistRemoved(notice, *child);
}

/// Swaps a node's properties with the ones it holds.
class PropertiesAction : public EditAction {
  public:
    PropertiesAction(CNodeBase& node, std::unique_ptr<CNodeBase> state)
        : node_(node), state_(std::move(state)) {}
    // The node's current properties are saved, the held ones assigned and the saved ones kept, so
    // the first toggle applies the change and the next takes it back. The node is entered again in
    // the registry so its entries match what it now holds.
    void toggle(CDocContext& doc, ChangeNotice& notice) override {
        std::unique_ptr<CNodeBase> previous = propertiesOf(node_);
        node_.assignFrom(*state_);
        state_ = std::move(previous);
        doc.references().enterNode(node_);
        // Containers also flag the container tree and declarations the declaration lists; the node
        // and any owner are always reported.
        if (isContainerType(node_.type())) {
            notice.addContainer(static_cast<CContainerNode*>(&node_));
            notice.containerTree = true;
        } else if (isDeclarationType(node_.type())) {
            notice.declarations = true;
        }
        notice.addNode(&node_);
        if (CContainerNode* owner = node_.owner()) notice.addContainer(owner);
    }
    // Lets EditStep recognise this as a pure property change when it merges steps.
    const CNodeBase* propertiesNode() const override { return &node_; }

  private:
    CNodeBase& node_;
    std::unique_ptr<CNodeBase> state_;
};

/// A node that is in its container's node map or held here.
class NodeSlotAction : public EditAction {
  public:
    NodeSlotAction(CContainerNode& container, std::u16string key, std::unique_ptr<CNodeBase> held)
        : container_(container), key_(std::move(key)), held_(std::move(held)) {}
    void toggle(CDocContext& doc, ChangeNotice& notice) override {
        auto& map = ModelAccess::nodes(container_);
        // A held node is out of the map: it is filed again under the same key with its owner
        // restored; otherwise it is extracted. Extract and emplace move the same object, so
        // pointers to it stay valid across undo and redo.
        if (held_) {
            held_->setOwner(&container_);
            doc.references().enterNode(*held_);
            map.emplace(key_, std::move(held_));
        } else {
            auto handle = map.extract(key_);
            held_ = std::move(handle.mapped());
            doc.references().forgetNode(*held_);
        }
        notice.addContainer(&container_);
        notice.addRestructured(&container_);
    }

  private:
    CContainerNode& container_;
    std::u16string key_;
    std::unique_ptr<CNodeBase> held_;
};

/// A child frame (with its whole tree) in its parent or held here.
class FrameSlotAction : public EditAction {
  public:
    FrameSlotAction(CFrameNode& parent, std::u16string key, std::unique_ptr<CFrameNode> held)
        : parent_(parent), key_(std::move(key)), held_(std::move(held)) {}
    void toggle(CDocContext& doc, ChangeNotice& notice) override {
        auto& map = ModelAccess::childFrames(parent_);
        // Reinsertion restores parentFrame, files the whole subtree in the frame index and
        // registry, and takes it off the removed list.
        if (held_) {
            CFrameNode& frame = *held_;
            frame.parentFrame = &parent_;
            map.emplace(key_, std::move(held_));
            indexFrames(ModelAccess::frameIndex(doc), frame);
            enterTree(doc.references(), frame);
            unlistRemoved(notice, frame);
            notice.addContainer(&frame);
        } else {
            auto handle = map.extract(key_);
            held_ = std::move(handle.mapped());
            unindexFrames(ModelAccess::frameIndex(doc), *held_);
            forgetTree(doc.references(), *held_);
            // A removed frame is dropped from the changed containers and listed, with its
            // descendants, as removed.
            std::erase(notice.containers, held_.get());
            listRemoved(notice, *held_);
        }
        notice.addContainer(&parent_);
        notice.addRestructured(&parent_);
        notice.containerTree = true;
    }

  private:
    CFrameNode& parent_;
    std::u16string key_;
    std::unique_ptr<CFrameNode> held_;
};

// Like FrameSlotAction but for the application's subroutine map: no parent and no frame index are
// involved.
class SubroutineSlotAction : public EditAction {
  public:
    SubroutineSlotAction(std::u16string key, std::unique_ptr<CSubroutineNode> held)
        : key_(std::move(key)), held_(std::move(held)) {}
    void toggle(CDocContext& doc, ChangeNotice& notice) override {
        auto& map = ModelAccess::subroutines(doc);
        if (held_) {
            CSubroutineNode& sub = *held_;
            map.emplace(key_, std::move(held_));
            enterTree(doc.references(), sub);
            unlistRemoved(notice, sub);
            notice.addContainer(&sub);
        } else {
            auto handle = map.extract(key_);
            held_ = std::move(handle.mapped());
            forgetTree(doc.references(), *held_);
            std::erase(notice.containers, held_.get());
            listRemoved(notice, *held_);
        }
        notice.containerTree = true;
    }

  private:
    std::u16string key_;
    std::unique_ptr<CSubroutineNode> held_;
};

// The maps hold the concrete type while the action holds a CNodeBase, so the pointer is cast back;
// the held object must match the map DeclarationSlotAction picks by its NodeType.
template <class Decl>
void toggleIn(CDocContext::DeclarationMap<Decl>& map, const std::u16string& key,
              std::unique_ptr<CNodeBase>& held) {
    if (held) {
        map.emplace(key, std::unique_ptr<Decl>(static_cast<Decl*>(held.release())));
    } else {
        auto handle = map.extract(key);
        held.reset(handle.mapped().release());
    }
}

class DeclarationSlotAction : public EditAction {
  public:
    DeclarationSlotAction(NodeType type, std::u16string key, std::unique_ptr<CNodeBase> held)
        : type_(type), key_(std::move(key)), held_(std::move(held)) {}
    void toggle(CDocContext& doc, ChangeNotice& notice) override {
        // Read before toggleIn, which fills or empties held_.
        const bool inserting = held_ != nullptr;
        switch (type_) {
            case NodeType::File:
                toggleIn(ModelAccess::files(doc), key_, held_);
                break;
            case NodeType::Register:
                toggleIn(ModelAccess::registers(doc), key_, held_);
                break;
            case NodeType::Field:
                toggleIn(ModelAccess::fields(doc), key_, held_);
                break;
            // Every type other than File, Register and Field goes to the template map.
            default:
                toggleIn(ModelAccess::templates(doc), key_, held_);
                break;
        }
        if (inserting)
            doc.references().enterDeclaration(type_, key_);
        else
            doc.references().forgetDeclaration(type_, key_);
        notice.declarations = true;
    }

  private:
    NodeType type_;
    std::u16string key_;
    std::unique_ptr<CNodeBase> held_;
};

/// Moves a map entry between two keys.
template <class Map>
void moveKey(Map& map, const std::u16string& from, const std::u16string& to) {
    // The node handle carries the same value to the new key without copying or destroying it; a
    // missing `from` key leaves the map unchanged.
    auto handle = map.extract(from);
    if (handle.empty()) return;
    handle.key() = to;
    map.insert(std::move(handle));
}

class RefileAction : public EditAction {
  public:
    RefileAction(const CNodeBase& node, std::u16string from, std::u16string to)
        : node_(node), from_(std::move(from)), to_(std::move(to)) {}
    void toggle(CDocContext& doc, ChangeNotice& notice) override {
        const NodeType type = node_.type();
        // Subroutines live in the application map, frames in their parent's child map and the
        // frame index, declarations in their type's map and the registry, other nodes in their
        // owner's node map.
        if (type == NodeType::Subroutine) {
            moveKey(ModelAccess::subroutines(doc), from_, to_);
            notice.containerTree = true;
        } else if (type == NodeType::Frame) {
            const auto& frame = static_cast<const CFrameNode&>(node_);
            // The root frame has no parent, so only its index entry, if any, moves.
            if (frame.parentFrame)
                moveKey(ModelAccess::childFrames(*frame.parentFrame), from_, to_);
            auto& index = ModelAccess::frameIndex(doc);
            auto it = index.find(from_);
            if (it != index.end() && it->second == &frame) moveKey(index, from_, to_);
            notice.containerTree = true;
        } else if (isDeclarationType(type)) {
            switch (type) {
                case NodeType::File:
                    moveKey(ModelAccess::files(doc), from_, to_);
                    break;
                case NodeType::Register:
                    moveKey(ModelAccess::registers(doc), from_, to_);
                    break;
                case NodeType::Field:
                    moveKey(ModelAccess::fields(doc), from_, to_);
                    break;
                default:
                    moveKey(ModelAccess::templates(doc), from_, to_);
                    break;
            }
            doc.references().forgetDeclaration(type, from_);
            doc.references().enterDeclaration(type, to_);
            notice.declarations = true;
        } else if (CContainerNode* owner = node_.owner()) {
            moveKey(ModelAccess::nodes(*owner), from_, to_);
            notice.addContainer(owner);
        }
        // Swapping the keys makes the next toggle move the entry back, e.g. renaming Menu1 to
        // Menu2 moves Menu1's key to Menu2's, and undo moves it back.
        std::swap(from_, to_);
    }

  private:
    const CNodeBase& node_;
    std::u16string from_;
    std::u16string to_;
};

class CharsetAction : public EditAction {
  public:
    explicit CharsetAction(DisplayCharset charset) : charset_(std::move(charset)) {}
    void toggle(CDocContext& doc, ChangeNotice& notice) override {
        // The action holds a whole copy and swaps it with the document's, so each toggle exchanges
        // current and other value.
        std::swap(doc.charset(), charset_);
        notice.charset = true;
    }

  private:
    DisplayCharset charset_;
};

class SettingsAction : public EditAction {
  public:
    explicit SettingsAction(AppSettings settings) : settings_(std::move(settings)) {}
    void toggle(CDocContext& doc, ChangeNotice& notice) override {
        // The same swap, for the application settings.
        std::swap(doc.settings, settings_);
        notice.settings = true;
    }

  private:
    AppSettings settings_;
};

/// The key a node, container or declaration is filed under.
std::u16string fileKey(NodeType type, std::u16string_view name) {
    // Declarations are filed under their plain name and everything else under its node key,
    // matching the maps RefileAction moves between.
    if (isDeclarationType(type)) return std::u16string(name);
    return makeNodeKey(type, name);
}

}  // namespace

std::unique_ptr<CNodeBase> propertiesOf(const CNodeBase& node) {
    // Frames and subroutines get a fresh empty container with only their own properties assigned,
    // so no child frames or nodes are copied; other nodes are cloned whole.
    std::unique_ptr<CNodeBase> copy;
    if (node.type() == NodeType::Frame)
        copy = std::make_unique<CFrameNode>();
    else if (node.type() == NodeType::Subroutine)
        copy = std::make_unique<CSubroutineNode>();
    else
        return node.clone();
    copy->assignFrom(node);
    return copy;
}

void EditStep::apply(std::unique_ptr<EditAction> action) {
    // The change takes effect at once. A property action records its node once; any other action
    // marks the step as more than properties, which stops absorb from dropping repeats.
    action->toggle(doc_, notice_);
    if (const CNodeBase* node = action->propertiesNode()) {
        if (std::find(propertyNodes_.begin(), propertyNodes_.end(), node) == propertyNodes_.end())
            propertyNodes_.push_back(node);
    } else {
        onlyProperties_ = false;
    }
    actions_.push_back(std::move(action));
}

void EditStep::absorb(EditStep&& later) {
    for (auto& action : later.actions_) {
        const CNodeBase* node = action->propertiesNode();
        // Dropping is sound because PropertiesAction captures the node's state when toggled: a
        // drag from x=0 via 5 to 9 keeps only the first action, whose undo restores 0 and whose
        // redo assigns 9.
        const bool repeated =
            node && onlyProperties_ &&
            std::find(propertyNodes_.begin(), propertyNodes_.end(), node) != propertyNodes_.end();
        if (repeated) continue;
        if (node)
            propertyNodes_.push_back(node);
        else
            onlyProperties_ = false;
        actions_.push_back(std::move(action));
    }
    // The later notice is merged in: removedContainers is deduplicated here, and flags are ORed so
    // any set by either step stays set.
    const ChangeNotice& n = later.notice_;
    for (const CContainerNode* c : n.containers) notice_.addContainer(c);
    for (const CNodeBase* node : n.nodes) notice_.addNode(node);
    for (const CContainerNode* c : n.restructured) notice_.addRestructured(c);
    for (const CContainerNode* c : n.removedContainers) {
        if (std::find(notice_.removedContainers.begin(), notice_.removedContainers.end(), c) ==
            notice_.removedContainers.end())
            notice_.removedContainers.push_back(c);
    }
    notice_.containerTree |= n.containerTree;
    notice_.declarations |= n.declarations;
    notice_.settings |= n.settings;
    notice_.charset |= n.charset;
    // The moved-from actions are cleared so `later` keeps no null entries.
    later.actions_.clear();
}

void EditStep::setProperties(CNodeBase& node, std::unique_ptr<CNodeBase> state) {
    apply(std::make_unique<PropertiesAction>(node, std::move(state)));
}

void EditStep::insertNode(CContainerNode& container, std::unique_ptr<CNodeBase> node) {
    // removeNode recomputes this key from the node's name, so a node must be removed under the
    // name it was filed with.
    std::u16string key = makeNodeKey(node->type(), node->name());
    apply(std::make_unique<NodeSlotAction>(container, std::move(key), std::move(node)));
}

void EditStep::removeNode(CContainerNode& container, const CNodeBase& node) {
    apply(std::make_unique<NodeSlotAction>(container, makeNodeKey(node.type(), node.name()),
                                           nullptr));
}

void EditStep::insertChildFrame(CFrameNode& parent, std::unique_ptr<CFrameNode> frame) {
    std::u16string key = makeNodeKey(NodeType::Frame, frame->name());
    apply(std::make_unique<FrameSlotAction>(parent, std::move(key), std::move(frame)));
}

void EditStep::removeChildFrame(CFrameNode& parent, const CFrameNode& frame) {
    apply(std::make_unique<FrameSlotAction>(parent, makeNodeKey(NodeType::Frame, frame.name()),
                                            nullptr));
}

void EditStep::insertSubroutine(std::unique_ptr<CSubroutineNode> sub) {
    std::u16string key = makeNodeKey(NodeType::Subroutine, sub->name());
    apply(std::make_unique<SubroutineSlotAction>(std::move(key), std::move(sub)));
}

void EditStep::removeSubroutine(const CSubroutineNode& sub) {
    apply(std::make_unique<SubroutineSlotAction>(makeNodeKey(NodeType::Subroutine, sub.name()),
                                                 nullptr));
}

void EditStep::insertDeclaration(std::unique_ptr<CNodeBase> declaration) {
    // Declarations are keyed by plain name, as in the document's maps.
    const NodeType type = declaration->type();
    std::u16string key = declaration->name();
    apply(std::make_unique<DeclarationSlotAction>(type, std::move(key), std::move(declaration)));
}

void EditStep::removeDeclaration(const CNodeBase& declaration) {
    apply(std::make_unique<DeclarationSlotAction>(declaration.type(), declaration.name(), nullptr));
}

void EditStep::refile(const CNodeBase& node, std::u16string_view oldName) {
    // Called after the rename: `oldName` gives the key the node is filed under now, its current
    // name the key it moves to.
    apply(std::make_unique<RefileAction>(node, fileKey(node.type(), oldName),
                                         fileKey(node.type(), node.name())));
}

void EditStep::setCharset(const DisplayCharset& charset) {
    apply(std::make_unique<CharsetAction>(charset));
}

void EditStep::setSettings(const AppSettings& settings) {
    apply(std::make_unique<SettingsAction>(settings));
}

void EditStep::undo(ChangeNotice& notice) {
    // Reverse order lets each action find the state it left, e.g. a node inserted then given new
    // properties gets its old properties back before it is taken out.
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) (*it)->toggle(doc_, notice);
}

void EditStep::redo(ChangeNotice& notice) {
    // Forward order replays the changes as made, reporting into the caller's notice rather than
    // the recorded one.
    for (auto& action : actions_) action->toggle(doc_, notice);
}

}  // namespace tarvo
