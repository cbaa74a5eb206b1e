// ModelEdits: the document's one editing API (AppEditor) as the editor uses
// it, and the document's clipboard. Every change the canvas and its commands
// make goes through the API, so each is one undo step and the observers hear
// of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tarvo/model/app_editor.h"
#include "tarvo/model/clipboard.h"
#include "tarvo/model/model.h"

namespace tarvo::editor {

class ModelEdits {
  public:
    explicit ModelEdits(CDocContext& doc) : doc_(doc), editor_(doc) {}
    CDocContext& doc() const { return doc_; }
    /// The application's editing API: one per open application, shared by
    /// the views and the dialogs so undo sees every change.
    AppEditor& editor() { return editor_; }

    /// The hidden frame of copied nodes: Copy and Cut replace it, Paste
    /// reads it and keeps it.
    const Clipboard& clipboard() const { return clipboard_; }
    bool clipboardHasNodes() const { return !clipboard_.empty(); }
    void copyToClipboard(const std::vector<const CNodeBase*>& nodes) {
        clipboard_ = editor_.copy(nodes);
    }

    /// A new node of type 0 to 10 with its default contents, at `position`
    /// (not yet in the application: AppEditor::addNode files it).
    std::unique_ptr<CNodeBase> newNode(NodeType type, PointD position) const;

  private:
    CDocContext& doc_;
    AppEditor editor_;
    Clipboard clipboard_;
};

}  // namespace tarvo::editor
