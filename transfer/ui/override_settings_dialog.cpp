// The override dialog. Opening it asks for the application to be sent; OK makes
// the boxes the transfer's flags, Cancel drops every override.
#include "override_settings_dialog.h"
#include "dialog_fit.h"
#include "ui_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tarvo/xfer/protocol/step_table.h"
#include "tarvo/xfer/protocol/transfer_session.h"

namespace tarvo::xfer {

// Fills three check boxes and three rate radio buttons from a starting OverrideState, and keeps
// that state in opening_. After exec(), editOverrideSettings asks accepted() or cancelled() for
// the new state. accepted() builds it from the widgets alone, except for a trace level above one,
// which it takes from opening_. cancelled() returns the opening copy with only the override flags
// cleared. The three radio buttons share one group box, so Qt's auto-exclusivity lets only one of
// them be checked at a time.
OverrideSettingsDialog::OverrideSettingsDialog(const OverrideState& state, QWidget* parent)
    : QDialog(parent), opening_(state) {
    setWindowTitle(uiText(msg::kTitleOverrideSettings));
    auto* layout = new QVBoxLayout(this);
    system_ = new QCheckBox(uiText(msg::kLabelSendSystem));
    toFile_ = new QCheckBox(uiText(msg::kLabelToFile));
    trace_ = new QCheckBox(uiText(msg::kLabelTrace));
    // Only the send-OS bit shows here; the send-application bit has no box, because accepted()
    // always sets it.
    system_->setChecked(state.overrideFlags & kOverrideSendOs);
    toFile_->setChecked(state.fileMode);
    // The box shows only whether the level is above zero; a higher level survives in opening_ for
    // accepted().
    trace_->setChecked(state.traceLevel > 0);
    for (QCheckBox* box : {system_, toFile_, trace_}) layout->addWidget(box);

    auto* rates = new QGroupBox(uiText(msg::kLabelMaxBaud));
    auto* rateLayout = new QVBoxLayout(rates);
    rate38400_ = new QRadioButton("38400");
    rate19200_ = new QRadioButton("19200");
    rate9600_ = new QRadioButton("9600");
    for (QRadioButton* b : {rate38400_, rate19200_, rate9600_}) rateLayout->addWidget(b);
    // A rate other than 38400 or 19200 ticks the 9600 button, so an emulator setting opened and
    // confirmed unchanged comes back as kMaxBaud9600.
    rateButton(state.maxBaud)->setChecked(true);
    layout->addWidget(rates);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    fitTitle(*this);
}

QRadioButton* OverrideSettingsDialog::rateButton(int maxBaud) const {
    switch (maxBaud) {
        case kMaxBaud38400:
            return rate38400_;
        case kMaxBaud19200:
            return rate19200_;
        default:
            return rate9600_;  // 9600 and the emulator setting
    }
}

OverrideState OverrideSettingsDialog::accepted() const {
    OverrideState s;
    // Opening the dialog always asks for the application to be sent.
    s.overrideFlags = kOverrideSendApp | (system_->isChecked() ? kOverrideSendOs : 0);
    s.fileMode = toFile_->isChecked();
    // The box gives level 1; the hidden trace file level stays while the box is on.
    s.traceLevel = trace_->isChecked() ? (opening_.traceLevel > 0 ? opening_.traceLevel : 1) : 0;
    if (rate38400_->isChecked())
        s.maxBaud = kMaxBaud38400;
    else if (rate19200_->isChecked())
        s.maxBaud = kMaxBaud19200;
    else
        s.maxBaud = kMaxBaud9600;
    return s;
}

OverrideState OverrideSettingsDialog::cancelled() const {
    // Copying opening_ keeps fileMode, traceLevel and maxBaud as they were at opening, whatever
    // was clicked in the meantime.
    OverrideState s = opening_;
    s.overrideFlags = 0;
    return s;
}

bool editOverrideSettings(OverrideState& state, QWidget* parent) {
    OverrideSettingsDialog dialog(state, parent);
    // Both outcomes overwrite state, so Cancel or closing the window still clears the override
    // flags.
    bool ok = dialog.exec() == QDialog::Accepted;
    state = ok ? dialog.accepted() : dialog.cancelled();
    return ok;
}

}  // namespace tarvo::xfer
