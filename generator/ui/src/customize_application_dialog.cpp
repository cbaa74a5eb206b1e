// The Customize Application dialog.
#include "customize_application_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_keyboard.h"
#include "qt_text.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/model/app_settings.h"
#include "tarvo/model/model_texts.h"
#include "tarvo/model/node_key.h"

namespace tarvo::ui {

namespace {

// Starts the field at the current size and caps how many characters may be typed at `maxChars`.
// The validator limits typing to whole numbers from 0 to 999999999, so a value only turns out too
// large or too small when checkCustomizeValues runs in accept().
QLineEdit* sizeEdit(int value, int maxChars) {
    auto* edit = new QLineEdit(QString::number(value));
    edit->setMaxLength(maxChars);
    // Digits only: a size is a whole number of world units.
    edit->setValidator(new QIntValidator(0, 999999999, edit));
    edit->setMaximumWidth(90);
    return edit;
}

}  // namespace

// The fields are filled once from `values`. The dialog remembers the prompt language it opened
// with, for the size question in accept(). It also keeps the font size in `fontSize_`, because the
// size has no field of its own and changes only through selectFont(). A caller can replace the
// font chooser installed here with setFontChooser.
CustomizeApplicationDialog::CustomizeApplicationDialog(const shell::CustomizeValues& values,
                                                       bool hasApplication, UserDialogs& dialogs,
                                                       QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      hasApplication_(hasApplication),
      initialPrompt_(values.promptLanguage),
      fontSize_(values.fontSize) {
    setWindowTitle("Customize Application");
    DialogKeyboard::install(*this);
    // Cancelling QFontDialog gives nullopt, so selectFont() leaves both the font name and the size
    // unchanged.
    chooseFont_ = [this](const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        QFont chosen = QFontDialog::getFont(&ok, current, this, "Font");
        if (!ok) return std::nullopt;
        return chosen;
    };

    model_ = new QComboBox;
    for (auto name : shell::kModelNames) model_->addItem(fromView(name));
    // A stored model index outside the list is pulled to the nearest entry. For example, with
    // three model names, 5 shows entry 2 and -1 shows entry 0.
    model_->setCurrentIndex(std::clamp(values.model, 0, model_->count() - 1));
    prompt_ = new QComboBox;
    other_ = new QComboBox;
    // Both lists follow the order of kLanguageNames: the prompt list holds every language and the
    // other-text list holds only the first kOtherTextLanguageCount. values() reads kLanguageCodes
    // at a list's current index, so a list position stands directly for a code.
    for (size_t i = 0; i < shell::kLanguageNames.size(); ++i) {
        prompt_->addItem(fromView(shell::kLanguageNames[i]));
        if (static_cast<int>(i) < shell::kOtherTextLanguageCount)
            other_->addItem(fromView(shell::kLanguageNames[i]));
    }
    // A negative result (the code is not in the table) shows the first entry instead of leaving
    // the list without a selection.
    prompt_->setCurrentIndex(std::max(0, shell::languageIndex(values.promptLanguage)));
    int otherIndex = shell::languageIndex(values.otherLanguage);
    // An unknown other-text language, or one past the shorter list, falls back to entry 1 rather
    // than entry 0.
    other_->setCurrentIndex(
        otherIndex >= 0 && otherIndex < shell::kOtherTextLanguageCount ? otherIndex : 1);

    // The field is read-only, so the name changes only through Select, which also updates
    // `fontSize_`.
    font_ = new QLineEdit(QString::fromStdString(values.fontName));
    font_->setReadOnly(true);
    font_->setMaxLength(static_cast<int>(kMaxFontFaceLength));
    selectFont_ = new QPushButton("&Select");
    connect(selectFont_, &QPushButton::clicked, this, &CustomizeApplicationDialog::selectFont);

    auto* pdt = new QGroupBox("PDT Options");
    auto* pdtLayout = new QGridLayout(pdt);
    // The buddy makes the label's & mnemonic move focus to the field. The field spans columns 1
    // and 2.
    auto addRow = [](QGridLayout* grid, int row, const QString& text, QWidget* field) {
        auto* label = new QLabel(text);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, 2);
    };
    addRow(pdtLayout, 0, "PDT &type:", model_);
    addRow(pdtLayout, 1, "Language/size for &prompts:", prompt_);
    addRow(pdtLayout, 2, "Language/size for all other te&xt:", other_);

    auto* appearance = new QGroupBox("Appearance");
    auto* grid = new QGridLayout(appearance);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(font_, 1);
    fontRow->addWidget(selectFont_);
    // Grid columns: 0 holds the row label, 1 a note, 2 the width and 3 the height. Row 1 holds the
    // column headings.
    grid->addWidget(new QLabel("Font:"), 0, 0);
    grid->addLayout(fontRow, 0, 1, 1, 3);
    grid->addWidget(new QLabel("Node Type"), 1, 0);
    grid->addWidget(new QLabel("Width"), 1, 2);
    grid->addWidget(new QLabel("Height"), 1, 3);
    functionWidth_ = sizeEdit(values.functionWidth, shell::kMaxSizeChars);
    functionHeight_ = sizeEdit(values.functionHeight, shell::kMaxSizeChars);
    // Only the operation width has its own character limit; the other three sizes share
    // kMaxSizeChars.
    operationWidth_ = sizeEdit(values.operationWidth, shell::kMaxOperationWidthChars);
    operationHeight_ = sizeEdit(values.operationHeight, shell::kMaxSizeChars);
    auto* functionLabel = new QLabel("&Function:");
    // The mnemonics focus the width fields, which are also the fields accept() focuses when a size
    // is refused.
    functionLabel->setBuddy(functionWidth_);
    auto* operationLabel = new QLabel("Ope&ration:");
    operationLabel->setBuddy(operationWidth_);
    grid->addWidget(functionLabel, 2, 0);
    grid->addWidget(new QLabel("(Frames/Subroutines)"), 2, 1);
    grid->addWidget(functionWidth_, 2, 2);
    grid->addWidget(functionHeight_, 2, 3);
    grid->addWidget(operationLabel, 3, 0);
    grid->addWidget(new QLabel("(Other nodes)"), 3, 1);
    grid->addWidget(operationWidth_, 3, 2);
    grid->addWidget(operationHeight_, 3, 3);

    auto* buttons = new QDialogButtonBox;
    // OK is the default button, so Enter in any field also runs accept(). The connection goes
    // through &QDialog::accept, but the call dispatches to the override below.
    ok_ = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Help only emits helpRequested; the dialog stays open.
    connect(help, &QPushButton::clicked, this, &CustomizeApplicationDialog::helpRequested);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pdt);
    layout->addWidget(appearance);
    layout->addWidget(buttons);
}

