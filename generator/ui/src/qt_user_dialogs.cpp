// Message boxes and file dialogs of the generator's windows.
#include "qt_user_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "message_dialog.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/common/message_table.h"
#include "tarvo/script/script_messages.h"

namespace tarvo::ui {

namespace {

const char* const kScriptFilter = "Tarvo Source Files(*.scr)";

}  // namespace

QString titleText(int titleId) {
    std::string_view text = generatorMessageText(titleId);
    if (text == kUnknownMessageText) text = kUnknownErrorText;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString messageText(int messageId, std::string_view detail) {
    const std::string filled = formatGeneratorMessageDetail(messageId, detail);
    return QString::fromUtf8(filled.data(), static_cast<qsizetype>(filled.size()));
}

void QtUserDialogs::showMessage(int messageId, int titleId, std::string_view detail) {
    QMessageBox box(titleId == title::kError ? QMessageBox::Critical : QMessageBox::Warning,
                    titleText(titleId), messageText(messageId, detail), QMessageBox::Ok, parent_);
    box.exec();
}

script::Answer QtUserDialogs::askYesNo(int messageId, int titleId) {
    auto answer = QMessageBox::question(parent_, titleText(titleId), messageText(messageId),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return answer == QMessageBox::Yes ? script::Answer::Yes : script::Answer::No;
}

std::optional<std::string> QtUserDialogs::chooseScriptFile(bool forSaving,
                                                           std::string_view suggested) {
    QString start =
        QFile::decodeName(QByteArray(suggested.data(), static_cast<qsizetype>(suggested.size())));
    QString chosen = forSaving
                         ? QFileDialog::getSaveFileName(parent_, "Save As", start, kScriptFilter,
                                                        nullptr, QFileDialog::DontConfirmOverwrite)
                         : QFileDialog::getOpenFileName(parent_, "Open", start, kScriptFilter);
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen).toStdString();
}

Choice QtUserDialogs::askYesNoCancel(int messageId, int titleId) {
    return askText(titleText(titleId), messageText(messageId));
}

Choice QtUserDialogs::askText(const QString& caption, const QString& text) {
    auto answer = QMessageBox::question(parent_, caption, text,
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                        QMessageBox::Yes);
    if (answer == QMessageBox::Yes) return Choice::Yes;
    if (answer == QMessageBox::No) return Choice::No;
    return Choice::Cancel;
}

void QtUserDialogs::showText(const QString& caption, const QString& text, BoxIcon icon) {
    QMessageBox::Icon boxIcon = icon == BoxIcon::Error      ? QMessageBox::Critical
                                : icon == BoxIcon::Warning  ? QMessageBox::Warning
                                : icon == BoxIcon::Question ? QMessageBox::Question
                                                            : QMessageBox::Information;
    QMessageBox box(boxIcon, caption, text, QMessageBox::Ok, parent_);
    box.exec();
}

Choice QtUserDialogs::showDetails(int titleId, int messageId, const QString& details,
                                  DetailsButtons buttons, DetailsIcon icon) {
    // Ids the tables lack give empty texts, so the dialog shows its fallbacks.
    QString title = hasGeneratorString(titleId) ? titleText(titleId) : QString();
    QString message = hasGeneratorString(messageId) ? messageText(messageId) : QString();
    MessageDialog dialog(title, message, details, buttons, icon, parent_);
    if (dialog.exec() == QDialog::Accepted) return Choice::Yes;
    return buttons == DetailsButtons::YesNo ? Choice::No : Choice::Cancel;
}

void QtUserDialogs::showTextDetails(const QString& caption, const QString& text,
                                    const QString& details) {
    MessageDialog dialog(caption, text, details, DetailsButtons::OkOnly, DetailsIcon::Warning,
                         parent_);
    dialog.exec();
}

std::optional<QString> QtUserDialogs::chooseExportFile(const QString& suggested) {
    QString chosen = QFileDialog::getSaveFileName(
        parent_, "Export", suggested,
        "PNG Image (*.png);;PDF Document (*.pdf);;SVG Drawing (*.svg)");
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

}  // namespace tarvo::ui
