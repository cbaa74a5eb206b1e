// EditStep: one undoable change, recorded as the model changes that made it.
// Every change is a toggle that swaps the model's state with the state the
// change keeps, so undo and redo run the same toggles backwards and forwards,
// and objects keep their identity through any number of undos and redos.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tarvo/model/app_editor.h"

namespace tarvo {

class EditAction {
  public:
    virtual ~EditAction() = default;
    /// Applies the change, or takes it back when it was applied.
    virtual void toggle(CDocContext& doc, ChangeNotice& notice) = 0;
    /// The node whose properties alone the action swaps, or none.
    virtual const CNodeBase* propertiesNode() const { return nullptr; }
};

class EditStep {
  public:
    explicit EditStep(CDocContext& doc) : doc_(doc) {}

    // Each of these changes the model now and records the change.

    /// Gives `node` the properties of `state` (a node of its type; for a
    /// container only its own properties are taken).
    void setProperties(CNodeBase& node, std::unique_ptr<CNodeBase> state);
    /// Files `node` in `container` under its node key.
    void insertNode(CContainerNode& container, std::unique_ptr<CNodeBase> node);
    void removeNode(CContainerNode& container, const CNodeBase& node);
    void insertChildFrame(CFrameNode& parent, std::unique_ptr<CFrameNode> frame);
    void removeChildFrame(CFrameNode& parent, const CFrameNode& frame);
    void insertSubroutine(std::unique_ptr<CSubroutineNode> sub);
    void removeSubroutine(const CSubroutineNode& sub);
    void insertDeclaration(std::unique_ptr<CNodeBase> declaration);
    void removeDeclaration(const CNodeBase& declaration);
    /// Re-files `node` under the key of its current name (after a rename).
    void refile(const CNodeBase& node, std::u16string_view oldName);
    void setCharset(const DisplayCharset& charset);
    void setSettings(const AppSettings& settings);

    bool empty() const { return actions_.empty(); }
    /// Appends the changes of `later` (made after this step's) to this step,
    /// so both are undone and redone as one. A property change of a node
    /// this step has already changed is dropped while the step holds nothing
    /// but property changes: the first one keeps the state before the step,
    /// and later ones would only repeat intermediate states (a drag).
    void absorb(EditStep&& later);
    void undo(ChangeNotice& notice);
    void redo(ChangeNotice& notice);
    /// What the step changed when it was made.
    const ChangeNotice& notice() const { return notice_; }

  private:
    void apply(std::unique_ptr<EditAction> action);

    CDocContext& doc_;
    std::vector<std::unique_ptr<EditAction>> actions_;
    ChangeNotice notice_;
    /// The nodes whose properties the step changes while it changes nothing
    /// else (see absorb).
    std::vector<const CNodeBase*> propertyNodes_;
    bool onlyProperties_ = true;
};

/// A copy of a node's own properties: clone() for nodes and declarations, an
/// empty container with the container's properties for frames and subroutines.
std::unique_ptr<CNodeBase> propertiesOf(const CNodeBase& node);

}  // namespace tarvo