QLineEdit* CustomizeApplicationDialog::sizeField(bool function, bool width) const {
    if (function) return width ? functionWidth_ : functionHeight_;
    return width ? operationWidth_ : operationHeight_;
}

// Builds a fresh value set from the fields on each call. A list with no selection (index -1) is
// read as entry 0. The font size comes from `fontSize_`, not from a field.
shell::CustomizeValues CustomizeApplicationDialog::values() const {
    shell::CustomizeValues v;
    v.model = model_->currentIndex();
    v.promptLanguage = std::string(shell::kLanguageCodes[std::max(0, prompt_->currentIndex())]);
    v.otherLanguage = std::string(shell::kLanguageCodes[std::max(0, other_->currentIndex())]);
    v.fontName = font_->text().toStdString();
    v.fontSize = fontSize_;
    // An empty or unreadable field counts as 0, which the size check refuses.
    v.functionWidth = functionWidth_->text().toInt();
    v.functionHeight = functionHeight_->text().toInt();
    v.operationWidth = operationWidth_->text().toInt();
    v.operationHeight = operationHeight_->text().toInt();
    return v;
}

// The chooser starts from the shown family at the remembered size. The size is never below 1, so a
// stored 0 still gives a valid starting point size.
void CustomizeApplicationDialog::selectFont() {
    QFont current(font_->text());
    current.setPointSize(std::max(1, fontSize_));
    if (auto chosen = chooseFont_(current)) {
        // The family is trimmed to the same length the field allows. A font set by pixels reports
        // a point size of -1, and the previous size is then kept.
        font_->setText(chosen->family().left(static_cast<int>(kMaxFontFaceLength)));
        if (chosen->pointSize() > 0) fontSize_ = chosen->pointSize();
    }
}

// Runs up to three steps. Any step can stop the dialog from closing, and only the last step calls
// QDialog::accept.
void CustomizeApplicationDialog::accept() {
    // A larger prompt font shows fewer characters per row: the user agrees
    // first, and No leaves the dialog open to choose again.
    if (hasApplication_) {
        const std::string_view chosen = shell::kLanguageCodes[std::max(0, prompt_->currentIndex())];
        const MessageId question =
            promptSizeQuestion(widenLatin1(initialPrompt_), widenLatin1(chosen));
        if (question != MessageId{} &&
            dialogs_.ask(diagnostic(question, title::kWarning), Buttons::YesNo) != Answer::Yes) {
            prompt_->setFocus();
            return;
        }
    }
    const Answer answer = dialogs_.ask(
        plainDiagnostic(std::string(shell::kCustomizeOptionsCaption),
                        std::string(shell::kApplyToNewQuestion), Severity::Information),
        Buttons::YesNoCancel);
    // Only Yes marks the values as defaults for new applications. No and Cancel both leave the
    // flag false and go on to the size check.
    applyToNew_ = answer == Answer::Yes;
    // Sizes are checked whenever they will be stored: into the open
    // application, or as the defaults of every new one.
    if (hasApplication_ || applyToNew_) {
        const MessageId message = shell::checkCustomizeValues(values());
        if (message != MessageId{}) {
            dialogs_.report(diagnostic(message, title::kError));
            // A function-size refusal focuses the function width. Every other refusal focuses the
            // operation width, with its text selected so it can be retyped at once.
            QLineEdit* field =
                message == msg::kInvalidFunctionSize ? functionWidth_ : operationWidth_;
            field->setFocus();
            field->selectAll();
            // Cleared so that applyToNewApplications() does not report Yes after an OK that was
            // refused.
            applyToNew_ = false;
            return;
        }
    }
    QDialog::accept();
}

}  // namespace tarvo::ui
