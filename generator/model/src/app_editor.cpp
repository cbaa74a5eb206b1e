// AppEditor: the editing operations, each checked first and then made as one
// undoable step of reversible model changes.
#include "tarvo/model/app_editor.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "edit_step.h"
#include "model_access.h"
#include "owned_object.h"
#include "tarvo/model/container_of.h"
#include "tarvo/model/model.h"
#include "tarvo/model/model_texts.h"

namespace tarvo {
namespace {

/// Whether a frame's child frames link (through exit records) to a node of
/// `name` with a type other than `type`, or to (type, name) itself.
bool childFramesLinkTo(const CContainerNode& c, std::u16string_view name, bool sameType,
                       NodeType type) {
    // Only the direct child frames of c are searched, not their own children. The first matching
    // exit record ends the search, so one conflicting record is enough for a true result.
    for (const auto& [key, child] : c.childFrames()) {
        for (const auto& [recordKey, record] : child->exitRecords) {
            if (record.link.targetName != name) continue;
            if (sameType == (record.link.targetType == type)) return true;
        }
    }
    return false;
}

// makeUniqueName asks the predicate whether each candidate is taken. Frame names are checked
// against the whole document through frameNameTaken, not against one container, so a frame cannot
// share a name with any other frame.
std::u16string uniqueFrameName(const CDocContext& doc, std::u16string_view wanted) {
    return makeUniqueName(wanted,
                          [&](std::u16string_view name) { return doc.frameNameTaken(name); });
}

// Copy and Verify: while the error link is empty, a link drawn as Next also
// becomes the error link (with a copy of its bend points), so both ways lead
// there until the user redraws one.
void fillErrorFromNext(CNodeBase& node) {
    // Any node other than Copy or Verify returns untouched. The early return is what makes the
    // cast to CNextErrorNode on the next line hold.
    if (node.type() != NodeType::Copy && node.type() != NodeType::Verify) return;
    auto& twoWays = static_cast<CNextErrorNode&>(node);
    // An error link that already has a target is never overwritten, and an empty Next has nothing
    // to copy. So a link the user drew on its own survives later retargets of Next.
    if (!twoWays.error.isEmpty() || twoWays.next.isEmpty()) return;
    twoWays.error.setTarget(twoWays.next.targetType, twoWays.next.targetName);
    twoWays.error.bendPoints = twoWays.next.bendPoints;
}

}  // namespace

// ---- notices ---------------------------------------------------------------------

bool ChangeNotice::empty() const {
    // A notice counts as empty when it holds no containers, nodes, removed or restructured
    // containers, and none of the tree, declaration, settings or charset flags is set. notify
    // sends nothing for an empty notice.
    return containers.empty() && nodes.empty() && removedContainers.empty() &&
           restructured.empty() && !containerTree && !declarations && !settings && !charset;
}

// Null pointers are ignored and a container already listed is not added again. addRestructured and
// addNode follow the same rule, so each list holds each object at most once per notice.
void ChangeNotice::addContainer(const CContainerNode* container) {
    if (container && std::find(containers.begin(), containers.end(), container) == containers.end())
        containers.push_back(container);
}

void ChangeNotice::addRestructured(const CContainerNode* container) {
    if (container &&
        std::find(restructured.begin(), restructured.end(), container) == restructured.end())
        restructured.push_back(container);
}

void ChangeNotice::addNode(const CNodeBase* node) {
    if (node && std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
}

// ---- the editor --------------------------------------------------------------------

AppEditor::AppEditor(CDocContext& doc) : doc_(doc) {}
AppEditor::~AppEditor() = default;

void AppEditor::addObserver(EditObserver* observer) {
    // Observers are not owned. The same observer added twice is called twice, and removeObserver
    // erases every entry of it.
    observers_.push_back(observer);
}

void AppEditor::removeObserver(EditObserver* observer) {
    std::erase(observers_, observer);
}

void AppEditor::notify(const ChangeNotice& notice) {
    if (notice.empty()) return;
    // The loop walks a copy of the list. An observer that adds or removes observers while it
    // handles the notice therefore does not disturb the iteration.
    for (EditObserver* observer : std::vector<EditObserver*>(observers_))
        observer->applicationChanged(notice);
}

void AppEditor::commit(std::unique_ptr<EditStep> step) {
    // A step that changed nothing leaves no history entry and sends no notice.
    if (step->empty()) return;
    // While a group is open, the step's changes are absorbed into the group's step. History and
    // observers hear of them only when the outermost endGroup commits the whole group.
    if (group_) {
        group_->absorb(std::move(*step));
        return;
    }
    // The steps undone are gone, and with them a save point among them.
    steps_.resize(applied());
    undone_ = 0;
    // For example, with 5 steps of which 2 are undone, applied() is 3 and the history shrinks to
    // 3. A save point of 4 pointed into the dropped steps, so it becomes unreachable and the
    // document reads as modified until the next markSaved.
    if (savePoint_ != kUnreachable && savePoint_ > steps_.size()) savePoint_ = kUnreachable;
    // The notice is taken before the step is moved into the history.
    const ChangeNotice notice = step->notice();
    steps_.push_back(std::move(step));
    notify(notice);
}

void AppEditor::beginGroup() {
    // groupDepth_ counts nesting. Only the outermost beginGroup creates the group step; inner
    // calls only raise the count.
    if (groupDepth_++ == 0) group_ = std::make_unique<EditStep>(doc_);
}

void AppEditor::endGroup() {
    // An endGroup with no open group does nothing, and an inner endGroup only lowers the depth.
    // std::exchange clears group_ before commit runs, so commit records the group as one history
    // step instead of absorbing it into itself.
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    commit(std::exchange(group_, nullptr));
}

bool AppEditor::undo() {
    while (inGroup()) endGroup();
    // Open groups are closed first, so their changes become a step of their own, and that step is
    // the one this call undoes.
    if (!canUndo()) return false;
    ChangeNotice notice;
    // The last applied step is undone, and undone_ then counts one more step at the end of the
    // history that redo can replay.
    steps_[applied() - 1]->undo(notice);
    ++undone_;
    notify(notice);
    return true;
}

bool AppEditor::redo() {
    while (inGroup()) endGroup();
    if (!canRedo()) return false;
    ChangeNotice notice;
    // Redo replays the first undone step, the one right after the applied ones.
    steps_[applied()]->redo(notice);
    --undone_;
    notify(notice);
    return true;
}

void AppEditor::clearHistory() {
    steps_.clear();
    undone_ = 0;
    // With an empty history the save point is 0, so the freshly loaded or saved state counts as
    // unmodified.
    savePoint_ = 0;
}

void AppEditor::markSaved() {
    // Changes of an open group are made already: they are saved with the rest.
    while (inGroup()) endGroup();
    // The save point is the number of applied steps.
    savePoint_ = applied();
}

bool AppEditor::isModified() const {
    // For example, saved at 3 applied steps, one undo gives 2 ≠ 3 and the document is modified; a
    // redo returns to 3 and it is not. An open group with changes also counts, because those
    // changes are already made.
    return applied() != savePoint_ || (group_ && !group_->empty());
}

void AppEditor::settleDrawnLink(const CNodeBase& nodeIn, LinkIndex index,
                                const std::vector<PointD>& loop) {
    // The node is changed in place, with no step, no history entry and no notice.
    CNodeBase* owned = ownedObject(doc_, nodeIn);
    if (!owned) return;
    CNodeBase& node = *owned;
    const std::vector<NodeLink*> links = node.links();
    if (index >= links.size()) return;
    NodeLink& link = *links[index];
    // The loop points are used only for a link that leads back to the node itself and has no bend
    // points yet; bend points it already has are kept.
    const bool self = link.names(node.type(), node.name());
    if (self && link.bendPoints.empty()) link.bendPoints = loop;
    node.settleLink(index);
}

bool AppEditor::countsCharacters() const {
    return countsDisplayCharacters(doc_.settings.promptLanguage);
}

CContainerNode* containerOf(const CNodeBase& node) {
    // A frame's container is its parent frame, which is null for the top frame. Subroutines and
    // declarations belong to no container.
    if (node.type() == NodeType::Frame) return static_cast<const CFrameNode&>(node).parentFrame;
    if (node.type() == NodeType::Subroutine || isDeclarationType(node.type())) return nullptr;
    return node.owner();
}

CContainerNode* AppEditor::containerOf(const CNodeBase& node) const {
    return tarvo::containerOf(node);
}

// ---- adding ------------------------------------------------------------------------

EditResult AppEditor::addNode(const CContainerNode& containerIn, std::unique_ptr<CNodeBase> node,
                              const CNodeBase** added) {
    // The checks run in order: a missing node, a container not in the document, an invalid name, a
    // frame or subroutine placed in a subroutine, and finally the allowed types. An Exit is
    // accepted only outside subroutines.
    if (!node) return EditResult::refused(msg::kNodeNotAllowedHere);
    CContainerNode* held = ownedObject(doc_, containerIn);
    if (!held) return EditResult::refused(msg::kNodeNotFound);
    CContainerNode& container = *held;
    const NodeType type = node->type();
    const bool inSubroutine = container.type() == NodeType::Subroutine;
    if (!isValidName(node->name())) return EditResult::refused(msg::kInvalidName, EditField::Name);
    if (type == NodeType::Frame && inSubroutine)
        return EditResult::refused(msg::kFrameInSubroutine);
    if (type == NodeType::Subroutine && inSubroutine)
        return EditResult::refused(msg::kSubroutineInSubroutine);
    if (!isOperationType(type) && type != NodeType::Frame && type != NodeType::Subroutine &&
        !(type == NodeType::Exit && !inSubroutine))
        return EditResult::refused(msg::kNodeNotAllowedHere);

    auto step = std::make_unique<EditStep>(doc_);
    EditResult result;
    // The raw pointer is kept before ownership is released or moved into the step, so *added can
    // still report the node afterwards.
    CNodeBase* filed = node.get();
    if (type == NodeType::Frame) {
        auto frame = std::unique_ptr<CFrameNode>(static_cast<CFrameNode*>(node.release()));
        // lastAddedName is set from the name after it has been made unique. syncEmbeddedNames runs
        // before insertion, so the embedded nodes carry the final name.
        frame->setName(uniqueFrameName(doc_, frame->name()));
        frame->lastAddedName = frame->name();
        frame->syncEmbeddedNames();
        step->insertChildFrame(static_cast<CFrameNode&>(container), std::move(frame));
    } else if (type == NodeType::Subroutine) {
        auto sub = std::unique_ptr<CSubroutineNode>(static_cast<CSubroutineNode*>(node.release()));
        sub->setName(makeUniqueName(sub->name(), [&](std::u16string_view name) {
            return doc_.findSubroutine(name) != nullptr;
        }));
        sub->lastAddedName = sub->name();
        sub->syncEmbeddedNames();
        // This cast is sound here because a subroutine inside a subroutine was refused above. The
        // new subroutine's name joins its owning frame's ownedSubroutines, and the step records
        // both the insertion and the frame's changed properties.
        auto& frame = static_cast<CFrameNode&>(container);
        sub->owningFrame = &frame;
        auto props = propertiesOf(frame);
        static_cast<CFrameNode&>(*props).ownedSubroutines.push_back(sub->name());
        step->insertSubroutine(std::move(sub));
        step->setProperties(frame, std::move(props));
    } else {
        // An operation or Exit node only needs a name unique among nodes of its own type in this
        // container. The same name may therefore appear under another type, or in another
        // container.
        node->takeName(makeUniqueName(node->name(), [&](std::u16string_view name) {
            return container.findInNodes(type, name) != nullptr;
        }));
        // The node is added even when its text does not fit the display character set; the result
        // then carries kCharsetFull. The counted charset is recorded in the step in either case.
        if (const DisplayText* text = node->displayText(); text && countsCharacters()) {
            DisplayCharset charset = doc_.charset();
            if (!text->countIn(charset))
                result = EditResult::madeWithMessage(msg::kCharsetFull, title::kError);
            step->setCharset(charset);
        }
        step->insertNode(container, std::move(node));
    }
    // *added is written before commit, and it points to the node now held by the model.
    if (added) *added = filed;
    commit(std::move(step));
    return result;
}

// ---- renaming ------------------------------------------------------------------------

namespace {

/// Checks a new name of `node` in `container` (none for subroutines).
EditResult checkRename(const CDocContext& doc, const CNodeBase& node,
                       const CContainerNode* container, std::u16string_view newName) {
    const NodeType type = node.type();
    // Keeping the name is no rename, also for a loaded name the rules refuse.
    if (newName == node.name()) return EditResult::done();
    // Each node type has its own maximum name length.
    if (!isValidName(newName) || newName.size() > maxNameLength(type))
        return EditResult::refused(msg::kInvalidName, EditField::Name);
    // Subroutines have no container. Their name only has to be unique among subroutines, and no
    // frame link checks apply.
    if (type == NodeType::Subroutine) {
        if (doc.findSubroutine(newName))
            return EditResult::refused(msg::kDuplicateName, EditField::Name);
        return EditResult::done();
    }
    // A frame name is checked across the whole document. Every other type is checked against the
    // nodes of its own type in its container only.
    if (type == NodeType::Frame) {
        // Frame names are unique in the whole application (the frame index).
        if (doc.frameNameTaken(newName))
            return EditResult::refused(msg::kDuplicateName, EditField::Name);
    } else if (container && container->findInNodes(type, newName)) {
        return EditResult::refused(msg::kDuplicateName, EditField::Name);
    }
    // Exit records of child frames name targets in this frame. A record that already names newName
    // under another type would make one name lead to two types. A record that names the node under
    // its current name refuses the rename, because that record would lose its target.
    if (container && container->type() == NodeType::Frame) {
        if (childFramesLinkTo(*container, newName, false, type))
            return EditResult::refused(msg::kFrameLinksSameName, EditField::Name);
        if (childFramesLinkTo(*container, node.name(), true, type))
            return EditResult::refused(msg::kFrameReferenceRename, EditField::Name);
    }
    return EditResult::done();
}

}  // namespace

// Only nodes with a link naming (type, name) get new properties, so unrelated nodes add nothing to
// the step. The scope is this container's Entry, its non-Exit nodes, each child frame itself, and
// the Exit nodes inside each child frame.
void AppEditor::clearLinksNaming(EditStep& step, CContainerNode& container, NodeType type,
                                 std::u16string_view name) {
    auto forget = [&](CNodeBase& node) {
        bool named = false;
        for (const NodeLink* link : std::as_const(node).links()) named |= link->names(type, name);
        if (!named) return;
        auto props = propertiesOf(node);
        props->forgetReferences(type, name);
        step.setProperties(node, std::move(props));
    };
    forget(container.entry());
    // An Exit's link names a node of the parent frame, never one of its own.
    for (auto& [key, node] : ModelAccess::nodes(container))
        if (node->type() != NodeType::Exit) forget(*node);
    // Child frames lead back into this container through their exits.
    for (auto& [key, child] : ModelAccess::childFrames(container)) {
        forget(*child);
        for (auto& [nodeKey, node] : ModelAccess::nodes(*child)) {
            if (node->type() == NodeType::Exit) forget(*node);
        }
    }
}

EditResult AppEditor::renameIn(EditStep& step, CNodeBase& node, std::u16string_view newName) {
    CContainerNode* container = containerOf(node);
    // A refused check, or a new name equal to the old one, returns here before anything is written
    // to the step.
    EditResult check = checkRename(doc_, node, container, newName);
    if (!check.ok() || newName == node.name()) return check;
    const NodeType type = node.type();
    const std::u16string oldName = node.name();
    const std::u16string name(newName);

    // A holder's references are renamed only when one of its links names (linkType, oldName).
    // Holders without such a link are left out of the step.
    auto renameLinks = [&](CNodeBase& holder, NodeType linkType) {
        bool named = false;
        for (const NodeLink* link : std::as_const(holder).links())
            named |= link->names(linkType, oldName);
        if (!named) return;
        auto props = propertiesOf(holder);
        props->renameReferences(oldName, name, linkType);
        step.setProperties(holder, std::move(props));
    };

    auto props = propertiesOf(node);
    // Containers use setName and then syncEmbeddedNames, so their Entry and Return nodes follow
    // the new name. Other nodes use takeName.
    if (isContainerType(type)) {
        props->setName(name);
        static_cast<CContainerNode&>(*props).syncEmbeddedNames();
    } else {
        props->takeName(name);
    }
    if (type == NodeType::Subroutine) {
        // Links to the Return node carry the subroutine's name.
        auto& sub = static_cast<CSubroutineNode&>(node);
        // For a subroutine, the properties are set, the node is refiled under its new name, and
        // every link to its Return node is renamed. The owning frame's list and the links of each
        // calling node are updated in the same step. The early return skips the sibling scan,
        // since a subroutine has no container.
        static_cast<CSubroutineNode&>(*props).lastAddedName = name;
        step.setProperties(node, std::move(props));
        step.refile(node, oldName);
        for (auto& [key, inner] : ModelAccess::nodes(sub)) renameLinks(*inner, NodeType::Return);
        renameLinks(sub.entry(), NodeType::Return);
        if (CFrameNode* owner = sub.owningFrame) {
            auto ownerProps = propertiesOf(*owner);
            auto& owned = static_cast<CFrameNode&>(*ownerProps).ownedSubroutines;
            if (std::find(owned.begin(), owned.end(), oldName) != owned.end()) {
                std::replace(owned.begin(), owned.end(), oldName, name);
                step.setProperties(*owner, std::move(ownerProps));
            }
        }
        // Callers are found by the old name, and each is looked up in the document again before
        // its links change; a caller the document no longer holds is skipped.
        for (const CCallNode* call : doc_.callersOf(oldName))
            if (CCallNode* caller = ownedObject(doc_, *call))
                renameLinks(*caller, NodeType::Subroutine);
        return EditResult::done();
    }
    // Only an Exit inside a frame has an exit record to move. An Exit inside a subroutine skips
    // this step.
    if (type == NodeType::Exit && container && container->type() == NodeType::Frame) {
        // The exit's record in its frame is filed under the exit's name.
        auto& frame = static_cast<CFrameNode&>(*container);
        const auto& exit = static_cast<const CExitNode&>(node);
        auto frameProps = propertiesOf(frame);
        auto& records = static_cast<CFrameNode&>(*frameProps).exitRecords;
        // Found by the exit's name: the key's type may be that of a target
        // the link no longer names.
        const auto old = std::find_if(records.begin(), records.end(), [&](const auto& entry) {
            return entry.second.exitName == oldName;
        });
        if (old != records.end()) {
            // Extracting the map node lets its key change without copying the record. For example,
            // exit "Done" targeting type T moves from key (T, "Done") to (T, "Finish"), with
            // exitName updated to match.
            auto found = records.extract(old);
            found.mapped().exitName = name;
            found.key() = makeNodeKey(exit.target.targetType, name);
            records.insert(std::move(found));
            step.setProperties(frame, std::move(frameProps));
        }
    }
    step.setProperties(node, std::move(props));
    // Every node is refiled under its new name except a frame without a parent frame.
    if (!(type == NodeType::Frame && !container)) step.refile(node, oldName);
    // Links from the container's Entry and from its other nodes that name the old (type, name) are
    // renamed. The node's own links are not: its new properties were built above.
    if (container) {
        renameLinks(container->entry(), type);
        for (auto& [key, sibling] : ModelAccess::nodes(*container)) {
            // Exits lead to the parent frame: a node of the same name there
            // is not this one.
            if (sibling.get() != &node && sibling->type() != NodeType::Exit)
                renameLinks(*sibling, type);
        }
    }
    return EditResult::done();
}

EditResult AppEditor::renameNode(const CNodeBase& nodeIn, std::u16string_view newName) {
    CNodeBase* node = ownedObject(doc_, nodeIn);
    if (!node) return EditResult::refused(msg::kNodeNotFound);
    // The Start and Return nodes carry their container's name.
    if (node->type() == NodeType::Entry || node->type() == NodeType::Return) node = node->owner();
    // A Start or Return node with no owner, and any declaration, is refused. A rename that keeps
    // the name leaves an empty step, which commit drops.
    if (!node || isDeclarationType(node->type()))
        return EditResult::refused(msg::kNodeNotAllowedHere);
    auto step = std::make_unique<EditStep>(doc_);
    EditResult result = renameIn(*step, *node, newName);
    if (result.ok()) commit(std::move(step));
    return result;
}

// ---- properties ------------------------------------------------------------------------

EditResult AppEditor::setNameAndDescription(const CNodeBase& nodeIn, std::u16string_view name,
                                            std::u16string_view description) {
    // The description length is checked before the node is looked up. The rename and the new
    // description share one step, so one undo reverts both.
    if (description.size() > kMaxDescriptionLength)
        return EditResult::refused(msg::kDescriptionTooLong, EditField::Description);
    CNodeBase* node = ownedObject(doc_, nodeIn);
    if (!node) return EditResult::refused(msg::kNodeNotFound);
    if (node->type() == NodeType::Entry || node->type() == NodeType::Return) node = node->owner();
    if (!node || isDeclarationType(node->type()))
        return EditResult::refused(msg::kNodeNotAllowedHere);
    auto step = std::make_unique<EditStep>(doc_);
    EditResult result = renameIn(*step, *node, name);
    if (!result.ok()) return result;
    if (node->description() != description) {
        auto props = propertiesOf(*node);
        props->setDescription(description);
        step->setProperties(*node, std::move(props));
    }
    // When neither the name nor the description changed, no history entry is made.
    if (step->empty()) return EditResult::unchanged();
    commit(std::move(step));
    return EditResult::done();
}

EditResult AppEditor::setDescription(const CNodeBase& node, std::u16string_view text) {
    CNodeBase* held = ownedObject(doc_, node);
    if (!held) return EditResult::refused(msg::kNodeNotFound);
    if (text.size() > kMaxDescriptionLength)
        return EditResult::refused(msg::kDescriptionTooLong, EditField::Description);
    // An equal description gives unchanged, and no step is built.
    if (node.description() == text) return EditResult::unchanged();
    auto step = std::make_unique<EditStep>(doc_);
    auto props = propertiesOf(node);
    props->setDescription(text);
    step->setProperties(*held, std::move(props));
    commit(std::move(step));
    return EditResult::done();
}

EditResult AppEditor::moveNode(const CNodeBase& node, PointD centre) {
    CNodeBase* held = ownedObject(doc_, node);
    if (!held) return EditResult::refused(msg::kNodeNotFound);
    // Moving a node to where it already is makes no step.
    if (node.position == centre) return EditResult::unchanged();
    auto step = std::make_unique<EditStep>(doc_);
    auto props = propertiesOf(node);
    props->position = centre;
    step->setProperties(*held, std::move(props));
    commit(std::move(step));
    return EditResult::done();
}

EditResult AppEditor::moveNodes(const std::vector<NodePlacement>& nodes,
                                const std::vector<BendPlacement>& bends) {
    EditGroup group(*this);
    bool changed = false;
    // The result is done if any single move or bend edit changed something, and unchanged
    // otherwise. Refused edits do not stop the loop.
    auto note = [&changed](const EditResult& result) { changed |= result.ok() && result.changed; };
    for (const NodePlacement& placed : nodes)
        if (placed.node) note(moveNode(*placed.node, placed.centre));
    for (const BendPlacement& bent : bends) {
        // A bend with no node, or with a link index past the node's links, is skipped.
        if (!bent.node || bent.link >= bent.node->links().size()) continue;
        // The current link is copied and only its bend points replaced, so setLink sees the same
        // target and does not count it as a retarget.
        NodeLink link = *bent.node->links()[bent.link];
        link.bendPoints = bent.bendPoints;
        note(setLink(*bent.node, bent.link, link));
    }
    return changed ? EditResult::done() : EditResult::unchanged();
}

EditResult AppEditor::setLink(const CNodeBase& node, LinkIndex index, const NodeLink& value) {
    CNodeBase* held = ownedObject(doc_, node);
    if (!held) return EditResult::refused(msg::kNodeNotFound);
    if (index >= node.links().size())
        return EditResult::refused(msg::kNodeNotFound, EditField::Link);
    // Only a Call node may link to a Subroutine or an Entry. An empty link passes whatever its
    // type fields hold.
    if (!value.isEmpty() &&
        (value.targetType == NodeType::Subroutine || value.targetType == NodeType::Entry) &&
        node.type() != NodeType::Call)
        return EditResult::refused(msg::kLinkTargetRefused, EditField::Link);
    if (*node.links()[index] == value) return EditResult::unchanged();
    const NodeLink& before = *node.links()[index];
    // A change of bend points alone is no retarget.
    const bool retargets =
        before.targetType != value.targetType || before.targetName != value.targetName;
    auto step = std::make_unique<EditStep>(doc_);
    // An exit's record and its Exit node change together.
    CContainerNode* holder = containerOf(*held);
    // An Exit inside a frame keeps its link in the frame's exit record. setExitLink changes the
    // record and the Exit node together.
    if (node.type() == NodeType::Exit && holder && holder->type() == NodeType::Frame) {
        setExitLink(*step, static_cast<CFrameNode&>(*holder), node.name(), value);
        commit(std::move(step));
        return EditResult::done();
    }
    // On a frame, the link index counts exit records in the map's key order; for example, index 1
    // is the record with the second-smallest key. A frame link that keeps its target falls through
    // to the general path below.
    if (node.type() == NodeType::Frame && retargets) {
        auto& frame = static_cast<CFrameNode&>(*held);
        auto record = frame.exitRecords.begin();
        std::advance(record, static_cast<std::ptrdiff_t>(index));
        setExitLink(*step, frame, record->second.exitName, value);
        commit(std::move(step));
        return EditResult::done();
    }
    auto props = propertiesOf(node);
    *props->links()[index] = value;
    // Copy and Verify get the error link filled only on a retarget. Moving Next's bend points
    // alone therefore does not copy them into the error link again.
    props->settleLink(index);
    if (retargets) fillErrorFromNext(*props);
    step->setProperties(*held, std::move(props));
    commit(std::move(step));
    return EditResult::done();
}

EditResult AppEditor::addLink(const CNodeBase& nodeIn, NodeType targetType,
                              std::u16string_view targetName, const std::vector<PointD>& bendPoints,
                              LinkIndex* filled) {
    // Unlike setLink, this refuses Subroutine and Entry targets for every node type, Call
    // included.
    if (targetType == NodeType::Subroutine || targetType == NodeType::Entry)
        return EditResult::refused(msg::kLinkTargetRefused, EditField::Link);
    CNodeBase* held = ownedObject(doc_, nodeIn);
    if (!held) return EditResult::refused(msg::kNodeNotFound);
    CNodeBase& node = *held;
    auto step = std::make_unique<EditStep>(doc_);
    // A new link from a frame becomes an exit record plus an Exit node inside the frame. The top
    // frame has no parent to lead into, so it has no free link.
    if (node.type() == NodeType::Frame) {
        auto& frame = static_cast<CFrameNode&>(node);
        CContainerNode* parent = frame.parentFrame;
        if (!parent) return EditResult::refused(msg::kNoFreeLink, EditField::Link);
        for (const auto& [key, record] : frame.exitRecords) {
            if (record.link.targetName != targetName) continue;
            // The same target again is dropped without a word.
            if (record.link.targetType == targetType) {
                // A record with the same name and type means the link exists already. The call
                // reports not applied, with no refusal message. The same name under another type
                // is refused.
                EditResult same;
                same.applied = false;
                return same;
            }
            return EditResult::refused(msg::kFrameLinksSameName, EditField::Link);
        }
        // The record is filed under the key made from the target's type and name.
        const std::u16string key = makeNodeKey(targetType, targetName);
        auto props = propertiesOf(frame);
        ExitRecord record{std::u16string(targetName), {}};
        record.link.setTarget(targetType, std::u16string(targetName));
        record.link.bendPoints = bendPoints;
        static_cast<CFrameNode&>(*props).exitRecords[key] = record;
        step->setProperties(frame, std::move(props));
        // An Exit node is created only when none of that name exists in the frame. It starts at
        // the position of the target it names in the parent frame, if that target is found.
        if (!frame.findInNodes(NodeType::Exit, targetName)) {
            auto exit = std::make_unique<CExitNode>(std::u16string(targetName));
            exit->target.setTarget(targetType, std::u16string(targetName));
            if (const CNodeBase* target = doc_.findNode(*parent, targetName, targetType))
                exit->position = target->position;
            step->insertNode(frame, std::move(exit));
        }
        if (filled) {
            auto records = frame.exitRecords;
            *filled = static_cast<LinkIndex>(std::distance(records.begin(), records.find(key)));
        }
        commit(std::move(step));
        return EditResult::done();
    }
    auto props = propertiesOf(node);
    // fillNewLink chooses which of the node's link slots takes the target. A null result means no
    // slot is free.
    NodeLink* link = props->fillNewLink(targetType, targetName, bendPoints);
    if (!link) return EditResult::refused(msg::kNoFreeLink, EditField::Link);
    fillErrorFromNext(*props);
    // *filled receives the position of the filled link among the node's links.
    if (filled) {
        const std::vector<NodeLink*> all = props->links();
        *filled = static_cast<LinkIndex>(std::find(all.begin(), all.end(), link) - all.begin());
    }
    step->setProperties(node, std::move(props));
    commit(std::move(step));
    return EditResult::done();
}

EditResult AppEditor::clearLink(const CNodeBase& nodeIn, LinkIndex index) {
    CNodeBase* held = ownedObject(doc_, nodeIn);
    if (!held) return EditResult::refused(msg::kNodeNotFound);
    CNodeBase& node = *held;
    // An index past the node's links is refused before anything is changed.
    if (index >= std::as_const(node).links().size())
        return EditResult::refused(msg::kNodeNotFound, EditField::Link);
    auto step = std::make_unique<EditStep>(doc_);
    // On a frame, the index picks the exit record in key order. The record is erased, and the Exit
    // node of that name is removed without releasing characters.
    if (node.type() == NodeType::Frame) {
        auto& frame = static_cast<CFrameNode&>(node);
        auto record = frame.exitRecords.begin();
        std::advance(record, static_cast<std::ptrdiff_t>(index));
        const std::u16string exitName = record->second.exitName;
        auto props = propertiesOf(frame);
        static_cast<CFrameNode&>(*props).exitRecords.erase(record->first);
        step->setProperties(frame, std::move(props));
        if (CNodeBase* exit = frame.findInNodes(NodeType::Exit, exitName))
            removeNode(*step, frame, *exit, false);
    } else if (CContainerNode* holder = containerOf(node);
               node.type() == NodeType::Exit && holder && holder->type() == NodeType::Frame) {
        // An Exit inside a frame keeps its record, but the record now holds an empty link.
        setExitLink(*step, static_cast<CFrameNode&>(*holder), node.name(), NodeLink());
    } else {
        auto props = propertiesOf(node);
        props->clearLink(index);
        step->setProperties(node, std::move(props));
    }
    commit(std::move(step));
    return EditResult::done();
}

void AppEditor::setExitLink(EditStep& step, CFrameNode& frame, std::u16string_view exitName,
                            const NodeLink& value) {
    // Any record of this exit is erased whatever type its key names. The record is then filed
    // again under the key of the new target type, so for example exit "Done" moves from key (A,
    // "Done") to (B, "Done").
    auto frameProps = propertiesOf(frame);
    auto& records = static_cast<CFrameNode&>(*frameProps).exitRecords;
    std::erase_if(records, [&](const auto& entry) { return entry.second.exitName == exitName; });
    // A link that leads nowhere keeps no bend points.
    records[makeNodeKey(value.targetType, exitName)] =
        ExitRecord{std::u16string(exitName), value.isEmpty() ? NodeLink() : value};
    step.setProperties(frame, std::move(frameProps));
    // When the frame has no Exit node of that name, only the record changes.
    if (CNodeBase* exit = frame.findInNodes(NodeType::Exit, exitName)) {
        auto exitProps = propertiesOf(*exit);
        // The bend points are the record's; the Exit node names the target only.
        NodeLink& target = static_cast<CExitNode&>(*exitProps).target;
        target = value;
        // The Exit node keeps the target without bend points; the bend points live in the record
        // only.
        target.bendPoints.clear();
        step.setProperties(*exit, std::move(exitProps));
    }
}

EditResult AppEditor::setNodeContents(const CNodeBase& nodeIn, const CNodeBase& contents) {
    CNodeBase* held = ownedObject(doc_, nodeIn);
    if (!held) return EditResult::refused(msg::kNodeNotFound);
    CNodeBase& node = *held;
    // Contents must be of the node's own type. Containers and declarations are refused here; they
    // have their own editing calls.
    if (contents.type() != node.type() || isContainerType(node.type()) ||
        isDeclarationType(node.type()))
        return EditResult::refused(msg::kNodeNotAllowedHere);
    if (contents.description().size() > kMaxDescriptionLength)
        return EditResult::refused(msg::kDescriptionTooLong, EditField::Description);
    // The Start and Return nodes carry their container's name: no rename.
    const bool renames = node.type() != NodeType::Entry && node.type() != NodeType::Return;
    const std::u16string newName = renames ? contents.name() : node.name();
    // The edited state is a clone of contents. Naming it with the old name first and then taking
    // the new name follows the existing comment's rule for the copy's links to the node itself.
    auto state = contents.clone();
    // The edited copy's links to the node itself name it as it was named.
    state->setName(node.name());
    state->takeName(newName);
    // Contents are settled before they are compared, so a change that settles back to the current
    // properties counts as unchanged. No check is made in that case.
    state->settleContents();
    if (state->sameProperties(node)) return EditResult::unchanged();
    // checkContents runs on the contents as given, before any step is built.
    EditResult check = contents.checkContents(doc_.settings);
    if (!check.ok()) return check;
    auto step = std::make_unique<EditStep>(doc_);
    // The rename goes into the same step as the new contents. A refused rename returns before
    // commit, and the step is discarded.
    if (renames) {
        check = renameIn(*step, node, newName);
        if (!check.ok()) return check;
    }
    EditResult result;
    const DisplayText* oldText = node.displayText();
    const DisplayText* newText = state->displayText();
    // Characters are recounted only when both texts exist, the texts differ and the prompt
    // language counts characters. The old text is released first, so characters it alone used
    // become free for the new one.
    if (oldText && newText && !(*oldText == *newText) && countsCharacters()) {
        DisplayCharset charset = doc_.charset();
        oldText->releaseFrom(charset);
        if (!newText->countIn(charset))
            result = EditResult::madeWithMessage(msg::kCharsetFull, title::kError);
        step->setCharset(charset);
    }
    step->setProperties(node, std::move(state));
    commit(std::move(step));
    return result;
}

EditResult AppEditor::setDisplayRow(const CNodeBase& node, std::size_t row,
                                    std::u16string_view text) {
    CNodeBase* held = ownedObject(doc_, node);
    if (!held) return EditResult::refused(msg::kNodeNotFound);
    const DisplayText* current = node.displayText();
    // A node without display text, and a row at or past kMaxDisplayRows, is refused.
    if (!current || row >= kMaxDisplayRows)
        return EditResult::refused(msg::kNodeNotFound, EditField::Text);
    auto props = propertiesOf(node);
    DisplayText& edited = *props->displayText();
    DisplayCharset charset = doc_.charset();
    // A charset is passed only when characters are counted. setRow reports whether the row fitted.
    const bool fitted = edited.setRow(row, text, countsCharacters() ? &charset : nullptr);
    // Text equal to the current text makes no step, even when the row did not fit.
    if (edited == *current) return EditResult::unchanged();
    auto step = std::make_unique<EditStep>(doc_);
    // The charset is recorded only when setRow changed it.
    if (!(charset == doc_.charset())) step->setCharset(charset);
    step->setProperties(*held, std::move(props));
    commit(std::move(step));
    return fitted ? EditResult::done()
                  : EditResult::madeWithMessage(msg::kCharsetFull, title::kError);
}

// ---- deleting ---------------------------------------------------------------------------

std::u16string AppEditor::deletionWarning(const std::vector<const CNodeBase*>& nodes) const {
    std::u16string text;
    for (const CNodeBase* node : nodes) {
        // Only containers add text, from cascadeText. A list without containers gives an empty
        // warning.
        if (isContainerType(node->type()))
            text += cascadeText(doc_, static_cast<const CContainerNode&>(*node));
    }
    return text;
}

void AppEditor::removeNode(EditStep& step, CContainerNode& container, CNodeBase& node,
                           bool releaseCharacters) {
    const NodeType type = node.type();
    const std::u16string name = node.name();
    // Characters are released only when the caller asks and the prompt language counts them.
    // clearLink and deleteExitNode pass false.
    if (const DisplayText* text = node.displayText();
        text && releaseCharacters && countsCharacters()) {
        DisplayCharset charset = doc_.charset();
        text->releaseFrom(charset);
        step.setCharset(charset);
    }
    // An Exit inside a frame also loses its record, found by the key of its target's type and its
    // name. When no record has that key, the frame is left alone.
    if (type == NodeType::Exit && container.type() == NodeType::Frame) {
        auto& frame = static_cast<CFrameNode&>(container);
        const auto& exit = static_cast<const CExitNode&>(node);
        const std::u16string key = makeNodeKey(exit.target.targetType, name);
        if (frame.exitRecords.count(key) != 0) {
            auto props = propertiesOf(frame);
            static_cast<CFrameNode&>(*props).exitRecords.erase(key);
            step.setProperties(frame, std::move(props));
        }
    }
    step.removeNode(container, node);
    // Links left in the container, its child frames and their Exit nodes that name the removed
    // node are cleared in the same step.
    clearLinksNaming(step, container, type, name);
}

void AppEditor::removeSubroutine(EditStep& step, CSubroutineNode& sub) {
    const std::u16string name = sub.name();
    // Each calling node's subroutine is cleared. The new properties are recorded only for a caller
    // the document still holds; otherwise they are dropped.
    for (const CCallNode* call : doc_.callersOf(name)) {
        auto props = propertiesOf(*call);
        static_cast<CCallNode&>(*props).subroutine.clear();
        if (CCallNode* caller = ownedObject(doc_, *call))
            step.setProperties(*caller, std::move(props));
    }
    // The name leaves the owning frame's ownedSubroutines, which is changed only if it lists the
    // name.
    if (CFrameNode* owner = sub.owningFrame) {
        auto props = propertiesOf(*owner);
        auto& owned = static_cast<CFrameNode&>(*props).ownedSubroutines;
        if (std::find(owned.begin(), owned.end(), name) != owned.end()) {
            std::erase(owned, name);
            step.setProperties(*owner, std::move(props));
        }
    }
    step.removeSubroutine(sub);
}

void AppEditor::removeFrame(EditStep& step, CFrameNode& frame) {
    // The frame and all its descendant frames are collected recursively. Subroutines owned by any
    // frame of the tree are deleted fully, their callers included.
    std::vector<CFrameNode*> tree;
    std::function<void(CFrameNode&)> collect = [&](CFrameNode& f) {
        tree.push_back(&f);
        for (auto& [key, child] : ModelAccess::childFrames(f)) collect(*child);
    };
    collect(frame);
    // Subroutines created in a frame of the tree go with it.
    std::vector<CSubroutineNode*> owned;
    for (auto& [key, sub] : ModelAccess::subroutines(doc_)) {
        if (std::find(tree.begin(), tree.end(), sub->owningFrame) != tree.end())
            owned.push_back(sub.get());
    }
    for (CSubroutineNode* sub : owned) removeSubroutine(step, *sub);
    // The parent is dereferenced without a check. Both callers here reach this only for a frame
    // with a parent frame.
    CFrameNode& parent = *frame.parentFrame;
    const std::u16string name = frame.name();
    step.removeChildFrame(parent, frame);
    // Links in the parent that name the frame are cleared in the same step.
    clearLinksNaming(step, parent, NodeType::Frame, name);
}

EditResult AppEditor::deleteNodes(const std::vector<const CNodeBase*>& nodes,
                                  bool releaseCharacters) {
    // The whole selection goes into one step, so one undo restores every deleted node.
    auto step = std::make_unique<EditStep>(doc_);
    for (const CNodeBase* nodeIn : nodes) {
        CNodeBase* held = nodeIn ? ownedObject(doc_, *nodeIn) : nullptr;
        // A null pointer, or a node the document no longer holds, is skipped without a message.
        if (!held) continue;  // not (or no longer) part of the application
        CNodeBase& node = *held;
        switch (node.type()) {
            // Entry, Exit and Return nodes are never deleted by a selection. An Exit goes through
            // deleteExitNode instead.
            case NodeType::Entry:
            case NodeType::Exit:
            case NodeType::Return:
                break;
            case NodeType::Frame: {
                auto& frame = static_cast<CFrameNode&>(node);
                // A frame is removed only while its parent still files it under its name.
                if (frame.parentFrame && frame.parentFrame->findChildFrame(frame.name()) == &frame)
                    removeFrame(*step, frame);
                break;
            }
            case NodeType::Subroutine: {
                // On the canvas a subroutine figure only leaves its frame's list.
                auto& sub = static_cast<CSubroutineNode&>(node);
                // The subroutine and its callers stay; deleteContainer deletes a subroutine fully.
                if (CFrameNode* owner = sub.owningFrame) {
                    auto props = propertiesOf(*owner);
                    auto& owned = static_cast<CFrameNode&>(*props).ownedSubroutines;
                    if (std::find(owned.begin(), owned.end(), sub.name()) != owned.end()) {
                        std::erase(owned, sub.name());
                        step->setProperties(*owner, std::move(props));
                    }
                }
                break;
            }
            default:
                // Other nodes are removed only if their container's lookup by type and name gives
                // back this very node.
                if (CContainerNode* container = node.owner();
                    container && container->findInNodes(node.type(), node.name()) == &node)
                    removeNode(*step, *container, node, releaseCharacters);
                break;
        }
    }
    // The result is always done. A selection that changed nothing leaves an empty step, which
    // commit drops.
    commit(std::move(step));
    return EditResult::done();
}

EditResult AppEditor::deleteExitNode(const CNodeBase& exitNode) {
    CNodeBase* exit = ownedObject(doc_, exitNode);
    if (!exit || exit->type() != NodeType::Exit) return EditResult::refused(msg::kNodeNotFound);
    auto step = std::make_unique<EditStep>(doc_);
    // The Exit's owner is dereferenced without a check, and its characters are not released.
    removeNode(*step, *exit->owner(), *exit, false);
    commit(std::move(step));
    return EditResult::done();
}

EditResult AppEditor::deleteContainer(const CContainerNode& containerIn) {
    CContainerNode* held = ownedObject(doc_, containerIn);
    if (!held) return EditResult::refused(msg::kNodeNotFound);
    CContainerNode& container = *held;
    auto step = std::make_unique<EditStep>(doc_);
    // A subroutine is deleted with its callers cleared. A frame is deleted with its whole subtree,
    // except the top frame, which is refused.
    if (container.type() == NodeType::Subroutine) {
        removeSubroutine(*step, static_cast<CSubroutineNode&>(container));
    } else {
        auto& frame = static_cast<CFrameNode&>(container);
        if (!frame.parentFrame) return EditResult::refused(msg::kNodeNotAllowedHere);
        removeFrame(*step, frame);
    }
    commit(std::move(step));
    return EditResult::done();
}

// ---- declarations -------------------------------------------------------------------------

namespace {

EditResult checkDeclaration(const CDocContext& doc, const CNodeBase& contents,
                            const CNodeBase* existing) {
    const NodeType type = contents.type();
    // The checks run in order: type, name, contents, duplicate name, and, for templates, the field
    // names. The first failure is returned.
    if (!isDeclarationType(type)) return EditResult::refused(msg::kNodeNotAllowedHere);
    // A kept name is not judged again: a loaded name the rules refuse stays editable.
    const bool keepsName = existing && existing->name() == contents.name();
    // A name is judged only when it is new or changed.
    if (!keepsName &&
        (!isValidName(contents.name()) || contents.name().size() > kMaxDeclarationNameLength))
        return EditResult::refused(msg::kInvalidName, EditField::Name);
    if (EditResult check = contents.checkContents(doc.settings); !check.ok()) return check;
    // A declaration that keeps its own name finds itself, which is not a duplicate.
    const CNodeBase* named = doc.findDeclaration(type, contents.name());
    if (named && named != existing)
        return EditResult::refused(msg::kDuplicateName, EditField::Name);
    // Every field a template lists must exist as a Field declaration. The first missing field is
    // named in the refusal.
    if (type == NodeType::Template) {
        for (const std::u16string& field : static_cast<const CTemplateDecl&>(contents).fields) {
            if (!doc.findDeclaration(NodeType::Field, field))
                return EditResult::refused(msg::kTemplateFieldMissing, EditField::Fields,
                                           {narrowLatin1(field)});
        }
    }
    return EditResult::done();
}

}  // namespace

EditResult AppEditor::addDeclaration(std::unique_ptr<CNodeBase> declaration,
                                     const CNodeBase** added) {
    if (!declaration) return EditResult::refused(msg::kNodeNotAllowedHere);
    EditResult check = checkDeclaration(doc_, *declaration, nullptr);
    if (!check.ok()) return check;
    // A declaration added here never carries the default mark.
    if (bool* mark = declaration->defaultMark()) *mark = false;
    // *added points to the declaration the model now holds.
    if (added) *added = declaration.get();
    auto step = std::make_unique<EditStep>(doc_);
    step->insertDeclaration(std::move(declaration));
    commit(std::move(step));
    return EditResult::done();
}

EditResult AppEditor::editDeclaration(const CNodeBase& declIn, const CNodeBase& contents) {
    CNodeBase* held = ownedObject(doc_, declIn);
    if (!held) return EditResult::refused(msg::kNodeNotFound);
    CNodeBase& decl = *held;
    if (contents.type() != decl.type()) return EditResult::refused(msg::kNodeNotAllowedHere);
    auto state = contents.clone();
    // The clone takes the current default mark, so the mark survives the edit and plays no part in
    // the comparison below.
    if (bool* mark = state->defaultMark()) *mark = decl.isMarkedDefault();
    if (state->sameProperties(decl)) return EditResult::unchanged();
    // A default declaration accepts only edits that keepsDefaultData allows.
    if (decl.isMarkedDefault() && !decl.keepsDefaultData(contents))
        return EditResult::refused(msg::kDefaultDeclarationFixed, EditField::Name);
    EditResult check = checkDeclaration(doc_, contents, &decl);
    if (!check.ok()) return check;
    const NodeType type = decl.type();
    const std::u16string oldName = decl.name();
    const std::u16string newName = contents.name();
    auto step = std::make_unique<EditStep>(doc_);
    step->setProperties(decl, std::move(state));
    // A rename refiles the declaration under the new name and renames the references of every node
    // in every container.
    if (oldName != newName) {
        step->refile(decl, oldName);
        changeEveryNode(
            *step, [&](CNodeBase& node) { return node.renameReferences(oldName, newName, type); });
        if (type == NodeType::Field) {
            for (auto& [key, tmpl] : ModelAccess::templates(doc_)) {
                // A position of 0 means the template does not list the field.
                if (tmpl->positionOf(oldName) == 0) continue;
                auto props = propertiesOf(*tmpl);
                props->renameReferences(oldName, newName, type);
                step->setProperties(*tmpl, std::move(props));
            }
        }
    }
    commit(std::move(step));
    return EditResult::done();
}

// Every node in every container is offered to change through its properties. Only nodes for which
// change returns true are recorded in the step.
void AppEditor::changeEveryNode(EditStep& step, const std::function<bool(CNodeBase&)>& change) {
    doc_.forEachContainer([&](CContainerNode& container) {
        for (auto& [key, node] : container.nodes()) {
            auto props = propertiesOf(*node);
            if (change(*props)) step.setProperties(*node, std::move(props));
        }
    });
}

EditResult AppEditor::deleteDeclaration(const CNodeBase& decl) {
    // The declaration must be the very one the document files under its type and name.
    if (decl.isMarkedDefault()) return EditResult::refused(msg::kDefaultDeclarationFixed);
    if (doc_.findDeclaration(decl.type(), decl.name()) != &decl)
        return EditResult::refused(msg::kNodeNotFound);
    auto step = std::make_unique<EditStep>(doc_);
    // Deleting a Field first removes its name from each template that lists it.
    if (decl.type() == NodeType::Field) {
        // A template never keeps a field that no longer exists: the script
        // could not be read back.
        for (auto& [key, tmpl] : ModelAccess::templates(doc_)) {
            if (tmpl->positionOf(decl.name()) == 0) continue;
            auto props = propertiesOf(*tmpl);
            std::erase(static_cast<CTemplateDecl&>(*props).fields, decl.name());
            step->setProperties(*tmpl, std::move(props));
        }
    }
    // No node keeps naming what is gone, or the next build would take the
    // name for a fresh, empty declaration.
    changeEveryNode(
        *step, [&](CNodeBase& node) { return node.clearDeclaration(decl.type(), decl.name()); });
    // The declaration is removed after every reference to it is cleared, all in one step.
    step->removeDeclaration(decl);
    commit(std::move(step));
    return EditResult::done();
}

// ---- settings -----------------------------------------------------------------------------

EditResult AppEditor::setSettings(const AppSettings& settings) {
    // A zero width or height is refused, and frame, node and grid sizes each have their own
    // message. Over-long language codes or font faces are refused next.
    if (settings.frameWidth == 0 || settings.frameHeight == 0)
        return EditResult::refused(msg::kInvalidFunctionSize);
    if (settings.nodeWidth == 0 || settings.nodeHeight == 0)
        return EditResult::refused(msg::kInvalidOperationSize);
    if (settings.gridWidth == 0 || settings.gridHeight == 0)
        return EditResult::refused(msg::kInvalidGrid);
    if (settings.promptLanguage.size() > kMaxLanguageCodeLength ||
        settings.otherLanguage.size() > kMaxLanguageCodeLength ||
        settings.fontFace.size() > kMaxFontFaceLength)
        return EditResult::refused(msg::kNodeNotAllowedHere);
    // Settings equal to the current ones make no step.
    if (settings == doc_.settings) return EditResult::unchanged();
    auto step = std::make_unique<EditStep>(doc_);
    // The charset is rebuilt only when the prompt language changes to one that counts characters.
    if (settings.promptLanguage != doc_.settings.promptLanguage &&
        countsDisplayCharacters(settings.promptLanguage)) {
        // Rows keep their text in every prompt language. A script of a
        // double-byte one names each character by its place in the display
        // character set, so the set is built again from every row.
        DisplayCharset rebuilt;
        bool fitted = true;
        doc_.forEachContainer([&](const CContainerNode& c) {
            for (const auto& [key, node] : c.nodes())
                if (const DisplayText* text = node->displayText())
                    fitted = text->countIn(rebuilt) && fitted;
        });
        // text->countIn comes first in the expression, so every row is counted even after one
        // fails. A single failure refuses the whole settings change, and no step is made.
        if (!fitted) return EditResult::refused(msg::kCharsetFull);
        step->setCharset(rebuilt);
    }
    // The settings and any rebuilt charset change together in one step.
    step->setSettings(settings);
    commit(std::move(step));
    return EditResult::done();
}

}  // namespace tarvo
