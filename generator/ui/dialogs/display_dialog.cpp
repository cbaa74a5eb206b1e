// The Display and Menu dialogs. Their calls into the model sit in commit().
#include "display_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "display_text_editor.h"
#include "form_widgets.h"

namespace tarvo::ui {

// ---- Display ----------------------------------------------------------------

DisplayDialog::DisplayDialog(DialogEnvironment& env, CContainerNode& container, CDisplayNode& node,
                             QWidget* parent)
    : NodeDialog(env, container, node, tr("Display Properties"), parent), display_(node) {
    QFormLayout* form = makeNameForm();
    body()->addLayout(form);
    text_ = new DisplayTextEditor(env, node.text);
    body()->addWidget(text_);
    next_ = new NodeChoice;
    next_->fill(container, node.next);
    auto* nextForm = new QFormLayout;
    nextForm->addRow(buddyLabel(tr("Nex&t Node:"), next_), next_);
    body()->addLayout(nextForm);
}

Refusal DisplayDialog::commit() {
    if (Refusal r = checkName(); r.refused()) return r;
    if (Refusal r = text_->check(); r.refused()) return r;
    if (Refusal r = commitNameAndDescription(); r.refused()) return r;
    text_->commit(display_.text);
    storeLink(display_.next, *next_);
    return noRefusal();
}

// ---- Menu -------------------------------------------------------------------

MenuDialog::MenuDialog(DialogEnvironment& env, CContainerNode& container, CMenuNode& node,
                       QWidget* parent)
    : NodeDialog(env, container, node, tr("Menu Properties"), parent), menu_(node) {
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(makeNameForm());
    text_ = new DisplayTextEditor(env, node.text);
    left->addWidget(text_);
    left->addStretch();
    columns->addLayout(left);

    auto* keys = new QGroupBox(tr("Function &Keys"));
    auto* grid = new QGridLayout(keys);
    grid->addWidget(new QLabel(tr("Key")), 0, 0);
    grid->addWidget(new QLabel(tr("Enabled")), 0, 1);
    grid->addWidget(new QLabel(tr("Next Node")), 0, 2);
    for (std::size_t k = 0; k < kMenuKeyCount; ++k) {
        const QString keyName = QStringLiteral("F%1").arg(k + 1);
        auto* box = new QCheckBox;
        box->setAccessibleName(tr("%1 Enabled").arg(keyName));
        box->setChecked(node.keys[k].enabled);
        auto* choice = new NodeChoice;
        choice->setAccessibleName(tr("%1 Next Node").arg(keyName));
        // A key that points at the menu itself leads nowhere: shown blank.
        const NodeLink& link = node.keys[k].link;
        choice->fill(container, link.names(NodeType::Menu, node.name()) ? NodeLink{} : link);
        choice->setEnabled(box->isChecked());
        connect(box, &QCheckBox::toggled, choice, &QWidget::setEnabled);
        const int row = int(k) + 1;
        grid->addWidget(new QLabel(keyName), row, 0);
        grid->addWidget(box, row, 1, Qt::AlignHCenter);
        grid->addWidget(choice, row, 2);
        enabled_[k] = box;
        targets_[k] = choice;
    }
    keys->setFocusProxy(enabled_[0]);
    auto* right = new QVBoxLayout;
    right->addWidget(keys);
    right->addStretch();
    columns->addLayout(right);
    body()->addLayout(columns);
}

Refusal MenuDialog::commit() {
    if (Refusal r = checkName(); r.refused()) return r;
    if (Refusal r = text_->check(); r.refused()) return r;
    const std::u16string oldName = menu_.name();
    if (Refusal r = commitNameAndDescription(); r.refused()) return r;
    text_->commit(menu_.text);
    for (std::size_t k = 0; k < kMenuKeyCount; ++k) {
        NodeLink& link = menu_.keys[k].link;
        const NodeChoice* choice = targets_[k];
        // A disabled key, or one without a target, points at the menu itself.
        const bool toSelf =
            choice->targetType() == NodeType::Menu && choice->targetName() == oldName;
        const bool leads =
            enabled_[k]->isChecked() && choice->targetType() != NodeType::None && !toSelf;
        const NodeType type = leads ? choice->targetType() : NodeType::Menu;
        const std::u16string name = leads ? choice->targetName() : menu_.name();
        if (!link.names(type, name)) link.setTarget(type, name);
    }
    menu_.updateEnabledFlags();
    return noRefusal();
}

}  // namespace tarvo::ui
