// The Input dialog: the tabs "Input From", "Track Size", "Display" and "Store Info".
#pragma once

#include <array>

#include "node_dialog.h"
#include "tarvo/model/input_node.h"

// Forward declarations keep the Qt widget headers out of this header.
class QCheckBox;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace tarvo::ui {

class DeclarationChoice;
class DestinationOperandEditor;
class NodeChoice;

// Edits a copy of an Input node: the constructor fills four tabs from the node, updateEnabling
// keeps dependent controls in step, and fillContents writes every control back into the clone that
// NodeDialog::commit passes on.
class InputDialog : public NodeDialog {
    Q_OBJECT
  public:
    InputDialog(DialogEnvironment& env, const CContainerNode& container, const CInputNode& node,
                QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    // std::array operator[] does no bounds check, unlike MenuDialog's at(), so the channel must be
    // in range.
    QCheckBox* channelBox(InputChannel c) const { return channelOn_[std::size_t(c)]; }
    NodeChoice* channelChoice(InputChannel c) const { return channelNext_[std::size_t(c)]; }
    QSpinBox* timeoutBox() const { return timeout_; }
    NodeChoice* errorChoice() const { return error_; }
    QCheckBox* sizeBox() const { return sizeOn_; }
    DeclarationChoice* sizeRegisterChoice() const { return sizeRegister_; }
    QCheckBox* echoBox() const { return echoOn_; }
    QRadioButton* cursorButton() const { return atCursor_; }
    QRadioButton* positionButton() const { return atPosition_; }
    QSpinBox* rowBox() const { return row_; }
    QSpinBox* columnBox() const { return column_; }
    QCheckBox* clearBox() const { return clearOn_; }
    QRadioButton* toEndOfLineButton() const { return toEndOfLine_; }
    QRadioButton* countButton() const { return byCount_; }
    QSpinBox* countBox() const { return count_; }
    DestinationOperandEditor* storeEditor() const { return store_; }

  protected:
    Refusal fillContents(CNodeBase& edited) override;
    QWidget* controlFor(const EditResult& refusal, const CNodeBase& edited) const override;

  private:
    void updateEnabling();

    QTabWidget* tabs_;
    // One check box and one Next Node list per channel, indexed like node.channels.
    std::array<QCheckBox*, kInputChannelCount> channelOn_{};
    std::array<NodeChoice*, kInputChannelCount> channelNext_{};
    QSpinBox* timeout_;
    NodeChoice* error_;
    QCheckBox* sizeOn_;
    DeclarationChoice* sizeRegister_;
    QCheckBox* echoOn_;
    QRadioButton* atCursor_;
    QRadioButton* atPosition_;
    QSpinBox* row_;
    QSpinBox* column_;
    QCheckBox* clearOn_;
    QRadioButton* toEndOfLine_;
    QRadioButton* byCount_;
    QSpinBox* count_;
    DestinationOperandEditor* store_;
};

}  // namespace tarvo::ui
