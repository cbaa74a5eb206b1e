// NodeDialog: Name, Description and the rename, through the application.
#include "node_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "form_widgets.h"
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
        // A copy of the old name: the rename changes the text a view would see.
        const std::u16string oldName = node_.name();
        if (!env_.doc.renameNode(container_, oldName, name, node_.type()))
            return Refusal::message(kMessageDuplicateName, name_);
    }
    if (description_ != nullptr) node_.setDescription(description_->storedText());
    return noRefusal();
}

}  // namespace tarvo::ui
