// EditorFixture: a new application with its editing API, and the loader's
// operations that build a starting application for a test without undo steps.
#pragma once

#include <gtest/gtest.h>

#include "tarvo/model/app_editor.h"
#include "tarvo/model/model.h"

namespace tarvo {

class EditorFixture : public ::testing::Test {
  protected:
    std::unique_ptr<CDocContext> doc = CDocContext::createNew();
    CFrameNode& root = doc->rootFrame();
    AppEditor editor{*doc};

    template <class Node>
    Node* add(CContainerNode& container, std::u16string name) {
        return static_cast<Node*>(
            doc->addNode(container, std::make_unique<Node>(std::move(name)), true));
    }
    CSubroutineNode* addSub(CFrameNode& frame, std::u16string name) {
        auto* sub = doc->addSubroutine(frame, std::make_unique<CSubroutineNode>(std::move(name)));
        frame.ownedSubroutines.push_back(sub->name());
        return sub;
    }
    /// A child frame with an exit towards (type, name) of its parent.
    CExitNode* exitTo(CFrameNode& child, NodeType type, std::u16string name) {
        auto* exit = add<CExitNode>(child, name);
        exit->target.setTarget(type, name);
        child.exitRecords[makeNodeKey(type, name)] = ExitRecord{name, exit->target};
        return exit;
    }
    /// Submits an edited copy of `node` made by `change` (a dialog's OK).
    template <class Node, class Change>
    EditResult submit(const Node& node, Change change) {
        auto copy = node.clone();
        change(static_cast<Node&>(*copy));
        return editor.setNodeContents(node, *copy);
    }
};

}  // namespace tarvo
