// The slot dialog: four radio buttons, the first chosen at opening.
#include "application_number_dialog.h"
#include "dialog_fit.h"
#include "ui_text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvo::xfer {

ApplicationNumberDialog::ApplicationNumberDialog(const StoredNames& storedNames, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(uiText(msg::kTitleApplicationNumber));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(uiText(msg::kSelectApplicationNumber)));
    for (int i = 0; i < kLoadSlots; ++i) {
        // The terminal's names are Latin-1 bytes.
        std::string name = QString::fromLatin1(storedNames[std::size_t(i)].c_str()).toStdString();
        buttons_[std::size_t(i)] =
            new QRadioButton(uiText(msg::kApplicationSlot, {std::to_string(i + 1), name}));
        layout->addWidget(buttons_[std::size_t(i)]);
    }
    // Radio buttons with the same parent are auto-exclusive, so checking the first gives a valid
    // choice when the dialog opens, and any later click unchecks it.
    buttons_[0]->setChecked(true);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    fitTitle(*this);
}

// This returns the index of the checked button, or 0 if none is checked, so the result is always
// in 0..kLoadSlots-1.
int ApplicationNumberDialog::slot() const {
    for (int i = 0; i < kLoadSlots; ++i)
        if (buttons_[std::size_t(i)]->isChecked()) return i;
    return 0;
}

}  // namespace tarvo::xfer
