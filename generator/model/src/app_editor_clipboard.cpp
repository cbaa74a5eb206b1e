// AppEditor: copying a selection into the clipboard and pasting it.
#include <functional>
#include <map>
#include <set>

#include "edit_step.h"
#include "model_access.h"
#include "owned_object.h"
#include "tarvo/model/app_editor.h"
#include "tarvo/model/model.h"

namespace tarvo {
namespace {

/// Offset of pasted nodes from their copied positions.
constexpr double kPasteOffset = 50.0;

using NodeId = std::pair<NodeType, std::u16string>;

/// Renames, inside a pasted frame, its exit towards (type, oldName): the
/// record, the Exit node named after the target and the links to that Exit.
void renameExitTarget(CFrameNode& frame, NodeType type, const std::u16string& oldName,
                      const std::u16string& newName) {
    // Extracting the node handle lets the record be re-keyed without copying it. A frame with no
    // exit towards (type, oldName) is left wholly unchanged.
    auto found = frame.exitRecords.extract(makeNodeKey(type, oldName));
    if (!found) return;
    // The record key, its exit name and its link target all take the new name, so the Exit node
    // below is found under the old name.
    found.key() = makeNodeKey(type, newName);
    found.mapped().exitName = newName;
    found.mapped().link.targetName = newName;
    frame.exitRecords.insert(std::move(found));
    auto& nodes = ModelAccess::nodes(frame);
    // The Exit node is keyed by its name, so it is extracted, renamed and inserted again under the
    // new key before the links to it are renamed.
    if (auto exitHandle = nodes.extract(makeNodeKey(NodeType::Exit, oldName))) {
        auto& exit = static_cast<CExitNode&>(*exitHandle.mapped());
        exit.setName(newName);
        exit.target.targetName = newName;
        exitHandle.key() = makeNodeKey(NodeType::Exit, newName);
        nodes.insert(std::move(exitHandle));
        // The links from the Start and from every node to Exit oldName follow the rename. This
        // includes the reinserted Exit itself.
        frame.entry().renameReferences(oldName, newName, NodeType::Exit);
        for (auto& [key, node] : nodes) node->renameReferences(oldName, newName, NodeType::Exit);
    }
}

/// Gives every child frame below `frame` a name unused in the application and
/// among `taken`, renaming the links that name it.
void uniqueDescendants(const CDocContext& doc, CFrameNode& frame, std::set<std::u16string>& taken) {
    auto& children = ModelAccess::childFrames(frame);
    // The keys are collected first because each child is extracted and reinserted under a possibly
    // new key while the map is being walked.
    std::vector<std::u16string> keys;
    for (auto& [key, child] : children) keys.push_back(key);
    for (const std::u16string& key : keys) {
        auto handle = children.extract(key);
        CFrameNode& child = *handle.mapped();
        const std::u16string oldName = child.name();
        // A name counts as taken when it is the root frame's name, any frame in the application,
        // or one already given during this paste.
        const std::u16string newName = makeUniqueName(oldName, [&](std::u16string_view name) {
            return doc.rootFrame().name() == name ||
                   doc.frames().count(makeNodeKey(NodeType::Frame, name)) != 0 ||
                   taken.count(std::u16string(name)) != 0;
        });
        // The name is taken even when it is unchanged, so later siblings and deeper frames cannot
        // reuse it.
        taken.insert(newName);
        if (newName != oldName) {
            child.setName(newName);
            child.syncEmbeddedNames();
            child.lastAddedName = newName;
            // The parent's Start and nodes that link to the child frame by its old name follow the
            // rename.
            frame.entry().renameReferences(oldName, newName, NodeType::Frame);
            for (auto& [nodeKey, node] : ModelAccess::nodes(frame))
                node->renameReferences(oldName, newName, NodeType::Frame);
        }
        handle.key() = makeNodeKey(NodeType::Frame, newName);
        children.insert(std::move(handle));
    }
    // Recursion runs only after every child at this level has its final name. `taken` is shared,
    // so names stay unique across the whole pasted tree.
    for (auto& [key, child] : children) uniqueDescendants(doc, *child, taken);
}

// This counts every display text of `c` and its child frames into `charset`. `countIn` is
// evaluated before `&& fitted`, so each text is still counted after one fails, and `fitted` stays
// false once any text does not fit.
void countTexts(const CContainerNode& c, DisplayCharset& charset, bool& fitted) {
    for (const auto& [key, node] : c.nodes()) {
        if (const DisplayText* text = node->displayText())
            fitted = text->countIn(charset) && fitted;
    }
    for (const auto& [key, child] : c.childFrames()) countTexts(*child, charset, fitted);
}

}  // namespace

Clipboard AppEditor::copy(const std::vector<const CNodeBase*>& nodes) const {
    Clipboard clip;
    // The clipboard's frame holds the copied frames as children and the copied operation nodes as
    // its nodes. Subroutines are kept apart in `subroutines_`.
    CFrameNode& holder = *clip.frame_;
    std::set<NodeId> copied;
    for (const CNodeBase* node : nodes) {
        const NodeType type = node->type();
        if (type == NodeType::Frame) {
            // A frame without a parent frame (the root) is not copied.
            if (!static_cast<const CFrameNode&>(*node).parentFrame) continue;
            auto copy = node->clone();
            auto* frame = static_cast<CFrameNode*>(copy.release());
            frame->parentFrame = &holder;
            ModelAccess::childFrames(holder).emplace(makeNodeKey(type, node->name()),
                                                     std::unique_ptr<CFrameNode>(frame));
        } else if (type == NodeType::Subroutine) {
            auto copy = node->clone();
            clip.subroutines_.emplace_back(static_cast<CSubroutineNode*>(copy.release()));
        } else if (isOperationType(type)) {
            auto copy = node->clone();
            copy->setOwner(&holder);
            ModelAccess::nodes(holder).emplace(makeNodeKey(type, node->name()), std::move(copy));
        } else {
            // Nodes of other types are skipped and not recorded in `copied`, so links to them are
            // cleared below.
            continue;
        }
        // The original type and name are recorded; a link is kept only when it names one of these.
        copied.insert({type, node->name()});
    }
    // Links that lead out of the copied set are cleared; a Call keeps the
    // subroutine it calls.
    for (auto& [key, node] : ModelAccess::nodes(holder)) {
        // Only the top-level copied operation nodes are visited here; links inside copied frames
        // are left as they are.
        std::vector<NodeLink*> links = node->links();
        for (std::size_t i = 0; i < links.size(); ++i) {
            NodeLink& link = *links[i];
            if (link.isEmpty() || copied.count({link.targetType, link.targetName}) != 0) continue;
            // A Call's subroutine link is kept even when the subroutine was not copied, because
            // the subroutine may still exist where the node is pasted.
            if (node->type() == NodeType::Call &&
                &link == &static_cast<CCallNode&>(*node).subroutine)
                continue;
            link.clear();
        }
    }
    // A subroutine has one owner, the frame that lists it: copied frames
    // list none (a subroutine copied with them is owned where it is pasted).
    std::function<void(CFrameNode&)> disown = [&](CFrameNode& frame) {
        frame.ownedSubroutines.clear();
        for (auto& [key, child] : ModelAccess::childFrames(frame)) disown(*child);
    };
    for (auto& [key, frame] : ModelAccess::childFrames(holder)) disown(*frame);
    // Exits of copied frames towards nodes that were not copied go.
    for (auto& [key, frame] : ModelAccess::childFrames(holder)) {
        // An exit record whose target was not copied is erased together with its Exit node, which
        // is keyed by the record's exit name.
        for (auto it = frame->exitRecords.begin(); it != frame->exitRecords.end();) {
            const NodeLink& link = it->second.link;
            if (copied.count({link.targetType, link.targetName}) != 0) {
                ++it;
                continue;
            }
            ModelAccess::nodes(*frame).erase(makeNodeKey(NodeType::Exit, it->second.exitName));
            it = frame->exitRecords.erase(it);
        }
    }
    return clip;
}

EditResult AppEditor::paste(const Clipboard& clip, const CContainerNode& intoIn,
                            std::vector<const CNodeBase*>* pasted) {
    // `intoIn` is const, so the document's own mutable container is looked up. If none is found,
    // the paste is refused and nothing changes.
    CContainerNode* held = ownedObject(doc_, intoIn);
    if (!held) return EditResult::refused(msg::kNodeNotFound);
    CContainerNode& into = *held;
    // A subroutine refuses pasted frames and subroutines, but the operation nodes are still pasted
    // into it and the refusals are reported afterwards.
    const bool inSubroutine = into.type() == NodeType::Subroutine;
    std::vector<MessageId> refusals;
    std::map<NodeId, std::u16string> renames;
    std::set<std::u16string> frameNames;

    // Everything is cloned, so the clipboard itself is never changed and can be pasted again.
    std::vector<std::unique_ptr<CFrameNode>> frames;
    if (!clip.frame().childFrames().empty()) {
        if (inSubroutine) {
            refusals.push_back(msg::kPasteFrameInSubroutine);
        } else {
            for (const auto& [key, frame] : clip.frame().childFrames()) {
                auto copy = frame->clone();
                frames.emplace_back(static_cast<CFrameNode*>(copy.release()));
            }
        }
    }
    std::vector<std::unique_ptr<CSubroutineNode>> subs;
    if (!clip.subroutines().empty()) {
        if (inSubroutine) {
            refusals.push_back(msg::kPasteSubroutineInSubroutine);
        } else {
            for (const auto& sub : clip.subroutines()) {
                auto copy = sub->clone();
                subs.emplace_back(static_cast<CSubroutineNode*>(copy.release()));
            }
        }
    }
    std::vector<std::unique_ptr<CNodeBase>> ops;
    for (const auto& [key, node] : clip.frame().nodes()) ops.push_back(node->clone());

    // Unique names: frames and subroutines in the application, nodes in `into`.
    for (auto& frame : frames) {
        const std::u16string oldName = frame->name();
        const std::u16string newName = makeUniqueName(oldName, [&](std::u16string_view name) {
            return doc_.rootFrame().name() == name ||
                   doc_.frames().count(makeNodeKey(NodeType::Frame, name)) != 0 ||
                   frameNames.count(std::u16string(name)) != 0;
        });
        frameNames.insert(newName);
        if (newName != oldName) {
            // Renames are recorded only for top-level frames; descendants are renamed by
            // `uniqueDescendants`, which fixes their own references.
            renames[{NodeType::Frame, oldName}] = newName;
            frame->setName(newName);
        }
        frame->syncEmbeddedNames();
        frame->lastAddedName = newName;
    }
    // This runs after all top-level frames are named, so descendants avoid those names too.
    for (auto& frame : frames) uniqueDescendants(doc_, *frame, frameNames);
    std::set<std::u16string> subNames;
    for (auto& sub : subs) {
        const std::u16string oldName = sub->name();
        const std::u16string newName = makeUniqueName(oldName, [&](std::u16string_view name) {
            return doc_.findSubroutine(name) != nullptr ||
                   subNames.count(std::u16string(name)) != 0;
        });
        subNames.insert(newName);
        if (newName != oldName) {
            renames[{NodeType::Subroutine, oldName}] = newName;
            sub->setName(newName);
            // Links inside the subroutine that name the Return by the old subroutine name follow
            // the new name.
            sub->entry().renameReferences(oldName, newName, NodeType::Return);
            for (auto& [key, node] : ModelAccess::nodes(*sub))
                node->renameReferences(oldName, newName, NodeType::Return);
        }
        sub->syncEmbeddedNames();
        sub->lastAddedName = newName;
    }
    std::set<NodeId> opNames;
    for (auto& node : ops) {
        const NodeType type = node->type();
        const std::u16string oldName = node->name();
        // Node names need only be unique per type within `into`, and among the nodes pasted before
        // this one.
        const std::u16string newName = makeUniqueName(oldName, [&](std::u16string_view name) {
            return into.findInNodes(type, name) != nullptr ||
                   opNames.count({type, std::u16string(name)}) != 0;
        });
        opNames.insert({type, newName});
        if (newName != oldName) {
            renames[{type, oldName}] = newName;
            node->setName(newName);
        }
    }
    // Links among the pasted nodes follow the renames.
    for (const auto& [id, newName] : renames) {
        for (auto& node : ops) node->renameReferences(id.second, newName, id.first);
        for (auto& frame : frames) renameExitTarget(*frame, id.first, id.second, newName);
    }
    // Pasted items move 50 right and 50 down, so (100, 200) becomes (150, 250) and the copy does
    // not cover the original.
    for (auto& frame : frames)
        frame->position = {frame->position.x + kPasteOffset, frame->position.y + kPasteOffset};
    for (auto& sub : subs)
        sub->position = {sub->position.x + kPasteOffset, sub->position.y + kPasteOffset};
    for (auto& node : ops)
        node->position = {node->position.x + kPasteOffset, node->position.y + kPasteOffset};

    // All insertions, the charset change and the property change go into one step, which is
    // committed once.
    auto step = std::make_unique<EditStep>(doc_);
    EditResult result;
    // This works on a copy of the charset that counting may extend. The step changes the
    // document's charset only when the copy differs.
    DisplayCharset charset = doc_.charset();
    bool fitted = true;
    const bool counting = countsCharacters();
    for (auto& frame : frames) {
        if (counting) countTexts(*frame, charset, fitted);
    }
    for (auto& sub : subs) {
        if (counting) countTexts(*sub, charset, fitted);
    }
    for (auto& node : ops) {
        if (!counting) break;
        if (const DisplayText* text = node->displayText())
            fitted = text->countIn(charset) && fitted;
    }
    if (!(charset == doc_.charset())) step->setCharset(charset);
    std::vector<const CNodeBase*> done;
    for (auto& frame : frames) {
        done.push_back(frame.get());
        // Frames are present only when `into` is not a subroutine, so it is treated as a frame
        // here.
        step->insertChildFrame(static_cast<CFrameNode&>(into), std::move(frame));
    }
    if (!subs.empty()) {
        auto& frame = static_cast<CFrameNode&>(into);
        // The frame's properties are copied, the subroutine names are appended, and the copy is
        // set through the step, so ownership changes together with the insertions.
        auto props = propertiesOf(frame);
        for (auto& sub : subs) {
            static_cast<CFrameNode&>(*props).ownedSubroutines.push_back(sub->name());
            sub->owningFrame = &frame;
            done.push_back(sub.get());
            step->insertSubroutine(std::move(sub));
        }
        step->setProperties(frame, std::move(props));
    }
    for (auto& node : ops) {
        // The pointer is taken before ownership moves into the step.
        done.push_back(node.get());
        step->insertNode(into, std::move(node));
    }
    if (pasted) *pasted = done;
    // The paste is committed even when texts did not fit; the full charset is only reported.
    commit(std::move(step));
    if (!fitted) result = EditResult::madeWithMessage(msg::kCharsetFull, title::kError);
    if (!refusals.empty()) {
        // With refusals present, the charset message joins the list after them and the first
        // refusal becomes the main message.
        if (result.messageId != MessageId{}) refusals.push_back(result.messageId);
        result.messageId = refusals.front();
        result.titleId = title::kClipboardError;
        result.moreMessageIds.assign(refusals.begin() + 1, refusals.end());
        // `applied` is true when anything was pasted. For example, a frame plus nodes pasted into
        // a subroutine reports the frame refusal but stays applied.
        result.applied = !done.empty();
    }
    return result;
}

}  // namespace tarvo
