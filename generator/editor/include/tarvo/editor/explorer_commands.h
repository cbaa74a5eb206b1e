// ExplorerCommands: what the explorer's tree menu does to a frame, subroutine
// or declaration — Copy, Paste into it, Delete after its confirmation — with
// the same editing API and clipboard as the flowchart views' commands.
#pragma once

#include "tarvo/editor/editor_host.h"
#include "tarvo/editor/model_edits.h"

namespace tarvo::editor {

class ExplorerCommands {
  public:
    ExplorerCommands(ModelEdits& edits, DiagnosticSink& diagnostics)
        : edits_(edits), diagnostics_(diagnostics) {}

    /// Copies a frame or subroutine into the clipboard; declarations are not
    /// copied. Answers whether the clipboard changed.
    bool copy(const CNodeBase& object);
    /// Pastes the clipboard into `object`, a frame or subroutine. Refusals of
    /// single nodes come back in the result; the rest is pasted.
    EditResult pasteInto(const CNodeBase& object);
    /// Deletes a frame, subroutine or declaration. A deletion that takes more
    /// along, or a declaration still in use, is asked first (message 312,
    /// with what goes or where it is used); No leaves everything as it was.
    EditResult deleteObject(const CNodeBase& object);

  private:
    ModelEdits& edits_;
    DiagnosticSink& diagnostics_;
};

}  // namespace tarvo::editor
