// NodeDialog: the part every node and container dialog shares — the node,
// its container, the Name and Description fields, and the OK that hands an
// edited copy of the node to the editing API as one undoable change.
#pragma once

#include <QString>

#include "property_dialog.h"
#include "tarvo/model/edit_result.h"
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
    NodeDialog(DialogEnvironment& env, const CContainerNode& container, const CNodeBase& node,
               const QString& title, QWidget* parent);

    /// A form holding "&Name:" and, unless left out, "&Description:";
    /// dialogs add their own rows below.
    QFormLayout* makeNameForm(bool withDescription = true);

    /// Writes the form into `edited`, a copy of the node that already
    /// carries the typed name and description. Links to the node itself keep
    /// the name the node has now (the rename follows them). Answers what the
    /// form itself refuses, or nothing.
    virtual Refusal fillContents(CNodeBase& edited) = 0;
    /// The control to focus for a refusal of the editing API; `edited` is
    /// the copy that was refused. Name and description by default.
    virtual QWidget* controlFor(const EditResult& refusal, const CNodeBase& edited) const;

    const CContainerNode& container_;
    const CNodeBase& node_;
    QLineEdit* name_ = nullptr;
    DescriptionEdit* description_ = nullptr;

  private:
    /// The copy filled by fillContents(), stored through the editing API;
    /// frames and subroutines store their name and description.
    Refusal commit() final;
};

/// A label whose mnemonic moves the focus to `buddy`.
QLabel* buddyLabel(const QString& text, QWidget* buddy);

}  // namespace tarvo::ui
