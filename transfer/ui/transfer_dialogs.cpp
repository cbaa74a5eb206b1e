// The real dialogs behind TransferDialogs.
#include "transfer_dialogs.h"
#include "ui_text.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "application_number_dialog.h"
#include "download_options_dialog.h"
#include "message_dialog.h"
#include "port_dialog.h"
#include "tarvo/help/help_viewer.h"

namespace tarvo::xfer {

// Only an accepted dialog yields its slot; Cancel, Esc or closing the box all give -1, the
// interface's cancel value.
int QtTransferDialogs::chooseLoadSlot(const StoredNames& storedNames) {
    ApplicationNumberDialog dialog(storedNames, parent_);
    return dialog.exec() == QDialog::Accepted ? dialog.slot() : -1;
}

// Nothing is mapped here, so the values DownloadOptionsDialog finishes with must be exactly the
// interface's 1, 2 and 0.
int QtTransferDialogs::chooseDownloadOptions() {
    DownloadOptionsDialog dialog(parent_);
    return dialog.exec();  // the button's choice; Esc and close give 0 (cancel)
}

void setUpImageFileDialog(QFileDialog& dialog) {
    dialog.setWindowTitle(uiText(msg::kTitleOpenImage));
    dialog.setNameFilter(uiText(msg::kImageFilter));
    // ExistingFile mode accepts only a file that is already there, so a typed name for a new file
    // is refused by the dialog itself.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A name typed without its extension ("app") means the image "app.hex".
    dialog.setDefaultSuffix(kImageExtension);
}

std::optional<std::string> QtTransferDialogs::chooseImageFile(const std::string& startDir) {
    QFileDialog dialog(parent_);
    // The directory is set before the shared setup, which leaves it alone, so the caller's start
    // folder is the one shown.
    dialog.setDirectory(QString::fromStdString(startDir));
    setUpImageFileDialog(dialog);
    // The emptiness check guards the front() call below, which would be undefined on an empty
    // list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void QtTransferDialogs::showMessage(const std::string& caption, const std::string& text,
                                    bool error) {
    // The box is modal: the call returns only after the user has dismissed it, so the caller never
    // runs on while a message is shown.
    MessageDialog box(QString::fromStdString(caption), QString::fromStdString(text), error,
                      parent_);
    box.exec();
}

bool QtTransferDialogs::askYesNo(const std::string& caption, const std::string& text) {
    // No is the default button, and any answer other than Yes, a closed box included, counts as
    // No.
    return QMessageBox::question(parent_, QString::fromStdString(caption),
                                 QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

std::optional<PortChoice> QtTransferDialogs::choosePort(const std::vector<PortEntry>& ports,
                                                        const PortChoice& current) {
    PortDialog dialog(ports, current, parent_);
    // A rejected dialog yields nullopt, so the caller keeps its current port unchanged.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selected();
}

bool QtTransferDialogs::openInBrowser(const std::string& page) {
    // The page is a local path made into a file URL; the success flag is what help() uses to fall
    // back to showHelpPage.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page)));
}

void QtTransferDialogs::showHelpPage(const std::string& page) {
    // The page is plain HTML that the shared help window renders well enough.
    help::HelpViewer viewer(uiText(msg::kTitleHelp), QUrl(), parent_);
    viewer.showPage(QUrl::fromLocalFile(QString::fromStdString(page)));
    // Size is set before exec() because exec() blocks until the viewer is closed.
    viewer.resize(640, 480);
    viewer.exec();
}

}  // namespace tarvo::xfer
