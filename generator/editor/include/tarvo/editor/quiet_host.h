// QuietHost: the editor's host where nobody looks — an export or a
// benchmark. It shows nothing, records the message ids the editor reports,
// answers its questions with `answerYes` and ignores its requests.
#pragma once

#include <string_view>
#include <vector>

#include "tarvo/editor/editor_host.h"

namespace tarvo::editor {

class QuietHost : public EditorPrompter, public EditorHost {
  public:
    /// The ids of the messages shown, in order.
    std::vector<int> messages;
    /// The answer to every Yes/No question.
    bool answerYes = false;

    void showMessage(int messageId, int) override { messages.push_back(messageId); }
    void showText(std::string_view, std::string_view) override {}
    bool askYesNoWithDetails(int, int, std::string_view) override { return answerYes; }
    void showWithDetails(int messageId, int, std::string_view) override {
        messages.push_back(messageId);
    }
    void actOn(CNodeBase*, ActMode) override {}
    void showContextMenu(const ContextMenu&) override {}
    void explorerShow(CNodeBase*) override {}
    void closeViewsOf(CContainerNode&) override {}
    void setCursor(CursorKind) override {}
    void createDeclaration(NodeType) override {}
};

}  // namespace tarvo::editor
