// AppEditor: the one editing API on an application. Every change the canvas,
// the property dialogs, the explorer and the commands make goes through it:
// each operation checks its input and answers the refusal's message id, or
// applies the change as one undoable step and tells the observers what changed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tarvo/model/clipboard.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/model/edit_result.h"
#include "tarvo/model/output_operation.h"

namespace tarvo {

class EditStep;

/// What one change (or one undo or redo) touched.
struct ChangeNotice {
    /// Containers whose nodes, child frames, links or own properties changed.
    std::vector<const CContainerNode*> containers;
    /// Containers that gained or lost nodes or child frames: their views draw
    /// them afresh. A moved, relinked or renamed node is listed in `nodes` alone.
    std::vector<const CContainerNode*> restructured;
    /// Nodes (including declarations and embedded Entry/Return nodes) whose
    /// properties changed.
    std::vector<const CNodeBase*> nodes;
    /// Containers that left the application (views showing them close).
    std::vector<const CContainerNode*> removedContainers;
    /// Frames or subroutines were added, removed or renamed (the explorer).
    bool containerTree = false;
    bool declarations = false;
    bool settings = false;
    bool charset = false;

    bool empty() const;
    void addContainer(const CContainerNode* container);
    void addNode(const CNodeBase* node);
    void addRestructured(const CContainerNode* container);
};

/// Where a drag leaves a node figure: its new centre.
struct NodePlacement {
    const CNodeBase* node = nullptr;
    PointD centre;
};

/// The bend points a drag leaves on link `link` of `node`.
struct BendPlacement {
    const CNodeBase* node = nullptr;
    std::size_t link = 0;
    std::vector<PointD> bendPoints;
};

class EditObserver {
  public:
    virtual ~EditObserver() = default;
    virtual void applicationChanged(const ChangeNotice& notice) = 0;
};

/// Which link of a node: the index into the node's links() list (fixed order
/// per type, e.g. Copy: next, error; Menu: F1..F8, next; a frame: its exit
/// records in key order).
using LinkIndex = std::size_t;

class AppEditor {
  public:
    explicit AppEditor(CDocContext& doc);
    ~AppEditor();
    AppEditor(const AppEditor&) = delete;
    AppEditor& operator=(const AppEditor&) = delete;

    /// The application, for reading. Changes go through the operations below.
    const CDocContext& doc() const { return doc_; }

    void addObserver(EditObserver* observer);
    void removeObserver(EditObserver* observer);

    // ---- nodes and containers ----------------------------------------------

    /// Adds a new node (a frame or types Call to Verify, or an Exit in a
    /// frame) to `container` under a unique name; a Subroutine is added as a
    /// subroutine of the application owned by `container` (a frame). `added`
    /// receives the node as filed.
    EditResult addNode(const CContainerNode& container, std::unique_ptr<CNodeBase> node,
                       const CNodeBase** added = nullptr);
    /// Renames a node, frame or subroutine, with the naming rules (327), the
    /// uniqueness in its container (309), the frame-link rules (332, 113) and
    /// the cascade: links naming it, a container's Entry and Return, the
    /// owning frame's subroutine list and the callers.
    EditResult renameNode(const CNodeBase& node, std::u16string_view newName);
    EditResult setDescription(const CNodeBase& node, std::u16string_view text);
    /// A new name (as renameNode) and description as one change: the OK of
    /// the Frame and Subroutine dialogs.
    EditResult setNameAndDescription(const CNodeBase& node, std::u16string_view name,
                                     std::u16string_view description);
    /// Moves node figures (any node, Entry and Return included) to new centres.
    EditResult moveNode(const CNodeBase& node, PointD centre);
    /// A drag's end: every node to its new centre and the bend points it
    /// carried along, as one change (nothing when all stay where they are).
    EditResult moveNodes(const std::vector<NodePlacement>& nodes,
                         const std::vector<BendPlacement>& bends = {});
    /// Sets a link of a node (target and bend points) as drawn. An Input
    /// channel or Menu key is on (enabled) unless it then points back at the
    /// node itself.
    EditResult setLink(const CNodeBase& node, LinkIndex link, const NodeLink& value);
    /// A new link drawn from `node` to (targetType, targetName): fills the
    /// link the node type gives for a new link (a Copy or Verify with a set
    /// next link and an empty error link also gets the error link). Refused
    /// when the node has no free link or the target is a Subroutine or Start.
    EditResult addLink(const CNodeBase& node, NodeType targetType, std::u16string_view targetName,
                       const std::vector<PointD>& bendPoints, LinkIndex* filled = nullptr);
    /// Clears a link: an Input channel or error link and a Menu key link
    /// point back at their node (the channel off, the key disabled); a frame's
    /// exit record is removed with its Exit node; any other link is emptied.
    EditResult clearLink(const CNodeBase& node, LinkIndex link);
    /// The dialog's OK: `contents` is an edited copy of `node` (node.clone()).
    /// The copy's checks run first (331, 325, 326, 323, 314, 324, the echo
    /// position); then its name (as renameNode), and everything else is
    /// stored as one change.
    EditResult setNodeContents(const CNodeBase& node, const CNodeBase& contents);
    /// Changes one row of a Display or Menu node's text and counts its
    /// characters in the display character set (330 when the set is full).
    EditResult setDisplayRow(const CNodeBase& node, std::size_t row, std::u16string_view text);

