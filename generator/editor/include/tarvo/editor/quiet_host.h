// QuietHost: the editor's host where nobody looks — an export or a
// benchmark. It shows nothing, records the diagnostics the editor sends,
// answers its questions with `answer` and ignores its requests.
#pragma once

#include <vector>

#include "tarvo/editor/editor_host.h"

namespace tarvo::editor {

class QuietHost : public DiagnosticSink, public EditorHost {
  public:
    /// Every message and question, in order.
    std::vector<Diagnostic> messages;
    /// The answer to every question.
    Answer answer = Answer::No;

    void report(const Diagnostic& diagnostic) override { messages.push_back(diagnostic); }
    Answer ask(const Diagnostic& diagnostic, Buttons) override {
        messages.push_back(diagnostic);
        return answer;
    }
    void actOn(CNodeBase*, ActMode) override {}
    void showContextMenu(const ContextMenu&) override {}
    void explorerShow(CNodeBase*) override {}
    void closeViewsOf(CContainerNode&) override {}
    void setCursor(CursorKind) override {}
    void createDeclaration(NodeType) override {}
};

}  // namespace tarvo::editor
