// EditingCommands: the editing commands of one flowchart view — creating
// nodes and declarations, Delete, Cut, Copy, Paste, Properties, Show, Show
// Calling Function — with the rules that enable them.
#pragma once

#include <functional>

#include "tarvo/editor/canvas_view.h"

namespace tarvo::editor {

class EditingCommands {
  public:
    /// Commands for `view`; the view's context menus then ask these rules
    /// which items are enabled.
    EditingCommands(CanvasView& view, DiagnosticSink& diagnostics, EditorHost& host);
    EditingCommands(const EditingCommands&) = delete;
    EditingCommands& operator=(const EditingCommands&) = delete;

    /// Answers whether the clipboard holds nodes; without it the document's
    /// clipboard (ModelEdits) is asked.
    std::function<bool()> clipboardHasNodes;

    /// Whether `command` is enabled for this view now.
    bool isEnabled(int command) const;
    /// Whether `command` shows pressed (Link while waiting for a start node).
    bool isChecked(int command) const;
    /// Carries out `command`; answers false for a command this view does
    /// not handle or that is disabled.
    bool execute(int command);

    /// Creates a node of type 0 to 10 at the new-node position, draws and
    /// selects it. Answers the node, or none when the function cannot hold it.
    CNodeBase* createNode(NodeType type);
    /// Deletes the selected nodes, asking first (message 312) when a frame
    /// or subroutine among them takes more along. Answers false when the
    /// question was answered No or nothing was deleted.
    bool deleteSelected();
    /// Copies the selected nodes into the document's clipboard (the canvas
    /// does not change); answers false when nothing is selected.
    bool copySelected();
    /// Copies, then deletes the selected nodes without asking and without
    /// giving up their display characters.
    bool cutSelected();
    /// Pastes the clipboard into the shown function: the pasted nodes are
    /// drawn 50 units right of and below the copied ones and selected; a
    /// refused part ("Clipboard Error") is shown and the rest pasted.
    bool paste();
    void properties();
    void showContents();
    void showCallingFunction();

    /// The node type a creation command makes, or false.
    static bool createdType(int command, NodeType& type);

  private:
    /// Deletes the selected figures but Start, Exit and Return, as one undo
    /// step; answers whether any went.
    bool deleteFigures(bool releaseCharacters);
    /// Deletes one figure's links, its model node and its figure.
    void deleteFigure(CShapeBase& figure, bool releaseCharacters);
    /// The node (type, name) of the shown function: a child frame, an
    /// owned subroutine or a node.
    CNodeBase* shownNode(NodeType type, std::u16string_view name) const;
    void showResult(const EditResult& result);
    /// Whether the view is in one of the states where Delete acts on a link.
    bool linkEditing() const;
    void actOnFirstSelected(ActMode mode);

    CanvasView* view_;
    CShapeLib* lib_;
    DiagnosticSink* diagnostics_;
    EditorHost* host_;
};

}  // namespace tarvo::editor
