// PropertyDialog: OK, Cancel and the refusal path.
#include "property_dialog.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialog_keyboard.h"
#include "tarvo/common/generator_strings.h"

namespace tarvo::ui {

namespace {

/// Brings the tab page holding `field` to the front, outermost tab first.
void revealTabsOf(QWidget* field) {
    QWidget* child = field;
    for (QWidget* w = field->parentWidget(); w != nullptr; child = w, w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w);
        if (stack == nullptr) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(child);
        else
            stack->setCurrentWidget(child);
    }
}

}  // namespace

PropertyDialog::PropertyDialog(DialogEnvironment& env, const QString& title, QWidget* parent)
    : QDialog(parent), env_(env) {
    setWindowTitle(title);
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    outer->addLayout(body_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));
    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons_, &QDialogButtonBox::accepted, this, &PropertyDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &PropertyDialog::reject);
    outer->addWidget(buttons_);
    DialogKeyboard::install(*this);
}

QPushButton* PropertyDialog::okButton() const {
    return buttons_->button(QDialogButtonBox::Ok);
}

QPushButton* PropertyDialog::cancelButton() const {
    return buttons_->button(QDialogButtonBox::Cancel);
}

void PropertyDialog::setCancelAllowed(bool allowed) {
    cancelAllowed_ = allowed;
    cancelButton()->setEnabled(allowed);
}

void PropertyDialog::showRefusal(const Refusal& refusal) {
    env_.messages.report(refusal.diagnostic(title::kError));
    if (refusal.field == nullptr) return;
    revealTabsOf(refusal.field);
    refusal.field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(refusal.field)) edit->selectAll();
}

void PropertyDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(focusWidget());
        button != nullptr && button->autoDefault()) {
        button->click();
        return;
    }
    if (okButton()->isEnabled()) okButton()->click();
}

void PropertyDialog::accept() {
    const Refusal refusal = commit();
    if (refusal.refused()) {
        showRefusal(refusal);
        return;
    }
    changed_ = true;
    QDialog::accept();
}

void PropertyDialog::reject() {
    if (!cancelAllowed_) return;
    QDialog::reject();
}

}  // namespace tarvo::ui