    /// The confirmation text that deleting `nodes` shows in its details
    /// (the cascade of every frame and subroutine among them); empty when
    /// the deletion needs no confirmation.
    std::u16string deletionWarning(const std::vector<const CNodeBase*>& nodes) const;
    /// Deletes the selected nodes of one container (canvas Delete): Start,
    /// Exit and Return are skipped, a child frame goes with its cascade, a
    /// Subroutine figure only leaves the frame's owned list, Display and Menu
    /// nodes release their display characters.
    EditResult deleteNodes(const std::vector<const CNodeBase*>& nodes,
                           bool releaseCharacters = true);
    /// Deletes an Exit node with its frame's exit record (a child frame's
    /// link detached from or deleted at its target).
    EditResult deleteExitNode(const CNodeBase& exitNode);
    /// Deletes a frame (not the root) or a subroutine with its whole cascade.
    EditResult deleteContainer(const CContainerNode& container);

    // ---- declarations --------------------------------------------------------

    EditResult addDeclaration(std::unique_ptr<CNodeBase> declaration,
                              const CNodeBase** added = nullptr);
    /// The declaration dialog's OK: `contents` is an edited copy.
    EditResult editDeclaration(const CNodeBase& declaration, const CNodeBase& contents);
    /// Refused for a declaration with the default mark.
    EditResult deleteDeclaration(const CNodeBase& declaration);

    // ---- settings ------------------------------------------------------------

    /// Stores the application's settings (Customize Application).
    EditResult setSettings(const AppSettings& settings);

    // ---- clipboard -----------------------------------------------------------

    /// Copies the selected nodes of one container into a clipboard.
    Clipboard copy(const std::vector<const CNodeBase*>& nodes) const;
    /// Pastes the clipboard into `container`. The refused part of a paste
    /// (frames or subroutines into a subroutine) is named by the result's
    /// message under title "Clipboard Error"; the rest is pasted.
    EditResult paste(const Clipboard& clipboard, const CContainerNode& container,
                     std::vector<const CNodeBase*>* pasted = nullptr);

    // ---- grouping ----------------------------------------------------------------

    /// Opens a group: every change until the matching endGroup() becomes one
    /// undo step (a drag of many nodes, a link edit made of several changes),
    /// and the observers hear of the group's changes once, at its end.
    /// Groups nest; the outermost one makes the step.
    void beginGroup();
    void endGroup();
    bool inGroup() const { return groupDepth_ > 0; }

    // ---- showing ---------------------------------------------------------------

    /// What showing a function settles in the model, not an edit of the
    /// user's: no undo step and no change notice. Gives link `link` of `node`
    /// the bend points `loop` when it leads to the node itself and has none
    /// (a self-link's loop), and for an Input channel or Menu key brings its
    /// on or enabled flag in line with the target (off when the link points
    /// back at the node).
    void settleDrawnLink(const CNodeBase& node, LinkIndex link, const std::vector<PointD>& loop);

    // ---- undo ------------------------------------------------------------------

    bool canUndo() const { return undone_ < steps_.size(); }
    /// How many steps undo can take back.
    std::size_t undoCount() const { return steps_.size() - undone_; }
    bool canRedo() const { return undone_ > 0; }
    /// Undo and redo first close a group left open.
    bool undo();
    bool redo();
    /// Forgets the history (after loading); the application as it is now
    /// counts as saved.
    void clearHistory();

    // ---- the save point ------------------------------------------------------

    /// The application as it is now is the one on disk (after a save).
    void markSaved();
    /// Whether the application differs from the saved one: undo or redo back
    /// to the save point makes it unmodified again; a new change made after
    /// undoing past the save point makes the saved state unreachable.
    bool isModified() const;

  private:
    /// Whether display rows are counted in the display character set now.
    bool countsCharacters() const;
    CContainerNode* containerOf(const CNodeBase& node) const;
    void commit(std::unique_ptr<EditStep> step);
    void notify(const ChangeNotice& notice);

    EditResult renameIn(EditStep& step, CNodeBase& node, std::u16string_view newName);
    void removeFrame(EditStep& step, CFrameNode& frame);
    void removeSubroutine(EditStep& step, CSubroutineNode& sub);
    void removeNode(EditStep& step, CContainerNode& container, CNodeBase& node,
                    bool releaseCharacters);
    void clearLinksNaming(EditStep& step, CContainerNode& container, NodeType type,
                          std::u16string_view name);
    /// Sets the link of the exit `exitName` of `frame`: its exit record (with
    /// the bend points) and its Exit node's target, which the script holds as
    /// one link.
    void setExitLink(EditStep& step, CFrameNode& frame, std::u16string_view exitName,
                     const NodeLink& value);
    /// Applies `change` to a copy of every node of the application and keeps
    /// in `step` the copies it changed.
    void changeEveryNode(EditStep& step, const std::function<bool(CNodeBase&)>& change);

    CDocContext& doc_;
    std::vector<EditObserver*> observers_;
    /// How many steps of the history are applied now.
    std::size_t applied() const { return steps_.size() - undone_; }

    /// Oldest first; the last `undone_` steps are undone and can be redone.
    std::vector<std::unique_ptr<EditStep>> steps_;
    std::size_t undone_ = 0;
    /// applied() when the application was saved, or kUnreachable.
    static constexpr std::size_t kUnreachable = static_cast<std::size_t>(-1);
    std::size_t savePoint_ = 0;
    /// The step an open group collects its changes into.
    std::unique_ptr<EditStep> group_;
    int groupDepth_ = 0;
};

/// Keeps a group open for its lifetime.
class EditGroup {
  public:
    explicit EditGroup(AppEditor& editor) : editor_(editor) { editor_.beginGroup(); }
    ~EditGroup() { editor_.endGroup(); }
    EditGroup(const EditGroup&) = delete;
    EditGroup& operator=(const EditGroup&) = delete;

  private:
    AppEditor& editor_;
};

}  // namespace tarvo
