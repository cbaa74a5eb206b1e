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

DisplayDialog::DisplayDialog(DialogEnvironment& env, const CContainerNode& container,
                             const CDisplayNode& node, QWidget* parent)
    : NodeDialog(env, container, node, tr("Display Properties"), parent) {
    // The Display dialog stacks the name form, the text editor seeded with the node's text, and
    // the "Next Node" choice filled from the container with the node's present link.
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

// The text is checked before anything is written, so a refused text returns with `edited`
// untouched; `edited` must be a CDisplayNode for the cast below.
Refusal DisplayDialog::fillContents(CNodeBase& edited) {
    if (Refusal r = text_->check(); r.refused()) return r;
    auto& display = static_cast<CDisplayNode&>(edited);
    text_->store(display.text);
    storeLink(display.next, *next_);
    return noRefusal();
}

// ---- Menu -------------------------------------------------------------------

MenuDialog::MenuDialog(DialogEnvironment& env, const CContainerNode& container,
                       const CMenuNode& node, QWidget* parent)
    : NodeDialog(env, container, node, tr("Menu Properties"), parent) {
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
    // Row 0 holds the headers, so key k (shown as F1, F2, …) sits on grid row k + 1, with its
    // checkbox in column 1 and its target in column 2.
    for (std::size_t k = 0; k < kMenuKeyCount; ++k) {
        const QString keyName = QStringLiteral("F%1").arg(k + 1);
        auto* box = new QCheckBox;
        box->setAccessibleName(tr("%1 Enabled").arg(keyName));
        box->setChecked(node.keys[k].enabled);
        auto* choice = new NodeChoice;
        choice->setAccessibleName(tr("%1 Next Node").arg(keyName));
        // A key that points at the menu itself leads nowhere: shown blank.
        const NodeLink& link = node.keys[k].link;
        // The choice is filled with an empty link when the stored link names this menu, which is
        // also where disabled keys point after a commit.
        choice->fill(container, link.names(NodeType::Menu, node.name()) ? NodeLink{} : link);
        // The target can be picked only while its key is checked, and it follows the checkbox from
        // then on.
        choice->setEnabled(box->isChecked());
        connect(box, &QCheckBox::toggled, choice, &QWidget::setEnabled);
        const int row = int(k) + 1;
        grid->addWidget(new QLabel(keyName), row, 0);
        grid->addWidget(box, row, 1, Qt::AlignHCenter);
        grid->addWidget(choice, row, 2);
        enabled_[k] = box;
        targets_[k] = choice;
    }
    // Focusing the group box, for instance through its "&Keys" mnemonic, puts the focus on F1's
    // checkbox.
    keys->setFocusProxy(enabled_[0]);
    auto* right = new QVBoxLayout;
    right->addWidget(keys);
    right->addStretch();
    columns->addLayout(right);
    body()->addLayout(columns);
}

// As for Display, a refused text stops the commit before the menu is changed.
Refusal MenuDialog::fillContents(CNodeBase& edited) {
    if (Refusal r = text_->check(); r.refused()) return r;
    auto& menu = static_cast<CMenuNode&>(edited);
    text_->store(menu.text);
    // Links to the menu itself carry its present name; a rename follows them.
    const std::u16string& self = node_.name();
    for (std::size_t k = 0; k < kMenuKeyCount; ++k) {
        CMenuNode::Key& key = menu.keys[k];
        const NodeChoice* choice = targets_[k];
        // A disabled key, or one without a target, points at the menu itself.
        const bool toSelf = choice->targetType() == NodeType::Menu && choice->targetName() == self;
        // For example, F2 checked but left blank has targetType None, so it is stored disabled.
        key.enabled = enabled_[k]->isChecked() && choice->targetType() != NodeType::None && !toSelf;
        // Enabled keys store their choice; disabled ones are re-pointed at the menu only when they
        // do not already name it, so a link already naming it is left as it stands.
        if (key.enabled)
            storeLink(key.link, *choice);
        else if (!key.link.names(NodeType::Menu, self))
            key.link.setTarget(NodeType::Menu, self);
    }
    return noRefusal();
}

}  // namespace tarvo::ui
