// NodeDialog: the part every node and container dialog shares — the node,
// its container, the Name and Description fields and the rename on OK.
#pragma once

#include <QString>

#include "property_dialog.h"
#include "tarvo/model/node_base.h"

class QFormLayout;
class QLabel;
class QLineEdit;

namespace tarvo {
class CContainerNode;
}

namespace tarvo::ui {

class DescriptionEdit;

class NodeDialog : public PropertyDialog {
    Q_OBJECT
  public:
    QLineEdit* nameEdit() const { return name_; }
    DescriptionEdit* descriptionEdit() const { return description_; }

  protected:
    /// `container` holds `node`: for a child frame its parent frame, for the
    /// root frame and for a subroutine the container itself.
    NodeDialog(DialogEnvironment& env, CContainerNode& container, CNodeBase& node,
               const QString& title, QWidget* parent);

    /// A form holding "&Name:" and, unless left out, "&Description:";
    /// dialogs add their own rows below.
    QFormLayout* makeNameForm(bool withDescription = true);

    /// The name checks, made before anything changes: the naming rules (327)
    /// and uniqueness in the container (309).
    Refusal checkName() const;
    /// Stores name and description (after every check passed).
    Refusal commitNameAndDescription();

    CContainerNode& container_;
    CNodeBase& node_;
    QLineEdit* name_ = nullptr;
    DescriptionEdit* description_ = nullptr;
};

/// A label whose mnemonic moves the focus to `buddy`.
QLabel* buddyLabel(const QString& text, QWidget* buddy);

}  // namespace tarvo::ui
