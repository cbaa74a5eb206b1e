// NodeDialog: Name, Description and the rename, through the application.
#include "node_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "form_widgets.h"
#include "tarvo/model/app_editor.h"
#include "tarvo/model/declarations.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/model/node_key.h"

namespace tarvo::ui {

QLabel* buddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

NodeDialog::NodeDialog(DialogEnvironment& env, CContainerNode& container, CNodeBase& node,
                       const QString& title, QWidget* parent)
    : PropertyDialog(env, title, parent), container_(container), node_(node) {}

QFormLayout* NodeDialog::makeNameForm(bool withDescription) {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    name_ = makeNameEdit(node_.type());
    name_->setText(toQString(node_.name()));
    form->addRow(buddyLabel(tr("&Name:"), name_), name_);
    if (withDescription) {
        description_ = new DescriptionEdit;
        description_->setStoredText(node_.description());
        form->addRow(buddyLabel(tr("&Description:"), description_), description_);
    }
    return form;
}

Refusal NodeDialog::checkName() const {
    const std::u16string name = fromQString(name_->text());
    if (name == node_.name()) return noRefusal();
    if (!isValidName(name)) return Refusal::message(kMessageInvalidName, name_);
    const CNodeBase* holder = env_.doc.findNode(container_, name, node_.type());
    if (holder != nullptr && holder != &node_)
        return Refusal::message(kMessageDuplicateName, name_);
    return noRefusal();
}

Refusal NodeDialog::commitNameAndDescription() {
    const std::u16string name = fromQString(name_->text());
    if (name != node_.name()) {
        if (EditResult r = env_.editor.renameNode(node_, name); !r.ok())
            return Refusal::fromEdit(r, name_);
    }
    if (description_ != nullptr) {
        if (EditResult r = env_.editor.setDescription(node_, description_->storedText()); !r.ok())
            return Refusal::fromEdit(r, description_);
    }
    return noRefusal();
}

}  // namespace tarvo::ui
