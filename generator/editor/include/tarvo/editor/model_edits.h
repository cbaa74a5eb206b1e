// ModelEdits: every change the editor makes to the application goes through
// here, so the editor moves onto the application's editing API (undo, change
// notices) in one place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tarvo/model/app_editor.h"
#include "tarvo/model/model.h"

namespace tarvo::editor {

class ModelEdits {
  public:
    explicit ModelEdits(CDocContext& doc) : doc_(doc), editor_(doc) {}
    CDocContext& doc() const { return doc_; }
    /// The application's editing API: one per open application, shared by
    /// the views and the dialogs so undo sees every change.
    AppEditor& editor() { return editor_; }

    // ---- positions and links --------------------------------------------
    void moveNode(CNodeBase& node, PointD centre);
    void setBendPoints(NodeLink& link, std::vector<PointD> points);
    void setTarget(NodeLink& link, NodeType type, std::u16string_view name);
    /// Gives `to` the target and bend points of `from`.
    void copyLink(NodeLink& to, const NodeLink& from);
    /// Clears a link drawn from `source`: a child frame's exit record holding
    /// it is removed; an Input channel or error link or a Menu key points
    /// back at the node and loses its bend points (a channel is switched off,
    /// a key disabled); any other link is emptied.
    void clearLink(CNodeBase& source, NodeLink& link);
    void setChannelOn(CInputNode& input, std::size_t channel, bool on);
    void setKeyEnabled(CMenuNode& menu, std::size_t key, bool enabled);

    // ---- exit records and Exit nodes --------------------------------------
    /// A new exit record of `frame` with an empty link, filed under the
    /// frame's own name until it gets its target.
    NodeLink* newExitRecord(CFrameNode& frame);
    /// Re-files the record holding `link` under `key` (with `exitName`).
    void refileExitRecord(CFrameNode& frame, NodeLink& link, const std::u16string& key,
                          std::u16string_view exitName);
    /// The key the record holding `link` is filed under, or empty.
    std::u16string exitRecordKey(const CFrameNode& frame, const NodeLink& link) const;
    void removeExitRecord(CFrameNode& frame, const NodeLink& link);
    /// An Exit node in `frame` named after the target, leading to it.
    CExitNode* createExitNode(CFrameNode& frame, NodeType targetType,
                              std::u16string_view targetName, PointD position);
    /// Deletes the Exit node `name` of `frame` and the exit record filed
    /// under its key: a caller keeping a record re-files it first.
    bool deleteExitNode(CFrameNode& frame, std::u16string_view name);

    // ---- nodes ------------------------------------------------------------
    /// Adds a new node of type 0 (frames only) or 2 to 10 to `function`
    /// under a unique name; a Subroutine (type 1) becomes a subroutine of
    /// the application owned by `function` (a frame). Answers none when the
    /// function cannot hold it.
    CNodeBase* createNode(CContainerNode& function, NodeType type, PointD position);
    /// Removes a node shown in `function` with the model's cascades: a
    /// child frame with its contents, an operation node, an Exit node; a
    /// Subroutine only leaves the frame's owned-subroutine list.
    bool removeNode(CContainerNode& function, CNodeBase& node);
    /// Gives up the display characters of a Display or Menu node.
    void releaseDisplayCharacters(CNodeBase& node);
    /// The warning text listing what goes with a frame or subroutine
    /// (empty when nothing would go with it).
    std::u16string cascadeText(CNodeBase& container) const;

  private:
    CDocContext& doc_;
    /// Deletions already go through the application's editing API.
    AppEditor editor_;
};

}  // namespace tarvo::editor
