// NodeDialog: Name, Description and the one change OK makes, through the
// application's editing API.
#include "node_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "form_widgets.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/model/app_editor.h"
#include "tarvo/model/container_node.h"
#include "tarvo/script/ansi_codec.h"

namespace tarvo::ui {

// The label's mnemonic moves focus to the buddy widget.
QLabel* buddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// Keeps references to the container and the node, so both must outlive the dialog.
NodeDialog::NodeDialog(DialogEnvironment& env, const CContainerNode& container,
                       const CNodeBase& node, const QString& title, QWidget* parent)
    : PropertyDialog(env, title, parent), container_(container), node_(node) {}

// Creates name_ and, when asked, description_. Subclasses call it while building their body;
// commit treats a null description_ as keeping the node's own description.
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

// The default mapping sends Description refusals to the description edit when one exists, and
// everything else to the name.
QWidget* NodeDialog::controlFor(const EditResult& refusal, const CNodeBase&) const {
    if (refusal.field == EditField::Description && description_ != nullptr) return description_;
    return name_;
}

Refusal NodeDialog::commit() {
    const std::u16string name = fromQString(name_->text());
    const std::u16string description =
        description_ != nullptr ? description_->storedText() : node_.description();
    // Refused here, on its field, rather than by the next Save for the whole file.
    if (!script::isAnsiRepresentable(description))
        return Refusal::message(msg::kNonWestern, description_);
    // Containers change only name and description, through one dedicated call; fillContents is not
    // used for them.
    if (isContainerType(node_.type())) {
        const EditResult result = env_.editor.setNameAndDescription(node_, name, description);
        return result.ok() ? noRefusal() : Refusal::fromEdit(result, controlFor(result, node_));
    }
    // Other nodes are edited on a clone: name, then description, then the subclass's fields, and
    // the whole clone goes to setNodeContents in one call.
    std::unique_ptr<CNodeBase> edited = node_.clone();
    // A setName failure is reported on the name field before fillContents runs.
    if (!edited->setName(name)) return Refusal::message(msg::kInvalidName, name_);
    if (!edited->setDescription(description))
        return Refusal::message(msg::kDescriptionTooLong, description_);
    if (Refusal r = fillContents(*edited); r.refused()) return r;
    const EditResult result = env_.editor.setNodeContents(node_, *edited);
    // When applied is false nothing changed, and controlFor places the refusal using the edited
    // clone.
    if (!result.applied) return Refusal::fromEdit(result, controlFor(result, *edited));
    // Made, with a word for the user (not every display character was kept).
    if (result.messageId != MessageId{}) {
        const Refusal note = Refusal::fromEdit(result, nullptr);
        env_.messages.report(
            note.diagnostic(result.titleId != TitleId{} ? result.titleId : title::kError));
    }
    return noRefusal();
}

}  // namespace tarvo::ui
