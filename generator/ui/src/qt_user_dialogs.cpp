// Message boxes and file dialogs of the generator's windows.
#include "qt_user_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "message_dialog.h"
#include "tarvo/common/diagnostic.h"

namespace tarvo::ui {

namespace {

const char* const kScriptFilter = "Tarvo Source Files(*.scr)";

// Takes the size explicitly, so embedded NUL bytes are kept instead of ending the string.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Information, and any value outside the enum, falls through to the Information icon.
QMessageBox::Icon boxIcon(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return QMessageBox::Critical;
        case Severity::Warning:
            return QMessageBox::Warning;
        case Severity::Information:
            break;
    }
    return QMessageBox::Information;
}

}  // namespace

bool QtUserDialogs::runDetailsDialog(const Diagnostic& d, DetailsButtons buttons) {
    // Ids the table lacks give empty texts, so the dialog shows its fallbacks.
    QString title;
    QString message;
    // Plain diagnostics carry their own caption and text. Other diagnostics look up each id in the
    // string table only when the table has it.
    if (d.plain()) {
        title = fromUtf8(d.caption);
        message = fromUtf8(d.text);
    } else {
        if (hasGeneratorString(d.title)) title = fromUtf8(diagnosticTitle(d));
        if (hasGeneratorString(d.message)) message = fromUtf8(diagnosticText(d));
    }
    // The icon is always the warning icon, whatever the diagnostic's severity.
    MessageDialog dialog(title, message, fromUtf8(d.details), buttons, DetailsIcon::Warning,
                         parent_);
    // Only an accept (Yes or Ok) answers true; No, Cancel and closing the window all answer false.
    return dialog.exec() == QDialog::Accepted;
}

void QtUserDialogs::report(const Diagnostic& d) {
    // A diagnostic with details uses the details dialog, whose answer is ignored here.
    if (!d.details.empty()) {
        runDetailsDialog(d, DetailsButtons::OkOnly);
        return;
    }
    QMessageBox box(boxIcon(d.severity), fromUtf8(diagnosticTitle(d)), fromUtf8(diagnosticText(d)),
                    QMessageBox::Ok, parent_);
    box.exec();
}

Answer QtUserDialogs::ask(const Diagnostic& d, Buttons buttons) {
    // With details, OkCancel maps a reject to Cancel, while both YesNo and YesNoCancel get a
    // Yes/No dialog whose reject answers No.
    if (!d.details.empty()) {
        if (buttons == Buttons::OkCancel)
            return runDetailsDialog(d, DetailsButtons::OkCancel) ? Answer::Yes : Answer::Cancel;
        return runDetailsDialog(d, DetailsButtons::YesNo) ? Answer::Yes : Answer::No;
    }
    // Buttons::YesNo and Buttons::YesNoCancel get the matching buttons; any other value gets Ok
    // and Cancel.
    const QMessageBox::StandardButtons shown =
        buttons == Buttons::YesNo         ? QMessageBox::Yes | QMessageBox::No
        : buttons == Buttons::YesNoCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                          : QMessageBox::Ok | QMessageBox::Cancel;
    // The default button is Ok for Buttons::OkCancel and Yes for the rest.
    const QMessageBox::StandardButton preferred =
        buttons == Buttons::OkCancel ? QMessageBox::Ok : QMessageBox::Yes;
    const auto answer = QMessageBox::question(parent_, fromUtf8(diagnosticTitle(d)),
                                              fromUtf8(diagnosticText(d)), shown, preferred);
    // Ok counts as Yes, so callers test one answer for both button sets. Anything other than Yes,
    // Ok or No ends as Cancel.
    if (answer == QMessageBox::Yes || answer == QMessageBox::Ok) return Answer::Yes;
    if (answer == QMessageBox::No) return Answer::No;
    return Answer::Cancel;
}

std::optional<std::string> QtUserDialogs::chooseScriptFile(bool forSaving,
                                                           std::string_view suggested) {
    // The suggested path arrives in the platform's file-name encoding and is decoded for Qt, and
    // the chosen name is encoded back to that form before it is returned.
    QString start =
        QFile::decodeName(QByteArray(suggested.data(), static_cast<qsizetype>(suggested.size())));
    // Qt's own overwrite question is suppressed for Save As.
    QString chosen = forSaving
                         ? QFileDialog::getSaveFileName(parent_, "Save As", start, kScriptFilter,
                                                        nullptr, QFileDialog::DontConfirmOverwrite)
                         : QFileDialog::getOpenFileName(parent_, "Open", start, kScriptFilter);
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen).toStdString();
}

std::optional<QString> QtUserDialogs::chooseExportFile(const QString& suggested) {
    // The filters offer the three formats Export writes; the chosen file's extension selects the
    // format.
    QString chosen = QFileDialog::getSaveFileName(
        parent_, "Export", suggested,
        "PNG Image (*.png);;PDF Document (*.pdf);;SVG Drawing (*.svg)");
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

}  // namespace tarvo::ui
