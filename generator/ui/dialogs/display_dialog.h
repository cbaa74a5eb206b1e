// The Display and Menu dialogs: name, description, screen text and where the
// flow goes next (Menu: by function key).
#pragma once

#include <array>

#include "node_dialog.h"
#include "tarvo/model/display_node.h"
#include "tarvo/model/menu_node.h"

class QCheckBox;

namespace tarvo::ui {

class DisplayTextEditor;
class NodeChoice;

// Edits a Display node's screen text and single Next Node target. fillContents is the hook
// NodeDialog::commit calls on the cloned node after setting name and description, and a Refusal it
// returns stops the commit before the editing API is called.
class DisplayDialog : public NodeDialog {
    Q_OBJECT
  public:
    DisplayDialog(DialogEnvironment& env, const CContainerNode& container, const CDisplayNode& node,
                  QWidget* parent = nullptr);
    DisplayTextEditor* textEditor() const { return text_; }
    NodeChoice* nextChoice() const { return next_; }

  protected:
    Refusal fillContents(CNodeBase& edited) override;

  private:
    DisplayTextEditor* text_;
    NodeChoice* next_;
};

// Edits a Menu node's screen text, plus one enable box and one target list for each function key.
class MenuDialog : public NodeDialog {
    Q_OBJECT
  public:
    MenuDialog(DialogEnvironment& env, const CContainerNode& container, const CMenuNode& node,
               QWidget* parent = nullptr);
    DisplayTextEditor* textEditor() const { return text_; }
    // at() throws std::out_of_range for a key outside 0 to kMenuKeyCount - 1, including a negative
    // key, which converts to a huge size_t; it never reads past the array.
    QCheckBox* enabledBox(int key) const { return enabled_.at(std::size_t(key)); }
    NodeChoice* keyChoice(int key) const { return targets_.at(std::size_t(key)); }

  protected:
    Refusal fillContents(CNodeBase& edited) override;

  private:
    DisplayTextEditor* text_;
    // Indexed by function key and value-initialised, so a slot not yet filled reads as nullptr.
    std::array<QCheckBox*, kMenuKeyCount> enabled_{};
    std::array<NodeChoice*, kMenuKeyCount> targets_{};
};

}  // namespace tarvo::ui
