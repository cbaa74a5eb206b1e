// The download-options dialog; closing it any other way cancels the download.
#include "download_options_dialog.h"
#include "dialog_fit.h"
#include "ui_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvo::xfer {

// Builds a dialog with four word-wrapped text labels above a row of three buttons. Each button's
// clicked signal ends the dialog through done() with its Choice, so exec() and result() give that
// Choice as an int. button() maps a Choice back to its push button, which is how the tests click
// one. fitTitle runs last, after the fixed minimum width is set, so it widens the dialog only when
// its title needs more room.
DownloadOptionsDialog::DownloadOptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(uiText(msg::kTitleDownloadOptions));
    auto* layout = new QVBoxLayout(this);
    for (int id : {msg::kOsMismatch, msg::kOsOptionBoth, msg::kOsOptionApplicationOnly,
                   msg::kOsOptionCancel}) {
        auto* label = new QLabel(uiText(id));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    both_ = new QPushButton(uiText(msg::kButtonOsAndApplication));
    appOnly_ = new QPushButton(uiText(msg::kButtonApplicationOnly));
    cancel_ = new QPushButton(uiText(msg::kButtonCancelDownload));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {both_, appOnly_, cancel_}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(both_, &QPushButton::clicked, this, [this] { done(OsAndApplication); });
    connect(appOnly_, &QPushButton::clicked, this, [this] { done(ApplicationOnly); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(CancelDownload); });
    // Making Cancel the default means Enter ends the dialog as a cancelled download rather than
    // starting one.
    cancel_->setDefault(true);
    setMinimumWidth(520);
    fitTitle(*this);
}

QPushButton* DownloadOptionsDialog::button(Choice choice) const {
    switch (choice) {
        case OsAndApplication:
            return both_;
        case ApplicationOnly:
            return appOnly_;
        // Any value other than the two named choices, CancelDownload included, maps to the cancel
        // button.
        default:
            return cancel_;
    }
}

}  // namespace tarvo::xfer
