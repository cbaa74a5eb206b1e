// Frame, Subroutine, Start, Exit and Call dialogs. Each one's calls into the
// model sit in its commit().
#include "container_dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "form_widgets.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/model/entry_node.h"
#include "tarvo/model/frame_node.h"
#include "tarvo/model/subroutine_node.h"

namespace tarvo::ui {

namespace {
// Gives a title such as "Frame Properties" from the type's name.
QString propertiesTitle(NodeType type) {
    return QStringLiteral("%1 Properties").arg(toQString(typeName(type)));
}
}  // namespace

// ---- Frame and Subroutine ---------------------------------------------------

ContainerDialog::ContainerDialog(DialogEnvironment& env, const CContainerNode& holder,
                                 const CContainerNode& container, QWidget* parent)
    : NodeDialog(env, holder, container, propertiesTitle(container.type()), parent) {
    // Frame and Subroutine dialogs add no fields of their own beyond the name form.
    body()->addLayout(makeNameForm());
}

// There is nothing beyond name and description to store, so this never refuses.
Refusal ContainerDialog::fillContents(CNodeBase&) {
    return noRefusal();  // a frame or subroutine takes its name and description only
}

// ---- Start ------------------------------------------------------------------

StartDialog::StartDialog(DialogEnvironment& env, const CContainerNode& container, QWidget* parent)
    : NodeDialog(env, container, container.entry(), tr("Start"), parent) {
    QFormLayout* form = makeNameForm(false);
    // The Start node is named after its container; renaming is the container's.
    name_->setReadOnly(true);
    // With no focus, the read-only name is skipped, and typing starts in the Start choice below.
    name_->setFocusPolicy(Qt::NoFocus);
    start_ = new NodeChoice;
    // The choice is filled from this container, starting from the entry's current next link.
    start_->fill(container, container.entry().next);
    form->addRow(buddyLabel(tr("&Start at:"), start_), start_);
    body()->addLayout(form);
    start_->setFocus();
}

Refusal StartDialog::fillContents(CNodeBase& edited) {
    // The edited node is the container's entry node handed to NodeDialog, which is why the cast to
    // CEntryNode holds.
    storeLink(static_cast<CEntryNode&>(edited).next, *start_);
    return noRefusal();
}

// ---- Exit -------------------------------------------------------------------

ExitDialog::ExitDialog(DialogEnvironment& env, const CContainerNode& container,
                       const CExitNode& node, QWidget* parent)
    : NodeDialog(env, container, node, propertiesTitle(NodeType::Exit), parent) {
    QFormLayout* form = makeNameForm();
    const NodeLink& t = node.target;
    // Display only: "(not linked)" or "name (type)" of the target; fillContents never changes it.
    target_ =
        new QLabel(t.isEmpty() ? tr("(not linked)")
                               : QStringLiteral("%1 (%2)").arg(toQString(t.targetName),
                                                               toQString(typeName(t.targetType))));
    target_->setToolTip(tr("Draw the link from this frame's figure in its parent frame."));
    form->addRow(tr("Continues at:"), target_);
    body()->addLayout(form);
}

Refusal ExitDialog::fillContents(CNodeBase&) {
    return noRefusal();  // the target is drawn in the parent frame
}

// ---- Call -------------------------------------------------------------------

CallDialog::CallDialog(DialogEnvironment& env, const CContainerNode& container,
                       const CCallNode& node, QWidget* parent)
    : NodeDialog(env, container, node, propertiesTitle(NodeType::Call), parent) {
    QFormLayout* form = makeNameForm();
    subroutine_ = new QComboBox;
    subroutine_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Item 0 carries an empty string as data, which fillContents reads as "call nothing".
    subroutine_->addItem(tr("[ No Subroutine ]"), QString());
    for (const auto& [key, sub] : env.doc.subroutines())
        subroutine_->addItem(toQString(sub->name()), toQString(sub->name()));
    const QString called = toQString(node.subroutine.targetName);
    // A called subroutine that is no longer in the document is still listed by name, so opening
    // and committing the dialog keeps the call unchanged.
    if (!called.isEmpty() && subroutine_->findData(called) < 0)
        subroutine_->addItem(called, called);
    // The lookup finds the name here, because it was added just above whenever it was missing.
    subroutine_->setCurrentIndex(called.isEmpty() ? 0 : subroutine_->findData(called));
    form->addRow(buddyLabel(tr("Call &Subroutine:"), subroutine_), subroutine_);
    next_ = new NodeChoice;
    next_->fill(container, node.next);
    form->addRow(buddyLabel(tr("Nex&t Node:"), next_), next_);
    body()->addLayout(form);
}

Refusal CallDialog::fillContents(CNodeBase& edited) {
    auto& call = static_cast<CCallNode&>(edited);
    const std::u16string called = fromQString(subroutine_->currentData().toString());
    // "[ No Subroutine ]" clears the link; the target is set only when the link does not already
    // name this subroutine, so an unchanged choice leaves the link as it was.
    if (called.empty())
        call.subroutine.clear();
    else if (!call.subroutine.names(NodeType::Subroutine, called))
        call.subroutine.setTarget(NodeType::Subroutine, called);
    // The Next Node choice is written into the call's next link after the subroutine.
    storeLink(call.next, *next_);
    return noRefusal();
}

}  // namespace tarvo::ui
